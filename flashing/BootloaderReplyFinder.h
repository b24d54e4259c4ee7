#pragma once

#include "FlashwellGlobal.h"

#include <QByteArray>

// Finds the bootloader's replies in the bytes received from it, however the reads cut them: the bytes are
// kept from one read to the next, and a reply is found by its header EB 90 05 05 and its length, so the
// tail of a reply that comes in a later read completes that reply and never shifts the next one. Bytes
// that cannot start a reply are passed over. A reply whose CRC fails is reported as damaged, and the bytes
// after its first are searched again, since the real reply may start inside it (after a reply cut short).
// No I/O: the caller feeds what it read and takes the replies out.
class FLASHWELL_EXPORT BootloaderReplyFinder
{
public:
    struct Reply
    {
        enum Kind {
            None,     // no complete reply in the bytes so far
            Valid,    // a reply with a correct CRC: `status` and `value` hold it
            Damaged   // a reply header whose CRC fails
        };
        Kind kind = None;
        quint8 status = 0;
        quint32 value = 0;
    };

    // Adds received bytes behind those kept.
    void feed(const QByteArray &bytes);
    // The next reply in the bytes fed so far, in order. After None, at most one reply's bytes but one are
    // kept: the start of a reply still coming in.
    Reply next();
    // Forgets every byte kept (a new job, stale input dropped).
    void reset();

    qsizetype buffered() const { return buffer.size(); }
    // Bytes passed over since the last reset: no reply started with them.
    quint64 skipped() const { return skippedBytes; }

private:
    void drop(qsizetype count);

    QByteArray buffer;
    quint64 skippedBytes = 0;
};
