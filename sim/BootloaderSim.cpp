/*
 * Plays the device side of a serial bootloader for tests. Bytes given to receive collect in a
 * buffer and are cut into frames; answerTo counts each sound request, applies a hold or a planned
 * fault, and lets evaluate judge it against the session state before frame builds the reply. A
 * normal session runs Connect, Check, EraseFlash, LoadData block by block, AppHead and GoToApp,
 * which writes the image to the output file and sets the leave flag. Text commands handled in
 * command plan the faults and settings, and the log records what was received and answered.
 */
#include "BootloaderSim.h"

#include "../flashing/BootloaderConnectMarker.h"
#include "SimCrc.h"

#include <QFile>


namespace {
constexpr uint8_t Sync0 = 0xEB, Sync1 = 0x90;
// The most data one Check or LoadData may carry, the unit in which a held block is counted, and
// the length of image compared with the Check data.
constexpr int BlockSize = 128;

// The successes count up from 1 to 6 in the order of the words in commandName. They go out on the
// wire, so reordering them changes the protocol.
enum Status : uint8_t {
    ConnectOk = 1, CheckOk, EraseFlashOk, LoadDataOk, AppHeadOk, GoToAppOk,
    FileSizeError = 0x13, LengthError = 0x14, SendCheckError = 0x16, HeadError = 0x18, AddressError = 0x19,
    StateError = 0x1C
};

// Reads four bytes, lowest first; bytes past the end count as zero, so a short payload gives a
// number rather than a read out of range. 00 02 00 00 gives 512. The uint8_t step keeps bytes from
// 0x80 up from spreading their sign.
uint32_t le32(const QByteArray &b, int at)
{
    uint32_t v = 0;
    for (int i = 0; i < 4 && at + i < b.size(); ++i)
        v |= uint32_t(uint8_t(b[at + i])) << (8 * i);
    return v;
}

// Callers pass the payload alone; sync and length bytes are not covered by the checksum.
uint16_t crcOf(const QByteArray &bytes)
{
    return simCrc16Xmodem(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
}

// A Connect payload is ten bytes: the command, five marker bytes and a four-byte file header. The
// size test also guards callers that go on to cut out the header.
bool markerMatches(const QByteArray &payload)
{
    return payload.size() == 10 && payload.mid(1, 5) == QByteArray(BootloaderConnectMarker, BootloaderConnectMarkerSize);
}

// Command in the upper half, occurrence in the lower: the second request of command 4 has the key
// 0x400000002.
quint64 faultKey(int command, int occurrence)
{
    return quint64(uint32_t(command)) << 32 | uint32_t(occurrence);
}
} // namespace

BootloaderSim::BootloaderSim() = default;

// An answer is 11 bytes: two sync bytes, the length 5 twice, the status, the value lowest byte
// first, and the checksum. The limits for truncate and split in command rest on this size.
QByteArray BootloaderSim::frame(uint8_t status, uint32_t value)
{
    QByteArray f;
    f.append(char(Sync0));
    f.append(char(Sync1));
    f.append(char(5));
    f.append(char(5));
    f.append(char(status));
    for (int i = 0; i < 4; ++i)
        f.append(char((value >> (8 * i)) & 0xFF));
    // Skips the four header bytes. The checksum goes out high byte first, the opposite of the
    // value before it.
    const uint16_t crc = crcOf(f.mid(4, 5));
    f.append(char(crc >> 8));
    f.append(char(crc & 0xFF));
    return f;
}

// Returns the index of the first complete Connect frame with the right marker and checksum, or -1.
// It neither reads nor changes the session. Bytes up to i + 15 are read, so ConnectFrameSize must
// cover header, ten payload bytes and checksum.
int BootloaderSim::findConnect(const QByteArray &bytes)
{
    for (int i = 0; i + ConnectFrameSize <= bytes.size(); ++i) {
        if (uint8_t(bytes[i]) != Sync0 || uint8_t(bytes[i + 1]) != Sync1 || bytes[i + 2] != char(10)
            || bytes[i + 3] != char(10))
            continue;
        const QByteArray payload = bytes.mid(i + 4, 10);
        const uint16_t crc = uint16_t(uint8_t(bytes[i + 14]) << 8 | uint8_t(bytes[i + 15]));
        if (payload[0] == char(Connect) && markerMatches(payload) && crcOf(payload) == crc)
            return i;
    }
    return -1;
}

// Frames may arrive in pieces or several at once: what is incomplete stays in pending for the next
// call, and the loop goes on until no whole frame is left.
void BootloaderSim::receive(const QByteArray &bytes, QList<Answer> &answers, QStringList &log)
{
    pending += bytes;
    for (;;) {
        int start = -1;
        for (int i = 0; i + 1 < pending.size(); ++i) {
            if (uint8_t(pending[i]) == Sync0 && uint8_t(pending[i + 1]) == Sync1) {
                start = i;
                break;
            }
        }
        if (start < 0) {
            // A final 0xEB may be the first half of a sync pair whose 0x90 is still to come. 01 02
            // EB logs JUNK 2 and keeps the EB.
            const bool keepSync = !pending.isEmpty() && uint8_t(pending.back()) == Sync0;
            if (pending.size() > (keepSync ? 1 : 0))
                log << QStringLiteral("JUNK %1").arg(pending.size() - (keepSync ? 1 : 0));
            pending = keepSync ? pending.right(1) : QByteArray();
            break;
        }
        if (start > 0) {
            log << QStringLiteral("JUNK %1").arg(start);
            pending.remove(0, start);
        }
        if (pending.size() < 4)
            break;
        const int length = uint8_t(pending[2]);
        if (uint8_t(pending[3]) != length) {
            // The two length bytes disagree, so this is no header. Only one byte is dropped,
            // because a real frame may start within the next few.
            pending.remove(0, 1);
            continue;
        }
        const int size = 4 + length + 2;
        // Waits for the rest; nothing is removed, so the next call finds the same header again.
        if (pending.size() < size)
            break;
        const QByteArray payload = pending.mid(4, length);
        const uint16_t crc = uint16_t(uint8_t(pending[4 + length]) << 8 | uint8_t(pending[5 + length]));
        if (crcOf(payload) != crc) {
            // A damaged request: say so, and look for the next frame right after this header.
            log << QStringLiteral("BADREQUEST %1").arg(QString::fromLatin1(pending.left(size).toHex()));
            // Answered here without answerTo, so a damaged request does not count as an occurrence
            // and uses up no planned fault.
            answers << Answer {frame(SendCheckError, 0), 0};
            pending.remove(0, 1);
            continue;
        }
        pending.remove(0, size);
        answers << answerTo(payload, log);
    }
}

// Counts the request, then looks at the hold, then at a planned fault, and only then has it
// evaluated. Faults on the answer are applied last, to the finished frame.
BootloaderSim::Answer BootloaderSim::answerTo(const QByteArray &payload, QStringList &log)
{
    const int cmd = payload.isEmpty() ? 0 : uint8_t(payload[0]);
    // Held and faulted requests count too, so a host's repeat has the next number and meets the
    // fault planned for that one, if any.
    const int n = ++seen[cmd];
    const QString head = QStringLiteral("BOOT %1 n=%2").arg(commandName(cmd)).arg(n);

    // Holding block 3 catches LoadData at offset 384. It returns before evaluate, so nothing is
    // written and each repeat is held as well until "release" or "clear".
    if (cmd == LoadData && holdBlock >= 0 && le32(payload, 1) == uint32_t(holdBlock) * BlockSize) {
        log << head + QStringLiteral(" offset=%1 len=%2").arg(le32(payload, 1)).arg(payload.size() - 5);
        log << QStringLiteral("HOLD %1").arg(holdBlock);
        return {};
    }

    const auto f = faults.constFind(faultKey(cmd, n));
    const bool faulted = f != faults.constEnd();
    // A request whose answer is replaced, damaged or not sent was not carried out, so that the host's
    // repeat finds the device as before. One whose answer is sound was: a slow one, and one whose answer
    // gets a stray byte in front, comes in two parts or is lost on the way to the host.
    const bool apply = !faulted
        || (f->kind == FaultKind::Delay || f->kind == FaultKind::Stray || f->kind == FaultKind::Split
            || f->kind == FaultKind::Lost);
    QString detail;
    QStringList notes;
    // The notes are collected apart, so that the log shows the request line first and what
    // evaluate found after it.
    const Reply r = evaluate(payload, apply, &detail, notes);
    log << head + detail << notes;
    // A Connect with a foreign marker gets no answer, even when a status fault is planned for it.
    if (!r.send) {
        log << QStringLiteral("NOREPLY");
        return {};
    }
    uint8_t status = r.status;
    uint32_t value = r.value;
    Answer a;
    // Without a value of its own the fault keeps the computed one: a refused block of 128 bytes at
    // offset 128 still carries 256.
    if (faulted && f->kind == FaultKind::Status) {
        status = uint8_t(f->status);
        if (f->hasValue)
            value = f->value;
    }
    if (faulted && f->kind == FaultKind::Silent) {
        log << QStringLiteral("NOREPLY");
        return {};
    }
    if (faulted && f->kind == FaultKind::Lost) {
        // Carried out, and answered, but the answer never reaches the host.
        log << QStringLiteral("LOST %1 value=%2").arg(status, 2, 16, QLatin1Char('0')).arg(value);
        // The time is still reported, so a lost answer to an EraseFlash keeps the device as busy
        // as a delivered one.
        a.busyMs = r.busyMs;
        return a;
    }
    a.bytes = frame(status, value);
    a.busyMs = r.busyMs;
    if (faulted) {
        switch (f->kind) {
        // Flipping bits of the last checksum byte always alters it, so the frame is sure to fail
        // the host's check.
        case FaultKind::Corrupt: a.bytes[a.bytes.size() - 1] = char(a.bytes.back() ^ 0x5A); break;
        case FaultKind::Truncate: a.bytes.truncate(f->amount); break;
        case FaultKind::Stray: a.bytes.prepend(char(f->amount)); break;
        case FaultKind::Delay: a.busyMs += f->amount; break;
        case FaultKind::Split:
            a.splitAt = f->amount;
            a.splitMs = f->pauseMs;
            break;
        default: break;
        }
    }
    log << QStringLiteral("REPLY %1 value=%2").arg(status, 2, 16, QLatin1Char('0')).arg(value);
    // Happens when truncate was planned with 0: the REPLY line tells what was meant, this one that
    // no byte went out.
    if (a.bytes.isEmpty())
        log << QStringLiteral("NOREPLY");
    return a;
}

// Judges a request and works out status, value and busy time. With apply false the verdict is the
// same but the session state stays as it was, so a repeat is judged alike. The detail ends up on
// the request's log line, further findings in log.
BootloaderSim::Reply BootloaderSim::evaluate(const QByteArray &payload, bool apply, QString *detail, QStringList &log)
{
    const int cmd = payload.isEmpty() ? 0 : uint8_t(payload[0]);
    const int length = int(payload.size());
    const uint32_t number = le32(payload, 1);
    Reply r;
    switch (cmd) {
    case Connect:
        *detail = QStringLiteral(" header=%1").arg(QString::fromLatin1(payload.mid(6, 4).toHex()));
        if (!markerMatches(payload)) {
            // Not addressed to this bootloader.
            *detail += QStringLiteral(" marker=%1").arg(QString::fromLatin1(payload.mid(1, 5).toHex()));
            r.send = false;
            return r;
        }
        // A Connect starts afresh from any state: image, load position and Check data of an
        // earlier session are dropped.
        if (apply) {
            connected = true;
            erased = headWritten = false;
            flash.clear();
            nextOffset = 0;
            fileHeader = payload.mid(6, 4);
            checkBlock.clear();
        }
        r.status = ConnectOk;
        r.value = version;
        return r;
    case Check:
        *detail = QStringLiteral(" offset=%1 len=%2").arg(number).arg(length - 5);
        // The state is tested first, then the length (command, offset and 1 to 128 data bytes),
        // then the offset, which must be 0. A request with several faults reports the first.
        if (!connected)
            r.status = StateError;
        else if (length < 6 || length > 5 + BlockSize)
            r.status = LengthError;
        else if (number != 0)
            r.status = AddressError;
        else
            r.status = CheckOk;
        // Kept for AppHead, where it is compared with the start of the loaded image.
        if (apply && r.status == CheckOk)
            checkBlock = payload.mid(5);
        return r;
    case EraseFlash:
        *detail = QStringLiteral(" length=%1").arg(number);
        if (!connected) {
            r.status = StateError;
        } else if (length != 5) {
            r.status = LengthError;
        } else if (number > uint32_t(FlashCapacity) || number % 16 != 0) {
            r.status = FileSizeError;
        } else {
            if (apply) {
                erased = true;
                headWritten = false;
                // The image has exactly the announced length, filled with 0xFF; LoadData takes its
                // upper bound and AppHead its test for completeness from this size.
                flash = QByteArray(int(number), char(0xFF));
                nextOffset = 0;
            }
            // Erasing takes its time for every EraseFlash, a repeated one too.
            r.busyMs = eraseMs;
            r.status = EraseFlashOk;
        }
        return r;
    case LoadData: {
        // Negative for a payload shorter than command and offset; the lower bound of 16 below
        // catches that.
        const int n = length - 5;
        *detail = QStringLiteral(" offset=%1 len=%2").arg(number).arg(n);
        const QByteArray data = payload.mid(5);
        if (!erased) {
            r.status = StateError;
        } else if (n < 16 || n > BlockSize || n % 16 != 0) {
            r.status = LengthError;
        } else if (quint64(number) + uint32_t(n) > uint32_t(flash.size())) {
            // The sum is taken in 64 bits: offset 0xFFFFFFF0 with 16 bytes would wrap to 0 in 32
            // bits and pass as inside the image.
            r.status = AddressError;
        } else if (number == nextOffset) {
            if (apply) {
                flash.replace(int(number), n, data);
                nextOffset += uint32_t(n);
            }
            r.status = LoadDataOk;
            // The value is the offset where the next block belongs: 128 bytes at offset 0 answer
            // 128.
            r.value = number + uint32_t(n);
        } else if (number + uint32_t(n) == nextOffset && flash.mid(int(number), n) == data) {
            // The host did not get the answer to the last block and sends it again.
            r.status = LoadDataOk;
            // Nothing is written again. With nextOffset at 128, the same 128 bytes sent once more
            // for offset 0 get the same answer, 128.
            r.value = nextOffset;
        } else {
            // A gap, a step further back than the last block, or a repeat with different data.
            r.status = AddressError;
        }
        return r;
    }
    case AppHead:
        // AppHead is the bare command. Unless lax is set, it needs an erase and every byte of the
        // announced length loaded.
        if (length != 1 || (!lax && (!erased || nextOffset != uint32_t(flash.size())))) {
            r.status = StateError;
        } else if (!checkBlockMatches(log) && !lax) {
            // The condition calls checkBlockMatches before it looks at lax, so a mismatch is
            // logged even when lax lets it pass.
            r.status = HeadError;
        } else {
            if (apply)
                headWritten = true;
            r.status = AppHeadOk;
        }
        return r;
    case GoToApp:
        if (length != 1 || (!lax && !headWritten)) {
            r.status = StateError;
        } else {
            // Skipped when the answer is to be faulted away: the device then stays in the
            // bootloader and the host can repeat GoToApp.
            if (apply)
                startApplication(detail);
            r.status = GoToAppOk;
        }
        return r;
    default:
        *detail = QStringLiteral(" payload=%1").arg(QString::fromLatin1(payload.toHex()));
        // Unknown commands end here, and so does an empty payload, which counts as command 0.
        r.status = StateError;
        return r;
    }
}

bool BootloaderSim::checkBlockMatches(QStringList &log) const
{
    // The Check request carries the first bytes of the image the host then writes.
    const QByteArray start = flash.left(BlockSize);
    // Length counts as well as content: for an image of 48 bytes, Check must have carried exactly
    // those 48.
    if (checkBlock == start)
        return true;
    log << QStringLiteral("CHECKMISMATCH check=%1 image=%2")
               .arg(QString::fromLatin1(checkBlock.toHex()), QString::fromLatin1(start.toHex()));
    return false;
}

void BootloaderSim::startApplication(QString *detail)
{
    // The image is in place before the answer goes out, so whoever sees the answer finds the file.
    if (!outputPath.isEmpty()) {
        QFile out(outputPath);
        // A short write counts as failed too. A failure only shows in the log detail; the start
        // goes ahead and GoToApp is answered as usual.
        const bool ok = out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(flash) == flash.size();
        *detail += ok ? QStringLiteral(" wrote=%1").arg(flash.size()) : QStringLiteral(" writefailed");
    }
    // The next session has to begin with Connect again, which also clears the image left here.
    connected = erased = headWritten = false;
    leave = true;
}

// Reading clears the flag, so each start of the application is reported once.
bool BootloaderSim::takeLeave()
{
    const bool was = leave;
    leave = false;
    return was;
}

// Takes a command word or a number with C prefixes: "load" gives 4, "0x10" gives 16. Anything else
// gives -1. The list has to keep the order of the command numbers and of commandName.
int BootloaderSim::commandNumber(const QString &word)
{
    static const QStringList names = {QStringLiteral("connect"), QStringLiteral("check"), QStringLiteral("erase"),
                                      QStringLiteral("load"), QStringLiteral("apphead"), QStringLiteral("gotoapp")};
    const int at = names.indexOf(word);
    if (at >= 0)
        return at + 1;
    bool ok = false;
    const int n = word.toInt(&ok, 0);
    return ok ? n : -1;
}

// Numbers outside the six known commands are named after themselves, such as "cmd9", so that they
// can still be logged.
QString BootloaderSim::commandName(int command)
{
    static const char *const names[] = {"connect", "check", "erase", "load", "apphead", "gotoapp"};
    if (command >= Connect && command <= GoToApp)
        return QString::fromLatin1(names[command - 1]);
    return QStringLiteral("cmd%1").arg(command);
}

// Resets counters, faults and settings, but not the session, the buffered bytes or the output
// path. Counters and faults have to go together, since a fault is found by its count.
void BootloaderSim::clear()
{
    seen.clear();
    faults.clear();
    version = Version;
    holdBlock = -1;
    eraseMs = 0;
    lax = false;
}

// Carries out one line of control words. False means it was not understood, and nothing is added
// to replies; otherwise "OK boot" comes last, after any COUNTS line.
bool BootloaderSim::command(const QStringList &w, QStringList &replies)
{
    // A word that is missing or no number gives the default, so optional arguments need no test of
    // their own.
    auto num = [&](int i, int def) {
        bool ok = false;
        const int v = w.value(i).toInt(&ok, 0);
        return ok ? v : def;
    };
    const QString verb = w.value(0);
    if (verb == QLatin1String("fault") && w.size() >= 4) {
        const int cmd = commandNumber(w[1]);
        const int occurrence = num(2, 0);
        if (cmd < 0 || occurrence < 1)
            return false;
        Fault f;
        const QString kind = w[3];
        if (kind == QLatin1String("silent")) {
            f.kind = FaultKind::Silent;
        } else if (kind == QLatin1String("status") && w.size() >= 5) {
            f.kind = FaultKind::Status;
            f.status = num(4, 0) & 0xFF;
            if (w.size() >= 7 && w[5] == QLatin1String("value")) {
                f.hasValue = true;
                // Read as unsigned, because num stops at the int limit and values from 0x80000000
                // up would be lost.
                f.value = uint32_t(w[6].toUInt(nullptr, 0));
            }
        } else if (kind == QLatin1String("corrupt")) {
            f.kind = FaultKind::Corrupt;
        } else if (kind == QLatin1String("truncate")) {
            f.kind = FaultKind::Truncate;
            // At most 10 of the 11 answer bytes remain, so at least one is always cut off.
            f.amount = qBound(0, num(4, 10), 10);
        } else if (kind == QLatin1String("stray")) {
            f.kind = FaultKind::Stray;
            f.amount = num(4, 0x55) & 0xFF;
        } else if (kind == QLatin1String("delay") && w.size() >= 5) {
            f.kind = FaultKind::Delay;
            f.amount = qMax(0, num(4, 0));
        } else if (kind == QLatin1String("split") && w.size() == 6) {
            f.kind = FaultKind::Split;
            f.amount = num(4, 0);
            f.pauseMs = num(5, -1);
            // From 1 to 10, so that both parts of the 11-byte answer hold at least one byte.
            if (f.amount < 1 || f.amount > 10 || f.pauseMs < 0)
                return false;
        } else if (kind == QLatin1String("lost")) {
            f.kind = FaultKind::Lost;
        } else {
            return false;
        }
        // Replaces a fault already planned for the same command and occurrence. Occurrences count
        // from the last clear, so one that has already passed will not fire.
        faults.insert(faultKey(cmd, occurrence), f);
    } else if (verb == QLatin1String("version") && w.size() == 2) {
        version = uint32_t(w[1].toUInt(nullptr, 0));
    } else if (verb == QLatin1String("hold") && w.size() == 2) {
        holdBlock = num(1, -1);
        if (holdBlock < 0)
            return false;
    } else if (verb == QLatin1String("release")) {
        holdBlock = -1;
    } else if (verb == QLatin1String("erasetime") && w.size() == 2) {
        eraseMs = qMax(0, num(1, 0));
    } else if (verb == QLatin1String("lax") && w.size() == 2) {
        // Any word except "off" turns it on.
        lax = w[1] != QLatin1String("off");
    } else if (verb == QLatin1String("counts") && w.size() == 1) {
        QStringList counts;
        // value gives 0 for a command not yet seen and, unlike the index operator, adds no entry.
        for (int c = Connect; c <= GoToApp; ++c)
            counts << QStringLiteral("%1=%2").arg(commandName(c)).arg(seen.value(c));
        replies << QStringLiteral("COUNTS ") + counts.join(QLatin1Char(' '));
    } else if (verb == QLatin1String("clear")) {
        clear();
    } else if (verb == QLatin1String("output") && w.size() == 2) {
        outputPath = w[1];
    } else {
        return false;
    }
    replies << QStringLiteral("OK boot");
    return true;
}
