#include "Vexlink.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QMetaType>
#include <QSerialPort>
#include <QScopeGuard>
#include <QSerialPortInfo>

#ifndef Q_OS_WIN
#include <poll.h>
#endif

#include <algorithm>
#include <cstring>

Q_LOGGING_CATEGORY(lcLink, "quellan.link", QtWarningMsg)

namespace {
constexpr unsigned long FramePeriodMs = 52;

// True when the device behind an open port has gone away for good: hung up, unplugged, closed.
bool deviceGone(qintptr handle)
{
#ifdef Q_OS_WIN
    Q_UNUSED(handle);
    return true;
#else
    if (handle < 0)
        return true;
    pollfd p {int(handle), POLLIN | POLLOUT, 0};
    if (::poll(&p, 1, 0) < 0)
        return false;
    return (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
#endif
}
constexpr unsigned long IdlePeriodMs = 30;
constexpr unsigned long StopWaitMs = 2000;
}

Vexlink *Vexlink::createClass()
{
    return new Vexlink();
}

void Vexlink::destroyClass(Vexlink *link)
{
    if (!link)
        return;
    link->stop();
    link->wait();
    link->releasePort();
    // Called from a handler of one of the link's own signals, the object is still on the stack below.
    if (link->handling > 0)
        link->deleteLater();
    else
        delete link;
}

Vexlink::Vexlink()
    : QThread(nullptr)
{
    qRegisterMetaType<StringList>("StringList");
    qRegisterMetaType<PortNames::OpenFailure>();
    std::memset(&uavParam, 0, sizeof uavParam);
    notifier = new BlockReadNotifier(this);
}

Vexlink::~Vexlink()
{
    running.storeRelease(0);
    if (!wait(StopWaitMs))
        qCDebug(lcLink) << "Cannot terminate!";
    if (serialPort) {
        serialPort->disconnect(this);
        if (serialPort->isOpen())
            serialPort->close();
        delete serialPort;
        serialPort = nullptr;
    }
    // Ports let go earlier may still wait for their deferred deletion.
    for (const QPointer<QSerialPort> &port : std::as_const(releasedPorts))
        delete port.data();
}

void Vexlink::stop()
{
    running.storeRelease(0);
}

QString Vexlink::getPortName()
{
    return portName;
}

void Vexlink::setPortName(QString name)
{
    portName = name;
}

void Vexlink::portNameChanged(const QString &text)
{
    portName = text;
}

bool Vexlink::isConnected()
{
    return connected;
}

uchar Vexlink::getDeviceId()
{
    return deviceId;
}

uchar Vexlink::getFirmwareVersion()
{
    return firmwareVersion;
}

void Vexlink::setSubframeHead(uchar head)
{
    imposeHead(head);
}

void Vexlink::setCommand(uchar command)
{
    imposeCommand(command);
}

void Vexlink::setStopUpdateDeviceFlag(bool flag)
{
    stopUpdateDevice = flag;
}

ushort Vexlink::calculateCrc16(uchar *data, uchar length)
{
    return crc16Xmodem(data, length);
}

void Vexlink::int2float32(uchar *data, float *value, float scale)
{
    *value = float(qint16(quint16(data[0] | (data[1] << 8)))) * scale;
}

void Vexlink::run()
{
    // The frames keep a steady rhythm: each pass sleeps until its own deadline, so the time the GUI
    // thread takes to write a frame does not add up from frame to frame.
    QElapsedTimer clock;
    clock.start();
    qint64 deadline = 0;
    while (running.loadAcquire()) {
        if (portOpen.loadAcquire()) {
            // At most one step waits in the GUI thread's queue: a busy GUI delays frames, it never
            // releases a burst of them afterwards.
            if (stepQueued.testAndSetOrdered(0, 1))
                QMetaObject::invokeMethod(this, &Vexlink::pollStep, Qt::QueuedConnection);
            const qint64 now = clock.elapsed();
            deadline = (deadline == 0 || now - deadline > qint64(FramePeriodMs)) ? now + qint64(FramePeriodMs)
                                                                                : deadline + qint64(FramePeriodMs);
            if (deadline > now)
                msleep(static_cast<unsigned long>(deadline - now));
        } else {
            deadline = 0;
            msleep(IdlePeriodMs);
        }
    }
}

void Vexlink::pollStep()
{
    stepQueued.storeRelease(0);
    if (!serialPort || !serialPort->isOpen())
        return;
    if (resumeReading) {
        // After a resource error QSerialPort no longer watches the port for input; setting its read buffer
        // size makes it watch again. Done here, once a frame, so a condition that persists cannot spin.
        resumeReading = false;
        serialPort->setReadBufferSize(serialPort->readBufferSize());
    }
    sendPacket();
    if (!serialPort)
        return;  // the write found the device gone
    LinkEvents events;
    frameWritten(events);
    dispatch(events);
}

void Vexlink::sendPacketAssemble()
{
    assembleTxFrame(txFrame, pendingCommand, subframeHead, uavParam);
    if (subframeHead == SubframeHead::Upload10)
        qCDebug(lcLink) << tr("intelligent_gear:%1").arg(uavParam.intelligentGear);
}

void Vexlink::sendPacket()
{
    sendPacketAssemble();
    if (serialPort && serialPort->isOpen()) {
        serialPort->write(reinterpret_cast<const char *>(txFrame.data()), qint64(txFrame.size()));
        // Hand the frame to the device now rather than on the next pass of the event loop.
        serialPort->flush();
    }
}

void Vexlink::readMyCom()
{
    if (!serialPort)
        return;
    ++handling;
    const auto done = qScopeGuard([this] { --handling; });
    const QByteArray bytes = serialPort->readAll();
    if (bytes.isEmpty())
        return;
    const quint32 generation = openGeneration;
    receiver.feed(reinterpret_cast<const quint8 *>(bytes.constData()), size_t(bytes.size()),
                  [this, generation](const LinkFrame &frame) {
                      // A handler that reopened the port makes the rest of this read stale.
                      if (generation != openGeneration)
                          return;
                      rxFrame = frame;
                      getPacket();
                  });
    if (generation != openGeneration)
        receiver.reset();
}

void Vexlink::getPacket()
{
    LinkEvents events;
    handleFrame(rxFrame, events);
    dispatch(events);
}

void Vexlink::dispatch(const LinkEvents &events)
{
    ++handling;
    const auto done = qScopeGuard([this] { --handling; });
    for (const LinkEvent &e : events) {
        switch (e.kind) {
        case LinkEvent::Status:
            Q_EMIT statusChangedText(e.text1, e.text2);
            break;
        case LinkEvent::ParametersChanged:
            Q_EMIT parametersChanged();
            break;
        case LinkEvent::ParametersUploadedOk:
            Q_EMIT parametersUploadedOk();
            break;
        case LinkEvent::TelemetryChanged:
            Q_EMIT telemetryChanged();
            break;
        case LinkEvent::CalibRcNeuOk:
            Q_EMIT calibRcNeuOk();
            break;
        case LinkEvent::UploadIncomplete:
            Q_EMIT notifier->uploadIncomplete();
            break;
        }
    }
    reportBlockRead();
}

void Vexlink::reportBlockRead()
{
    const quint8 state = blockRead();
    if (state == reportedBlockRead)
        return;
    reportedBlockRead = state;
    Q_EMIT notifier->blockReadChanged(state);
}

void Vexlink::connectCom()
{
    openPort();
}

void Vexlink::openPortForCommunication()
{
    openPort();
}

void Vexlink::openPort()
{
    portOpening();
    if (!PortNames::isPortName(portName)) {
        qCDebug(lcLink) << "not a serial port name:" << portName;
        dispatch({});
        return;
    }
    const QString device = PortNames::deviceName(portName);
    releasePort();

    ++openGeneration;
    receiver.reset();
    resumeReading = false;
    serialPort = new QSerialPort();
    PortNames::OpenFailure failure;
    const bool opened = PortNames::openSerialDevice(*serialPort, device, &failure);
    if (!opened)
        qCWarning(lcLink).noquote() << failure.logLine();
    connect(serialPort, &QSerialPort::readyRead, this, &Vexlink::readMyCom);
    connect(serialPort, &QSerialPort::errorOccurred, this,
            [this](QSerialPort::SerialPortError error) { onPortError(int(error)); });
    if (opened) {
        qCDebug(lcLink).noquote() << "opened" << device;
        // Whatever the device sent before this open belongs to an earlier conversation.
        serialPort->clear(QSerialPort::Input);
        serialPort->readAll();
        portOpen.storeRelease(1);
    }
    if (!opened) {
        // Before the status pair, so that a listener shows the reason with it.
        ++handling;
        const auto done = qScopeGuard([this] { --handling; });
        Q_EMIT portOpenFailed(failure);
    }
    LinkEvents events {{LinkEvent::Status, opened ? StatusText::PortOpened : StatusText::PortOpenFailed,
                        LinkState::Unconnected}};
    dispatch(events);
}

void Vexlink::releasePort()
{
    portOpen.storeRelease(0);
    ++openGeneration;  // the rest of a read in progress belongs to the port let go
    if (!serialPort)
        return;
    QSerialPort *port = serialPort;
    serialPort = nullptr;
    port->disconnect(this);
    if (port->isOpen()) {
        port->close();
        qCDebug(lcLink).noquote() << "closed" << port->portName();
    }
    // Deferred: this may run inside one of the port's own signals.
    port->deleteLater();
    releasedPorts.removeAll(QPointer<QSerialPort>());
    releasedPorts.append(port);
}

void Vexlink::onPortError(int error)
{
    switch (error) {
    case QSerialPort::ResourceError:
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
        break;
    default:
        return;
    }
    if (!serialPort || !serialPort->isOpen())
        return;
    if (!deviceGone(serialPort->handle())) {
        // A passing condition (a full output queue, or input taken by another reader of the same device):
        // carry on, and read again from the next frame on.
        qCDebug(lcLink) << "serial port error, device still there:" << serialPort->errorString();
        serialPort->clearError();
        resumeReading = true;
        return;
    }
    // The device is gone (adapter unplugged, far end hung up). Qt keeps reporting the error while the port
    // stays open, so let it go at once and report the loss one time.
    qCWarning(lcLink) << "serial port failed:" << serialPort->errorString();
    releasePort();
    portClosing();
    LinkEvents events {{LinkEvent::Status, StatusText::LinkLost, LinkState::Unconnected}};
    dispatch(events);
}

void Vexlink::disconnectCom()
{
    releasePort();
    portClosing();
    LinkEvents events {{LinkEvent::Status, StatusText::PortClosed, LinkState::Unconnected}};
    dispatch(events);
}

void Vexlink::closePortForUpgrade()
{
    releasePort();
    portClosing();
    dispatch({});
}

bool Vexlink::sortPorts(const PortInfo &a, const PortInfo &b)
{
    return a.portName < b.portName;
}

QList<PortInfo> Vexlink::availableDevices()
{
    QList<PortInfo> ports;
    const QList<QSerialPortInfo> found = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : found)
        ports.append(PortInfo{info.portName(), info.systemLocation(), info.description()});
    for (const QString &path : PortNames::extraPorts()) {
        const bool listed = std::any_of(ports.cbegin(), ports.cend(),
                                        [&](const PortInfo &p) { return p.physName == path; });
        if (!listed)
            ports.append(PortInfo{path, path, QString()});
    }
    std::sort(ports.begin(), ports.end(), sortPorts);
    return ports;
}

namespace {
StringList namesOf(const QList<PortInfo> &ports)
{
    StringList names;
    for (const PortInfo &p : ports)
        names << p.portName;
    return names;
}
}

QStringList Vexlink::getPortList()
{
    portInfos = availableDevices();
    return namesOf(portInfos);
}

void Vexlink::init()
{
    portInfos = availableDevices();
    Q_EMIT updatePortNames(namesOf(portInfos));
}

void Vexlink::refreshDevices()
{
    const QList<PortInfo> now = availableDevices();
    const StringList names = namesOf(now);
    if (names == namesOf(portInfos))
        return;
    portInfos = now;
    Q_EMIT updatePortNames(names);
}
