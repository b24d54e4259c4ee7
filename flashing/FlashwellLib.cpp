#include "FlashwellLib.h"

#include "FirmwareFile.h"
#include "PortNames.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QMutex>
#include <QSerialPort>
#include <QThread>
#include <QWaitCondition>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <climits>

Q_LOGGING_CATEGORY(lcFlash, "quellan.flash", QtWarningMsg)

namespace {

// How long a request may take to leave the port before the job moves on to the reply wait.
constexpr int WriteWaitMs = 1000;
// What stop() allows beyond the longest reply wait for the job to notice the request and close its port.
constexpr qint64 StopMarginMs = 3000;
// A reply wait looks at the stop request this often, so that stop() returns at once whatever the wait.
constexpr qint64 StopPollMs = 20;
// The most the job takes from the port at a time: what the reply finder holds stays small.
constexpr qint64 ReadChunk = 256;
// Reply waits above this are taken as "wait for ever".
constexpr unsigned long long LongestFiniteWaitMs = 24ull * 3600 * 1000;

// The protocol state is one per process, so is the job: `runningJob` is the object whose job runs (from
// start() until Exit has been posted), guarded by `jobMutex`; `jobEnded` is signalled when it clears.
QMutex &jobMutex()
{
    static QMutex mutex;
    return mutex;
}

QWaitCondition &jobEnded()
{
    static QWaitCondition condition;
    return condition;
}

FlashwellLib *runningJob = nullptr;

const char *stepName(FlashStep::Value step)
{
    static const char *const names[FlashStep::Count] = {"Connect", "Check", "EraseFlash", "LoadData", "AppHead",
                                                        "GoToApp"};
    return step >= 0 && step < FlashStep::Count ? names[step] : "?";
}

void postTo(QObject *receiver, const UpgradeEventData &data)
{
    if (!receiver) {
        qCDebug(lcFlash) << "no receiver for event" << data.code;
        return;
    }
    QCoreApplication::postEvent(receiver, new UpgradeEvent(data));
}

QDeadlineTimer deadlineIn(unsigned long long ms)
{
    if (ms > LongestFiniteWaitMs)
        return QDeadlineTimer(QDeadlineTimer::Forever);
    return QDeadlineTimer(qint64(ms));
}

} // namespace

FlashwellLib *FlashwellLib::createClass()
{
    return new FlashwellLib();
}

void FlashwellLib::destroyClass(FlashwellLib *lib)
{
    delete lib;
}

FlashwellLib::FlashwellLib() = default;

FlashwellLib::~FlashwellLib()
{
    // The job uses this object until it has posted Exit: stop it and wait for that, however long it takes.
    stopRequested.store(true);
    {
        QMutexLocker lock(&jobMutex());
        while (runningJob == this)
            jobEnded().wait(&jobMutex());
    }
    // A job releases its port and file itself; this only guards against leftovers.
    delete port;
    delete file;
}

void FlashwellLib::init(QObject *newReceiver)
{
    QMutexLocker lock(&jobMutex());
    if (runningJob == this) {
        qCWarning(lcFlash) << "init() while this object's job runs is ignored; wait for its Exit event";
        return;
    }
    receiver = newReceiver;
    portNumber = 0;
    portName.clear();
    fileName.clear();
    stopRequested.store(false);
    delete port;
    port = nullptr;
    delete file;
    file = nullptr;
}

void FlashwellLib::start(int number, QString file)
{
    startJob(number, QStringLiteral("COM") + QString::number(number), file);
}

void FlashwellLib::start(const QString &name, const QString &file)
{
    const int number = name.startsWith(QLatin1String("COM")) ? int(PortNames::comNumber(name)) : 0;
    startJob(number, name, file);
}

