#pragma once

#include "BootloaderCodec.h"
#include "BootloaderReplyFinder.h"
#include "FlashwellGlobal.h"
#include "StepStatusTable.h"
#include "UpgradeEvent.h"

#include <QString>

#include <atomic>
#include <functional>

class QDeadlineTimer;
class QFile;
class QObject;
class QSerialPort;

// Flashes a firmware file into the controller through its serial bootloader. One job runs at a time in
// the whole process, on a thread of Qt's global pool; it reports every step by posting UpgradeEvent
// events to the receiver given to init(), and the last event of every job is UpgradeEventCode::Exit.
//
// A caller's order: createClass() once; for each job init(receiver), start(port, file), optionally
// stop(); destroyClass() when done. The job makes, uses, closes and releases its serial port on its own
// thread. stop() returns once the job has closed its port, which takes a moment since every reply wait
// looks at the stop request as it goes, so the caller can hand the port back to the link at once;
// destroyClass() waits for the job's end, so nothing uses the object or the receiver afterwards. A start()
// while any job of the process runs posts PortOpenError and Exit and starts nothing.
//
// The job reads the firmware file once, before the first request, and sends exactly that image. It drops
// what the port holds before its first Connect, and in the Connect step passes over every answer that is
// not Connect's: a job cancelled just before may have left the device working through its requests. The
// bytes it receives are kept from one reply wait to the next, and replies are found in them by header and
// length, so a reply may arrive in as many pieces as the line makes of it. A request whose answer comes
// after its wait is sent again, and the bootloader answers every copy: the step after it passes over the
// late acknowledges of those copies (as many as were sent beyond the first; after Connect any number, as
// they may answer a cancelled job's Connect requests too) and goes on waiting for its own answer. No step waits for ever: one that gets no answer to go on with ends the job within a bound.
class FLASHWELL_EXPORT FlashwellLib
{
public:
    static FlashwellLib *createClass();
    // Stops a running job, waits for its end and releases the object. Null is ignored.
    static void destroyClass(FlashwellLib *lib);

    FlashwellLib();
    ~FlashwellLib();
    FlashwellLib(const FlashwellLib &) = delete;
    FlashwellLib &operator=(const FlashwellLib &) = delete;

    // Prepares the next job: its events go to `receiver`. Ignored (with a warning) while this object's
    // job still runs.
    void init(QObject *receiver);

    // Starts a job on the Windows port "COM" + number.
    void start(int portNumber, QString fileName);
    // Starts a job on a port named as the link names it: COM3, ttyUSB0, or an absolute device path such
    // as a pseudo-terminal. Events carry the name in UpgradeEvent::portName.
    void start(const QString &portName, const QString &fileName);

    // Asks the job to end and waits (bounded by the longest reply wait plus a margin) until it has closed
    // its port. After that the job posts nothing but UpgradeEventCode::Exit.
    void stop();

    // The job; runs on the pool thread.
    static bool threadFlashLoaderProc(FlashwellLib *lib);
    // The end of every job: closes the port and the file, posts Exit, returns `result`.
    bool threadFlashLoaderExit(bool result);

    // Protocol layer, used by the job on its own thread.
    bool threadFlashLoaderSendData(unsigned char *payload, unsigned char length);
    unsigned char threadFlashLoaderGetStatus(unsigned long long timeoutMs, unsigned int *value);
    bool recvDataProc(int count, unsigned char *in, unsigned char *out);
    unsigned short calculateCrc16(unsigned char *data, unsigned int length);

    // The default reply wait of EraseFlash: a whole erase. A real flash erase takes 0.5 to 2 s, and a device
    // that answers every request erases again for every EraseFlash it gets, so asking again sooner only
    // makes the erase last longer.
    static constexpr unsigned long long DefaultEraseFlashWaitMs = 3000;

    // A step that has had no answer it can go on with for this long (its request sent again after every
    // wait meanwhile) ends the job with the step's give-up line: the device stopped answering, or, after a
    // GoToApp whose answer was lost, it runs the new firmware and will not answer the bootloader again.
    // EraseFlash gives up only after the longest erase the job allows: four of its default waits.
    static constexpr qint64 StepGiveUpMs = 10000;
    static constexpr qint64 EraseGiveUpMs = 4 * qint64(DefaultEraseFlashWaitMs);

    // Reply waits of the commands, in milliseconds; the job reads them at every wait. A stop request ends
    // any of them at once.
    void setCheckTimeout(unsigned long long ms);
    void setEraseFlashTimeout(unsigned long long ms);
    void setLoadDataTimeout(unsigned long long ms);
    void setAppHeadTimeout(unsigned long long ms);
    void setGoToAppTimeout(unsigned long long ms);

    // What the job does to its port, reported to an observer on the job's thread as it happens: each
    // modem-line change it asks for and each request frame it writes. A test sees through it what a
    // pseudo-terminal cannot show (the RTS and DTR lines). Set it while no job of this object runs.
    struct PortAction
    {
        enum Kind { SetRts, SetDtr, WriteRequest };
        Kind kind;
        bool level;        // the line's new level (SetRts, SetDtr)
        QByteArray frame;  // the whole request frame (WriteRequest)
    };
    using PortObserver = std::function<void(const PortAction &)>;
    void setPortObserver(PortObserver observer);

private:
    enum class Exchange { Acknowledged, Ended, Cancelled };

    // Acknowledges that may still arrive for the step before: its request was sent again while its
    // answer was on the way, and a device that answers every request answers each copy.
    struct LateAcks
    {
        quint8 status = 0;
        int count = 0;
    };

    void startJob(int number, const QString &name, const QString &file);
    bool runJob();
    bool openJobPort();
    QString jobDeviceName() const;
    void runLineSequence();
    void setLine(bool (QSerialPort::*setter)(bool), PortAction::Kind kind, bool level, const char *line);
    void releasePort();
    void post(int code);
    Exchange exchange(FlashStep::Value step, QByteArray payload, const std::atomic<unsigned long long> *timeout,
                      quint32 *value, const std::function<bool(quint32)> &accept = {});
    bool takeLateAck(quint8 status);
    // Reply waits: until the deadline or a stop request, whichever comes first.
    qint64 nextSliceMs(const QDeadlineTimer &deadline) const;
    void pauseUntil(const QDeadlineTimer &deadline);
    bool waitForInput(const QDeadlineTimer &deadline);
    void discardInput();
    unsigned long long longestWait() const;

    QObject *receiver = nullptr;
    int portNumber = 0;
    QString fileName;
    std::atomic<bool> stopRequested {false};
    QSerialPort *port = nullptr;
    QFile *file = nullptr;
    UpgradeEventData eventData;
    std::atomic<unsigned long long> checkTimeout {50};
    std::atomic<unsigned long long> eraseFlashTimeout {DefaultEraseFlashWaitMs};
    std::atomic<unsigned long long> loadDataTimeout {100};
    std::atomic<unsigned long long> appHeadTimeout {50};
    std::atomic<unsigned long long> goToAppTimeout {50};
    QString portName;
    PortObserver portObserver;
    LateAcks lateAcks;
    BootloaderReplyFinder replies;  // the bytes received, kept across reply waits
};
