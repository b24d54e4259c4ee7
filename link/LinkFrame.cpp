/*
 * Builds outgoing frames and recovers incoming ones, both checked by one CRC over bytes 0 to 61.
 * Received bytes run through a state machine that keeps its place between calls, so a frame may
 * arrive split over several reads. The callback gets the receiver's own buffer, which later bytes
 * overwrite.
 */
#include "LinkFrame.h"

#include <cstring>

namespace {
const quint16 crcNibbleTable[16] = {
    0x0000, 0x1021, 0x2042, 0x3063, 0x4084, 0x50A5, 0x60C6, 0x70E7,
    0x8108, 0x9129, 0xA14A, 0xB16B, 0xC18C, 0xD1AD, 0xE1CE, 0xF1EF,
};
}

quint16 crc16Xmodem(const quint8 *data, size_t length)
{
    quint16 crc = 0;
    for (size_t i = 0; i < length; ++i) {
        // High nibble first, then low nibble.
        crc = quint16((crc << 4) ^ crcNibbleTable[((crc >> 12) ^ (data[i] >> 4)) & 0x0F]);
        crc = quint16((crc << 4) ^ crcNibbleTable[((crc >> 12) ^ (data[i] & 0x0F)) & 0x0F]);
    }
    return crc;
}

void assembleTxFrame(LinkFrame &frame, quint8 command, quint8 head, const UavParamBlock &block)
{
    using namespace LinkFrameLayout;
    // Bytes not set below go out as zero, so an unrecognised head is sent as Idle.
    frame.fill(0);
    frame[0] = TxSync0;
    frame[1] = TxSync1;
    frame[Command] = command;
    if (SubframeHead::isUpload(head)) {
        frame[Head] = head;
        writeParamPiece(block, head, frame.data() + Payload);
    } else if (SubframeHead::isRead(head) || SubframeHead::isTelemetry(head)) {
        frame[Head] = head;
    }
    const quint16 crc = crc16Xmodem(frame.data(), CrcCovered);
    frame[CrcHigh] = quint8(crc >> 8);
    frame[CrcLow] = quint8(crc & 0xFF);
}

bool frameCrcMatches(const LinkFrame &frame)
{
    using namespace LinkFrameLayout;
    return crc16Xmodem(frame.data(), CrcCovered) == quint16(frame[CrcHigh] << 8 | frame[CrcLow]);
}

void FrameReceiver::reset()
{
    syncState = 0;
    syncIndex = 2;
}

void FrameReceiver::feed(const quint8 *data, size_t length, const FrameHandler &onFrame)
{
    for (size_t i = 0; i < length; ++i) {
        const quint8 b = data[i];
        switch (syncState) {
        case 0:
            if (b == LinkFrameLayout::RxSync0)
                syncState = 1;
            break;
        case 1:
            // A repeated 0xBE keeps waiting here: in BE BE A0 the second one opens the header.
            if (b == LinkFrameLayout::RxSync1)
                syncState = 2;
            else if (b != LinkFrameLayout::RxSync0)
                syncState = 0;
            break;
        default:
            rxFrame[syncIndex++] = b;
            if (syncIndex < LinkFrameLayout::Size)
                break;
            syncState = 0;
            syncIndex = 2;
            // The header was matched but not stored, and the CRC covers it.
            rxFrame[0] = LinkFrameLayout::RxSync0;
            rxFrame[1] = LinkFrameLayout::RxSync1;
            if (frameCrcMatches(rxFrame)) {
                onFrame(rxFrame);
            } else {
                // The collected bytes may hold the start of the real frame: hunt through them again.
                ++droppedFrames;
                // A copy, because the nested call writes into rxFrame. Its 62 bytes cannot
                // complete a 64-byte frame, so the recursion stops there; a partial frame stays
                // collected for the next byte.
                quint8 rescan[LinkFrameLayout::Size - 2];
                std::memcpy(rescan, rxFrame.data() + 2, sizeof rescan);
                feed(rescan, sizeof rescan, onFrame);
            }
            break;
        }
    }
}