void FlashwellLib::startJob(int number, const QString &name, const QString &file)
{
    QMutexLocker lock(&jobMutex());
    if (runningJob) {
        // Two jobs would share the bootloader exchange. Refuse as a port that cannot be opened.
        lock.unlock();
        qCWarning(lcFlash) << "a flashing job is already running; not starting another on" << name;
        UpgradeEventData refused;
        refused.code = UpgradeEventCode::PortOpenError;
        refused.portNumber = number;
        refused.portName = name;
        postTo(receiver, refused);
        UpgradeEventData exit;
        exit.code = UpgradeEventCode::Exit;
        postTo(receiver, exit);
        return;
    }
    portNumber = number;
    portName = name;
    fileName = file;
    stopRequested.store(false);
    runningJob = this;
    (void)QtConcurrent::run(&FlashwellLib::threadFlashLoaderProc, this);
}

void FlashwellLib::stop()
{
    stopRequested.store(true);
    QMutexLocker lock(&jobMutex());
    if (runningJob != this)
        return;
    // The job tests the flag before every request, so it ends within the current reply wait.
    const QDeadlineTimer deadline = deadlineIn(longestWait() + StopMarginMs);
    while (runningJob == this) {
        if (!jobEnded().wait(&jobMutex(), deadline))
            break;
    }
    if (runningJob == this)
        qCWarning(lcFlash) << "stop(): the job has not ended in time; it ends at its next step";
}

unsigned long long FlashwellLib::longestWait() const
{
    return std::max({checkTimeout.load(), eraseFlashTimeout.load(), loadDataTimeout.load(), appHeadTimeout.load(),
                     goToAppTimeout.load(), (unsigned long long)BootloaderFrame::ConnectWaitMs})
        + WriteWaitMs;
}

void FlashwellLib::setCheckTimeout(unsigned long long ms)
{
    checkTimeout.store(ms);
}

void FlashwellLib::setEraseFlashTimeout(unsigned long long ms)
{
    eraseFlashTimeout.store(ms);
}

void FlashwellLib::setLoadDataTimeout(unsigned long long ms)
{
    loadDataTimeout.store(ms);
}

void FlashwellLib::setAppHeadTimeout(unsigned long long ms)
{
    appHeadTimeout.store(ms);
}

void FlashwellLib::setGoToAppTimeout(unsigned long long ms)
{
    goToAppTimeout.store(ms);
}

void FlashwellLib::setPortObserver(PortObserver observer)
{
    QMutexLocker lock(&jobMutex());
    if (runningJob == this) {
        qCWarning(lcFlash) << "setPortObserver() while this object's job runs is ignored";
        return;
    }
    portObserver = std::move(observer);
}

// ---- the job, on the pool thread ----

bool FlashwellLib::threadFlashLoaderProc(FlashwellLib *lib)
{
    return lib->runJob();
}

void FlashwellLib::post(int code)
{
    eventData.code = code;
    postTo(receiver, eventData);
}

QString FlashwellLib::jobDeviceName() const
{
    // Windows: the device namespace prefix, whatever the number.
    if (PortNames::nativeRule() == PortNames::Rule::Windows)
        return QStringLiteral("\\\\.\\") + portName;
    return PortNames::deviceName(portName);
}

bool FlashwellLib::openJobPort()
{
    releasePort();
    port = new QSerialPort();
    if (!PortNames::isPortName(portName)) {
        qCWarning(lcFlash) << "not a serial port name:" << portName;
        return false;
    }
    const QString device = jobDeviceName();
    QString failure;
    if (!PortNames::openSerialDevice(*port, device, &failure)) {
        qCWarning(lcFlash).noquote() << failure;
        return false;
    }
    qCDebug(lcFlash) << "opened" << device;
    return true;
}

void FlashwellLib::setLine(bool (QSerialPort::*setter)(bool), PortAction::Kind kind, bool level, const char *line)
{
    if (!port || !port->isOpen())
        return;
    if (portObserver)
        portObserver({kind, level, {}});
    if (!(port->*setter)(level)) {
        // A pseudo-terminal has no modem lines; the pulse then only keeps its timing.
        qCDebug(lcFlash) << "the port refused to set" << line << "to" << level << "-" << port->errorString();
        port->clearError();
    }
}

