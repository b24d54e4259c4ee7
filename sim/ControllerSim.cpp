/*
 * Cuts a host byte stream into 64-byte frames and builds one answer to each valid frame from the
 * simulated state. Bytes pass from receive() through a buffer that survives between calls, then
 * through the CRC check to answer(), which either stores the frame's payload in the parameter
 * image or fills the reply from the image or the live values. Both directions of parameter
 * transfer go through imageOffset(), so a piece reads back from the bytes it was written to. The
 * steering words in command() change that same state, so their effect shows from the next frame
 * answered.
 */
#include "ControllerSim.h"

#include "SimCrc.h"

#include <cstring>

namespace {
constexpr uint8_t HostSync0 = 0xAB, HostSync1 = 0xCD;
constexpr uint8_t DevSync0 = 0xBE, DevSync1 = 0xA0;

// Low byte first, whatever the host machine's byte order: -20 is 0xFFEC and is stored as EC FF.
// The frame CRC goes the other way round, high byte first, so it can't be written with this.
void put16(uint8_t *p, int16_t v)
{
    p[0] = uint8_t(uint16_t(v) & 0xFF);
    p[1] = uint8_t(uint16_t(v) >> 8);
}
}

ControllerSim::ControllerSim()
{
    loadDefaults();
}

void ControllerSim::loadDefaults()
{
    // Offsets not set below stay zero, so this has to come first.
    image.fill(0);
    for (int i = 0; i < 12; ++i)
        image[0x0C + i] = 1;                  // servo reverse flags: normal
    for (int i = 0; i < 19; ++i)
        image[0x18 + i] = 1;                  // RC reverse flags: normal
    image[0x2B] = 3;                          // motor idle: recommended
    image[0x33] = 0;                          // receiver: conventional
    image[0x34] = 12;                         // quad-rotor X
    image[0x37] = 17;                         // mounted facing forward
    put16(&image[0x3A], 30);                  // IMU location, mm
    put16(&image[0x3C], -20);
    put16(&image[0x3E], 50);
    put16(&image[0x40], -60);                 // GPS location, mm
    put16(&image[0x42], 0);
    put16(&image[0x44], 150);
    image[0x49] = 2;
    image[0x4A] = 1;
    image[0x4B] = 1;
    put16(&image[0x4C], 1260);
    put16(&image[0x4E], 1110);
    put16(&image[0x50], 1050);
    for (int k = 0; k < 18; ++k)
        image[0x52 + k] = uint8_t(k < 9 ? k + 1 : 0);  // A E T R U C GoHome IOC Gear mapped
    // These 36 bytes span three pieces on the wire: from index 2 of piece 6, through piece 7, to
    // index 5 of piece 8.
    for (int i = 0x64; i <= 0x87; ++i)
        image[i] = 100;                       // gains
    image[0xA1] = 0;                          // lowest zone: attitude
    for (int i = 0xA2; i <= 0xA9; ++i)
        image[i] = 100;
    image[0xAA] = 1;                          // IOC on
    image[0xAB] = 1;
    image[0xAC] = 2;
    image[0xAD] = 3;
    image[0xB1] = 1;                          // intelligent gear
    image[0xB2] = 1;                          // fail-safe: go home
    put16(&image[0xB4], 20);                  // go-home altitude
    image[0xB6] = 1;
    image[0xB7] = 1;
    put16(&image[0xCC], 500);                 // radius limit
    put16(&image[0xCE], 120);                 // altitude limit
    image[0xD0] = 1;
}

// The pieces don't follow the image in order: piece 6 jumps from 0x51 to 0x64, and pieces 13 and
// 14 fill the gap 0x52 to 0x63. Together the 14 pieces reach each of the 210 offsets exactly once;
// the last, piece 12 index 15, gives 0x72 + 80 + 15 = 0xD1, or 209. A changed range here must keep
// that true and stay below ImageSize, because answer() checks only for -1.
int ControllerSim::imageOffset(int piece, int index)
{
    if (index < 0 || index > 15)
        return -1;
    if (piece >= 1 && piece <= 5)
        return (piece - 1) * 16 + index;
    if (piece == 6)
        return index < 2 ? 0x50 + index : 0x64 + index - 2;
    if (piece >= 7 && piece <= 12)
        return 0x72 + (piece - 7) * 16 + index;
    if (piece == 13)
        return 0x52 + index;
    if (piece == 14)
        return index < 2 ? 0x62 + index : -1;
    return -1;
}

