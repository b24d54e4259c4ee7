/*
 * Builds the bytes of the bootloader requests and picks replies out of received bytes, keeping no
 * state between calls. A caller makes a payload with one of the payload functions and hands it to
 * requestFrame, which adds the sync bytes, the doubled length and the CRC. In the other direction
 * decodeReply checks the size, lets parse find the frame and assembles the value from its bytes.
 * Requests and replies share one frame layout, so replyFrame can go through requestFrame too.
 */
#include "BootloaderCodec.h"

#include "BootloaderConnectMarker.h"
#include "LinkFrame.h"

#include <algorithm>

namespace {

void appendLe32(QByteArray &out, quint32 v)
{
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
    out.append(char((v >> 16) & 0xFF));
    out.append(char((v >> 24) & 0xFF));
}

// EraseFlash uses this layout as well: its `offset` is the image length and its `bytes` are empty,
// which gives 5 bytes.
QByteArray withImageBytes(quint8 command, quint32 offset, const QByteArray &bytes)
{
    QByteArray p;
    p.reserve(5 + bytes.size());
    p.append(char(command));
    appendLe32(p, offset);
    p.append(bytes);
    return p;
}

} // namespace

// The bootloader checks its frames with the same CRC-16/XMODEM as the controller's link.
quint16 BootloaderCodec::crc16(const quint8 *data, quint32 length)
{
    return crc16Xmodem(data, length);
}

QByteArray BootloaderCodec::requestFrame(const QByteArray &payload)
{
    // The length field is one byte. The largest payload built here is 5 + 128 = 133 bytes.
    Q_ASSERT(payload.size() <= BootloaderFrame::MaxPayloadSize);
    const quint8 length = quint8(payload.size());
    const quint16 crc = crc16(reinterpret_cast<const quint8 *>(payload.constData()), length);
    QByteArray frame;
    frame.reserve(BootloaderFrame::HeaderSize + length + BootloaderFrame::CrcSize);
    frame.append(char(BootloaderFrame::Sync0));
    frame.append(char(BootloaderFrame::Sync1));
    frame.append(char(length));
    frame.append(char(length));
    frame.append(payload);
    // High byte first, unlike the little-endian numbers in the payload: a CRC run over the payload
    // and these two bytes then comes to 0, which parse relies on.
    frame.append(char(crc >> 8));
    frame.append(char(crc & 0xFF));
    return frame;
}

QByteArray BootloaderCodec::connectPayload(const QByteArray &fileHeader)
{
    QByteArray p;
    p.append(char(BootloaderCommand::Connect));
    p.append(BootloaderConnectMarker, BootloaderConnectMarkerSize);
    p.append(fileHeader.left(4));
    // 1 + 5 + 4 bytes already make 10, so zeros are added only when the header has fewer than four
    // bytes.
    while (p.size() < 10)
        p.append('\0');
    return p;
}

QByteArray BootloaderCodec::checkPayload(const QByteArray &firstImageBytes)
{
    return withImageBytes(BootloaderCommand::Check, 0, firstImageBytes.left(BootloaderFrame::BlockSize));
}

QByteArray BootloaderCodec::eraseFlashPayload(quint32 imageLength)
{
    return withImageBytes(BootloaderCommand::EraseFlash, imageLength, {});
}

QByteArray BootloaderCodec::loadDataPayload(quint32 offset, const QByteArray &block)
{
    return withImageBytes(BootloaderCommand::LoadData, offset, block.left(BootloaderFrame::BlockSize));
}

QByteArray BootloaderCodec::appHeadPayload()
{
    return QByteArray(1, char(BootloaderCommand::AppHead));
}

QByteArray BootloaderCodec::goToAppPayload()
{
    return QByteArray(1, char(BootloaderCommand::GoToApp));
}

bool BootloaderCodec::parse(int count, const quint8 *in, quint8 *out)
{
    using namespace BootloaderFrame;
    // The frame being read is collected apart from `out`, so that neither an incomplete frame nor one
    // after the first reply can change what was found.
    quint8 frame[ParserOutputSize] = {};
    // 0 waits for EB, 1 for 90, 2 and 3 for the two length bytes; 4 collects payload and CRC.
    int state = 0;
    int frameCount = 0;
    for (int i = 0; i < count; ++i) {
        const quint8 byte = in[i];
        switch (state) {
        case 0:
            if (byte == Sync0)
                state = 1;
            break;
        case 1:
            // A repeated EB may itself be the start of the frame, so EB EB 90 still synchronises.
            if (byte == Sync1)
                state = 2;
            else if (byte != Sync0)
                state = 0;
            break;
        case 2:
        case 3:
            // Both length bytes must say 5.
            if (byte == ReplyPayloadSize)
                state = state == 2 ? 3 : 4;
            else
                state = byte == Sync0 ? 1 : 0;
            frameCount = 0;
            break;
        default:
            frame[frameCount++] = byte;
            if (frameCount == ParserOutputSize) {
                state = 0;
                // The CRC bytes are included, so an intact frame gives 0. After a mismatch the
                // scan goes on behind these seven bytes and does not search them again.
                if (crc16(frame, ParserOutputSize) == 0) {
                    std::copy(frame, frame + ParserOutputSize, out);
                    return true;
                }
            }
            break;
        }
    }
    return false;
}

quint8 BootloaderCodec::decodeReply(const QByteArray &bytes, quint32 *value, bool *framed)
{
    if (framed)
        *framed = false;
    if (bytes.size() != BootloaderFrame::ReplySize)
        return BootloaderStatus::Timeout;
    quint8 out[BootloaderFrame::ParserOutputSize] = {};
    if (!parse(int(bytes.size()), reinterpret_cast<const quint8 *>(bytes.constData()), out))
        return BootloaderStatus::RecvCheckError;
    if (framed)
        *framed = true;
    *value = quint32(out[1]) | quint32(out[2]) << 8 | quint32(out[3]) << 16 | quint32(out[4]) << 24;
    return out[0];
}

QByteArray BootloaderCodec::replyFrame(quint8 status, quint32 value)
{
    QByteArray payload(1, char(status));
    appendLe32(payload, value);
    return requestFrame(payload);
}