void FlashwellLib::runLineSequence()
{
    // Resets the controller into its bootloader.
    setLine(&QSerialPort::setRequestToSend, PortAction::SetRts, false, "RTS");
    setLine(&QSerialPort::setDataTerminalReady, PortAction::SetDtr, false, "DTR");
    QThread::msleep(20);
    setLine(&QSerialPort::setDataTerminalReady, PortAction::SetDtr, true, "DTR");
    QThread::msleep(20);
}

void FlashwellLib::releasePort()
{
    if (!port)
        return;
    if (port->isOpen())
        port->close();
    delete port;
    port = nullptr;
}

bool FlashwellLib::takeLateAck(quint8 status)
{
    if (status != lateAcks.status || lateAcks.count <= 0)
        return false;
    --lateAcks.count;
    return true;
}

FlashwellLib::Exchange FlashwellLib::exchange(FlashStep::Value step, QByteArray payload,
                                              const std::atomic<unsigned long long> *timeout, quint32 *value,
                                              const std::function<bool(quint32)> &accept)
{
    int sent = 0;
    // The step ends the job when it has had no answer it can go on with for this long.
    const qint64 giveUpMs = step == FlashStep::EraseFlash ? EraseGiveUpMs : StepGiveUpMs;
    const QDeadlineTimer giveUp(giveUpMs);
    for (;;) {
        if (stopRequested.load())
            return Exchange::Cancelled;
        if (sent > 0 && giveUp.hasExpired()) {
            qCWarning(lcFlash) << stepName(step) << "had no answer to go on with in" << giveUpMs << "ms after"
                               << sent << "requests; the job ends";
            post(StepStatusTable::giveUpCode(step));
            return Exchange::Ended;
        }
        threadFlashLoaderSendData(reinterpret_cast<unsigned char *>(payload.data()), quint8(payload.size()));
        ++sent;
        const unsigned long long wait = timeout ? timeout->load() : (unsigned long long)BootloaderFrame::ConnectWaitMs;
        const QDeadlineTimer deadline = deadlineIn(wait);
        // One reply wait; late answers to the step before are passed over within it.
        for (;;) {
            unsigned int replyValue = 0;
            const unsigned long long left =
                deadline.isForever() ? wait : (unsigned long long)std::max<qint64>(deadline.remainingTime(), 0);
            const quint8 status = threadFlashLoaderGetStatus(left, &replyValue);
            const StatusAction action = StepStatusTable::action(step, status);
            if (action.kind == StatusAction::Advance && (!accept || accept(replyValue))) {
                *value = replyValue;
                // Every copy sent before this answer came may still be answered. Connect's acknowledges may
                // also answer the Connect requests of a job cancelled just before; the device answered them
                // before this job's next request, so any number of them is passed over.
                lateAcks = {status, step == FlashStep::Connect ? INT_MAX : sent - 1};
                return Exchange::Acknowledged;
            }
            if (action.kind == StatusAction::PassOver || takeLateAck(status)) {
                qCDebug(lcFlash) << stepName(step) << "passes over the answer" << Qt::hex << status << Qt::dec
                                 << "value" << replyValue;
                if (deadline.hasExpired())
                    break;
                continue;
            }
            if (action.kind == StatusAction::Advance) {
                // LoadData acknowledged, but the block is not written yet: send it again.
                qCDebug(lcFlash) << stepName(step) << "acknowledged with value" << replyValue << "- sending again";
                break;
            }
            qCDebug(lcFlash) << stepName(step) << "status" << Qt::hex << status;
            if (action.code != 0)
                post(action.code);
            if (action.kind == StatusAction::End)
                return Exchange::Ended;
            break;
        }
    }
}