QByteArray ControllerSim::hex(const uint8_t *data, int length)
{
    return QByteArray(reinterpret_cast<const char *>(data), length).toHex();
}

void ControllerSim::receive(const QByteArray &bytes, QList<QByteArray> &answers, QStringList &log)
{
    pending += bytes;
    // One read may hold several frames or part of one, so this repeats until no sync pair is left
    // or the frame at the front is incomplete.
    for (;;) {
        int start = -1;
        for (int i = 0; i + 1 < pending.size(); ++i) {
            if (uint8_t(pending[i]) == HostSync0 && uint8_t(pending[i + 1]) == HostSync1) {
                start = i;
                break;
            }
        }
        if (start < 0) {
            // Keep a trailing first sync byte: its partner may come with the next read.
            if (!pending.isEmpty() && uint8_t(pending.back()) == HostSync0)
                pending = pending.right(1);
            else
                pending.clear();
            return;
        }
        if (start > 0) {
            log << QStringLiteral("JUNK %1").arg(start);
            pending.remove(0, start);
        }
        if (pending.size() < FrameSize)
            return;
        const auto *frame = reinterpret_cast<const uint8_t *>(pending.constData());
        // The CRC covers the first 62 bytes, sync bytes included; the last two hold it.
        const uint16_t crc = simCrc16Xmodem(frame, 62);
        if (crc != uint16_t(frame[62] << 8 | frame[63])) {
            log << QStringLiteral("BADFRAME %1").arg(QString::fromLatin1(hex(frame, FrameSize)));
            // Drops only one byte, not the whole frame: the sync pair may have been chance data,
            // and a real frame may start within these 64 bytes. The next pass searches for it.
            pending.remove(0, 1);
            continue;
        }
        ++framesSeen;
        log << QStringLiteral("HOST cmd=%1 head=%2 payload=%3")
                       .arg(frame[4])
                       .arg(frame[45])
                       .arg(QString::fromLatin1(hex(frame + 46, 16)));
        answers << answer(frame);
        // `frame` points into `pending`, so the bytes may go only after the log line and the
        // answer are made.
        pending.remove(0, FrameSize);
    }
}

QByteArray ControllerSim::answer(const uint8_t *host)
{
    uint8_t out[FrameSize];
    // Whatever isn't filled in below goes out as zero, including the whole payload after a
    // parameter write or an unknown head.
    std::memset(out, 0, sizeof out);
    out[0] = DevSync0;
    out[1] = DevSync1;

    const uint8_t cmd = host[4];
    if (cmd != 0) {
        // The policy shapes only the echo; a parameter write in the same frame is still stored.
        // With "refuse", command 8 comes back as 0x88, and with "never" as 0, the same as when no
        // command was sent. Commands without a policy are echoed unchanged.
        switch (policies.value(cmd, EchoPolicy::Ok)) {
        case EchoPolicy::Ok: out[4] = cmd; break;
        case EchoPolicy::Refuse: out[4] = uint8_t(cmd | 0x80); break;
        case EchoPolicy::Never: out[4] = 0; break;
        }
    }
    out[11] = deviceId;
    out[12] = firmwareVersion;
    put16(out + 35, roll);
    put16(out + 37, pitch);
    put16(out + 39, heading);

    const uint8_t head = host[45];
    // take() removes the entry, so a relabel spoils one answer only. The branches below still go
    // by the head the host sent, so the payload is the one asked for under a wrong label.
    out[45] = uint8_t(relabels.contains(head) ? relabels.take(head) : head);
    uint8_t *payload = out + 46;
    if (head >= 1 && head <= 14) {
        for (int i = 0; i < 16; ++i) {
            const int at = imageOffset(head, i);
            // Piece 14 uses only its first two bytes; the other 14 have no place in the image and
            // are ignored here, and read back as zero below.
            if (at >= 0)
                image[size_t(at)] = host[46 + i];
        }
    } else if (head >= 0x81 && head <= 0x8E) {
        for (int i = 0; i < 16; ++i) {
            const int at = imageOffset(head - 0x80, i);
            payload[i] = at >= 0 ? image[size_t(at)] : 0;
        }
    } else if (head == 0xC0) {
        for (int i = 0; i < 14; ++i)
            payload[i] = uint8_t(rc[size_t(i)]);
        put16(payload + 14, voltage);
    } else if (head == 0xC3) {
        put16(payload + 4, voltage);
    } else if (head == 0xC4) {
        // Seven 16-bit values take payload bytes 0 to 13, which leaves 14 for the compass byte.
        for (int i = 0; i < 7; ++i)
            put16(payload + 2 * i, diag[size_t(i)]);
        payload[14] = compass;
    }
    const uint16_t crc = simCrc16Xmodem(out, 62);
    out[62] = uint8_t(crc >> 8);
    out[63] = uint8_t(crc & 0xFF);
    return QByteArray(reinterpret_cast<const char *>(out), FrameSize);
}

