#include "BootloaderReplyFinder.h"

#include "BootloaderCodec.h"

void BootloaderReplyFinder::feed(const QByteArray &bytes)
{
    buffer.append(bytes);
}

void BootloaderReplyFinder::reset()
{
    buffer.clear();
    skippedBytes = 0;
}

void BootloaderReplyFinder::drop(qsizetype count)
{
    buffer.remove(0, count);
}

BootloaderReplyFinder::Reply BootloaderReplyFinder::next()
{
    using namespace BootloaderFrame;
    const auto at = [this](qsizetype i) { return quint8(buffer.at(i)); };
    for (;;) {
        // Up to the first byte that may start a reply: EB followed by 90, or an EB that ends the bytes.
        qsizetype start = 0;
        while (start < buffer.size() && !(at(start) == Sync0 && (start + 1 == buffer.size() || at(start + 1) == Sync1)))
            ++start;
        skippedBytes += quint64(start);
        drop(start);

        // Both length bytes of a reply say 5; a header of any other length starts no reply.
        const bool lengthWrong = (buffer.size() > 2 && at(2) != ReplyPayloadSize)
            || (buffer.size() > 3 && at(3) != ReplyPayloadSize);
        if (lengthWrong) {
            ++skippedBytes;
            drop(1);
            continue;
        }
        if (buffer.size() < ReplySize)
            return {};

        const quint8 *payload = reinterpret_cast<const quint8 *>(buffer.constData()) + HeaderSize;
        if (BootloaderCodec::crc16(payload, ReplyPayloadSize + CrcSize) != 0) {
            drop(1);
            return {Reply::Damaged, 0, 0};
        }
        Reply r {Reply::Valid, payload[0],
                 quint32(payload[1]) | quint32(payload[2]) << 8 | quint32(payload[3]) << 16 | quint32(payload[4]) << 24};
        drop(ReplySize);
        return r;
    }
}