bool FlashwellLib::runJob()
{
    using namespace UpgradeEventCode;

    eventData.portNumber = portNumber;
    eventData.portName = portName;
    lateAcks = {};
    if (!openJobPort()) {
        post(PortOpenError);
        return threadFlashLoaderExit(false);
    }
    post(PortOpenOk);
    runLineSequence();

    file = new QFile(fileName);
    if (!file->open(QIODevice::ReadOnly)) {
        qCWarning(lcFlash) << "cannot open the firmware file" << fileName << file->errorString();
        post(FileOpenError);
        return threadFlashLoaderExit(false);
    }
    // The file is read once, here: the job sends exactly the image whose length EraseFlash announces,
    // whatever happens to the file meanwhile.
    quint32 imageLength = 0;
    const bool lengthOk = FirmwareFile::imageLength(file->size(), &imageLength);
    const QByteArray header = file->read(FirmwareFile::HeaderSize);
    const QByteArray image = lengthOk ? file->read(qint64(imageLength)) : QByteArray();
    if (!lengthOk || header.size() != FirmwareFile::HeaderSize || quint32(image.size()) != imageLength) {
        if (lengthOk)
            qCWarning(lcFlash) << "the firmware file" << fileName << "could not be read whole" << file->errorString();
        post(FileError);
        return threadFlashLoaderExit(false);
    }
    post(FileOpenOk);
    eventData.imageLength = qint32(imageLength);
    eventData.imageHeader = FirmwareFile::headerValue(header);
    post(FileInfo);
    post(ConnectStart);

    auto ended = [this](Exchange e) { return threadFlashLoaderExit(e == Exchange::Cancelled); };
    quint32 value = 0;

    // Whatever came in before (the controller's last frames, line noise) is no answer to this job.
    discardInput();
    Exchange e = exchange(FlashStep::Connect, BootloaderCodec::connectPayload(header), nullptr, &value);
    if (e != Exchange::Acknowledged)
        return ended(e);
    eventData.expectedVersion = qint32(BootloaderFrame::RequiredVersion);
    eventData.deviceValue = qint32(value);
    if (value != BootloaderFrame::RequiredVersion) {
        post(VersionError);
        return threadFlashLoaderExit(false);
    }
    post(VersionOk);

    post(CheckStart);
    if (!image.isEmpty()) {
        e = exchange(FlashStep::Check, BootloaderCodec::checkPayload(image.left(BootloaderFrame::BlockSize)),
                     &checkTimeout, &value);
        if (e != Exchange::Acknowledged)
            return ended(e);
        post(CheckOk);
    }

    post(EraseStart);
    e = exchange(FlashStep::EraseFlash, BootloaderCodec::eraseFlashPayload(imageLength), &eraseFlashTimeout, &value);
    if (e != Exchange::Acknowledged)
        return ended(e);
    post(EraseOk);
    post(LoadStart);

    for (qint64 at = 0; at < qint64(imageLength); at += BootloaderFrame::BlockSize) {
        if (stopRequested.load())
            return threadFlashLoaderExit(true);
        const quint32 offset = quint32(at);
        const QByteArray block = image.mid(qsizetype(at), BootloaderFrame::BlockSize);
        // The block counts as written only once the device reports an end beyond its start.
        e = exchange(FlashStep::LoadData, BootloaderCodec::loadDataPayload(offset, block), &loadDataTimeout, &value,
                     [offset](quint32 reached) { return reached > offset; });
        if (e != Exchange::Acknowledged)
            return ended(e);
        eventData.progress = FirmwareFile::progressPercent(offset + quint32(block.size()), imageLength);
        post(Progress);
    }
    eventData.progress = 100;
    post(Progress);
    post(LoadOk);

    e = exchange(FlashStep::AppHead, BootloaderCodec::appHeadPayload(), &appHeadTimeout, &value);
    if (e != Exchange::Acknowledged)
        return ended(e);
    post(AppHeadOk);

    e = exchange(FlashStep::GoToApp, BootloaderCodec::goToAppPayload(), &goToAppTimeout, &value);
    if (e != Exchange::Acknowledged)
        return ended(e);
    post(GoToAppOk);
    return threadFlashLoaderExit(false);
}