// Each verb checks its words before it stores anything, so a false return leaves the state and
// `replies` as they were.
bool ControllerSim::command(const QStringList &w, QStringList &replies)
{
    // Base 0 accepts "0x34" as well as "52", but also reads a leading zero as octal: "010" is 8. A
    // word that isn't a number counts as 0.
    auto num = [&](int i) { return w.value(i).toInt(nullptr, 0); };
    const QString verb = w.value(0);
    if (verb == QLatin1String("policy") && w.size() == 3) {
        const QString p = w[2];
        EchoPolicy policy = EchoPolicy::Ok;
        if (p == QLatin1String("refuse"))
            policy = EchoPolicy::Refuse;
        else if (p == QLatin1String("never"))
            policy = EchoPolicy::Never;
        else if (p != QLatin1String("ok"))
            return false;
        policies[num(1)] = policy;
    } else if (verb == QLatin1String("poke") && w.size() == 3) {
        const int at = num(1);
        if (at < 0 || at >= ImageSize)
            return false;
        image[size_t(at)] = uint8_t(num(2));
    } else if (verb == QLatin1String("image")) {
        // Gives two replies: the image as 420 hex digits, then the common OK line. The digits can
        // be passed back to "setimage" to restore this state.
        replies << QStringLiteral("IMAGE %1").arg(QString::fromLatin1(hex(image.data(), ImageSize)));
    } else if (verb == QLatin1String("setimage") && w.size() == 2) {
        const QByteArray raw = QByteArray::fromHex(w[1].toLatin1());
        // memcpy below copies ImageSize bytes regardless, so a shorter text must be refused here.
        if (raw.size() != ImageSize)
            return false;
        std::memcpy(image.data(), raw.constData(), ImageSize);
    } else if (verb == QLatin1String("rc") && w.size() == 3) {
        const int i = num(1);
        if (i < 0 || i >= 14)
            return false;
        rc[size_t(i)] = int8_t(num(2));
    } else if (verb == QLatin1String("voltage") && w.size() == 2) {
        voltage = int16_t(num(1));
    } else if (verb == QLatin1String("attitude") && w.size() == 4) {
        roll = int16_t(num(1));
        pitch = int16_t(num(2));
        heading = int16_t(num(3));
    } else if (verb == QLatin1String("diag") && w.size() == 9) {
        for (int i = 0; i < 7; ++i)
            diag[size_t(i)] = int16_t(num(i + 1));
        compass = uint8_t(num(8));
    } else if (verb == QLatin1String("relabel") && w.size() == 3) {
        // Masked to a byte because answer() looks the entry up by the head byte of a frame; a
        // larger key would never match.
        relabels[num(1) & 0xFF] = num(2) & 0xFF;
    } else if (verb == QLatin1String("fw") && w.size() == 2) {
        firmwareVersion = uint8_t(num(1));
    } else if (verb == QLatin1String("devid") && w.size() == 2) {
        deviceId = uint8_t(num(1));
    } else {
        return false;
    }
    replies << QStringLiteral("OK %1").arg(verb);
    return true;
}
