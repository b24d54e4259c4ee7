#pragma once

#include "BlockReadNotifier.h"
#include "LinkFrame.h"
#include "LinkPolling.h"
#include "PortNames.h"
#include "QuellanVexlinkGlobal.h"
#include "UavParamBlock.h"

#include <QAtomicInt>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QThread>

class QSerialPort;

// Port names travel through queued connections under this name.
typedef QList<QString> StringList;

// The link with the flight controller. The object lives in the GUI thread, which owns the serial port,
// decodes the answers, builds and writes the frames and emits every signal. The thread that run() starts
// only keeps the rhythm: about every 52 ms it asks the GUI thread for the next frame.
class VEXLINK_EXPORT Vexlink : public QThread, protected LinkPolling
{
    Q_OBJECT

public:
    static Vexlink *createClass();
    // Stops the polling thread, waits for it, closes the port and releases the object.
    static void destroyClass(Vexlink *link);

    Vexlink();
    ~Vexlink() override;

    // The pacing loop; runs on the thread that start() starts.
    void run() override;
    void stop();

    QString getPortName();
    void setPortName(QString name);
    bool isConnected();
    uchar getDeviceId();
    uchar getFirmwareVersion();

    void setSubframeHead(uchar head);
    void setCommand(uchar command);
    void setStopUpdateDeviceFlag(bool flag);

    ushort calculateCrc16(uchar *data, uchar length);
    void int2float32(uchar *data, float *value, float scale);

    void openPortForCommunication();
    void closePortForUpgrade();

    void sendPacket();
    void sendPacketAssemble();
    void getPacket();

    QList<PortInfo> availableDevices();
    static bool sortPorts(const PortInfo &a, const PortInfo &b);
    QStringList getPortList();
    void init();

    // Read-only view of the polling state, for tests and diagnostics.
    const LinkPolling &polling() const { return *this; }
    // True while a port is open (written on the GUI thread, read by the pacing thread).
    bool isPortOpen() const { return portOpen.loadAcquire() != 0; }
    // How far the controller's block has been read (BlockRead), and its signals.
    quint8 blockReadState() const { return blockRead(); }
    BlockReadNotifier *blockReadNotifier() const { return notifier; }

Q_SIGNALS:
    void updatePortNames(StringList portNames);
    void parametersChanged();
    void telemetryChanged();
    void statusChangedText(quint16 text1, quint16 text2);
    void calibRcNeuOk();
    void parametersUploadedOk();
    // Why the port did not open; emitted just before the status pair (3, 1).
    void portOpenFailed(const PortNames::OpenFailure &failure);

public Q_SLOTS:
    void connectCom();
    void disconnectCom();
    void readMyCom();
    void portNameChanged(const QString &text);
    void refreshDevices();

private:
    void openPort();
    void releasePort();
    void onPortError(int error);
    void pollStep();
    void dispatch(const LinkEvents &events);
    void reportBlockRead();

    QSerialPort *serialPort = nullptr;
    QAtomicInt running {1};
    LinkFrame rxFrame = {};
    LinkFrame txFrame = {};
    QList<PortInfo> portInfos;
    QString portName;
    bool stopUpdateDevice = false;

    FrameReceiver receiver;
    QList<QPointer<QSerialPort>> releasedPorts;
    QAtomicInt portOpen {0};
    QAtomicInt stepQueued {0};
    quint32 openGeneration = 0;
    bool resumeReading = false;  // a passing port error stopped reception
    int handling = 0;  // > 0 while the link is inside one of its own signal emissions
    BlockReadNotifier *notifier = nullptr;
    quint8 reportedBlockRead = BlockRead::Unread;
};