bool FlashwellLib::threadFlashLoaderExit(bool result)
{
    releasePort();
    if (file) {
        file->close();
        delete file;
        file = nullptr;
    }
    qCDebug(lcFlash) << (result ? "job cancelled" : "job ended");
    // Exit is posted and the job marked as ended in one step: a receiver that starts the next job on
    // Exit finds this one over, and whoever waits for the end may release this object and the receiver
    // as soon as the lock is free. Nothing of the object is touched after that.
    QMutexLocker lock(&jobMutex());
    UpgradeEventData exit;
    exit.code = UpgradeEventCode::Exit;
    postTo(receiver, exit);
    if (runningJob == this) {
        runningJob = nullptr;
        jobEnded().wakeAll();
    }
    return result;
}

// ---- protocol layer ----

bool FlashwellLib::threadFlashLoaderSendData(unsigned char *payload, unsigned char length)
{
    if (port && port->isOpen()) {
        const QByteArray frame =
            BootloaderCodec::requestFrame(QByteArray::fromRawData(reinterpret_cast<const char *>(payload), length));
        if (portObserver)
            portObserver({PortAction::WriteRequest, false, frame});
        port->write(frame);
    }
    const QDeadlineTimer deadline(WriteWaitMs);
    while (port && port->isOpen() && port->bytesToWrite() > 0 && !deadline.hasExpired()) {
        if (!port->waitForBytesWritten(int(std::max<qint64>(deadline.remainingTime(), 1))))
            break;
    }
    return true;
}

qint64 FlashwellLib::nextSliceMs(const QDeadlineTimer &deadline) const
{
    if (stopRequested.load())
        return 0;
    if (deadline.isForever())
        return StopPollMs;
    return std::min<qint64>(deadline.remainingTime(), StopPollMs);
}

void FlashwellLib::pauseUntil(const QDeadlineTimer &deadline)
{
    for (qint64 slice = nextSliceMs(deadline); slice > 0; slice = nextSliceMs(deadline))
        QThread::msleep(ulong(slice));
}

bool FlashwellLib::waitForInput(const QDeadlineTimer &deadline)
{
    for (qint64 slice = nextSliceMs(deadline); slice > 0; slice = nextSliceMs(deadline)) {
        if (port->waitForReadyRead(int(slice)))
            return true;
        const QSerialPort::SerialPortError error = port->error();
        port->clearError();
        if (error != QSerialPort::TimeoutError && error != QSerialPort::NoError) {
            // A failed line answers nothing; keep to the wait's length so the job does not spin.
            qCDebug(lcFlash) << "waiting for a reply:" << error;
            pauseUntil(deadline);
            return false;
        }
    }
    return false;
}

unsigned char FlashwellLib::threadFlashLoaderGetStatus(unsigned long long timeoutMs, unsigned int *value)
{
    if (!port || !port->isOpen()) {
        pauseUntil(deadlineIn(std::min(timeoutMs, LongestFiniteWaitMs)));
        return BootloaderStatus::Timeout;
    }
    // The bytes received are kept from one wait to the next: a reply whose tail comes after this wait
    // is completed by it in the next one, and shifts nothing after it.
    const QDeadlineTimer deadline = deadlineIn(timeoutMs);
    for (;;) {
        const BootloaderReplyFinder::Reply reply = replies.next();
        if (reply.kind == BootloaderReplyFinder::Reply::Valid) {
            *value = reply.value;
            return reply.status;
        }
        if (reply.kind == BootloaderReplyFinder::Reply::Damaged) {
            qCDebug(lcFlash) << "damaged reply";
            return BootloaderStatus::RecvCheckError;
        }
        const QByteArray bytes = port->read(ReadChunk);
        if (!bytes.isEmpty()) {
            replies.feed(bytes);
            continue;
        }
        if (!waitForInput(deadline))
            return BootloaderStatus::Timeout;
    }
}

void FlashwellLib::discardInput()
{
    replies.reset();
    if (!port || !port->isOpen())
        return;
    port->clear(QSerialPort::Input);
    port->readAll();
}

bool FlashwellLib::recvDataProc(int count, unsigned char *in, unsigned char *out)
{
    return BootloaderCodec::parse(count, in, out);
}

unsigned short FlashwellLib::calculateCrc16(unsigned char *data, unsigned int length)
{
    return BootloaderCodec::crc16(data, length);
}
