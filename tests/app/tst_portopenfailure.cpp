// A port that does not open: the status bar keeps "COM port open failed" and shows under it why, with the
// step the user can take, in the user's language. First the status bar alone, then the whole window, whose
// link meets a missing port, a port another program holds, and a port the user may not open.

#include "AssistantTestSupport.h"
#include "NodeGroup.h"
#include "SysIni.h"
#include "ThreadCapabilities.h"
#include "Vexlink.h"
#include "mainWidget.h"
#include "statusWidget.h"
#include "toolWidget.h"

#include <QLabel>
#include <QPushButton>
#include <QSerialPort>
#include <QtTest>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <memory>

using namespace AssistantTest;

namespace {

const QString OpenFailed = QStringLiteral("COM port open failed");

PortNames::OpenFailure failureOf(PortNames::OpenFailure::Kind kind, const QString &reason,
                                 const QString &group = QString())
{
    PortNames::OpenFailure failure;
    failure.kind = kind;
    failure.device = QStringLiteral("/dev/ttyACM0");
    failure.reason = reason;
    failure.group = group;
    return failure;
}

// A fresh pseudo-terminal whose slave side stands for a serial port.
struct Pty
{
    int master = -1;
    QString path;
    Pty()
    {
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0)
            path = QString::fromLocal8Bit(::ptsname(master));
    }
    ~Pty()
    {
        if (master >= 0)
            ::close(master);
    }
};

} // namespace

class tst_PortOpenFailure : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { writeSysIni({}); }
    void statusBarShowsWhy();
    void windowShowsWhy_data();
    void windowShowsWhy();
};

// The reason belongs to its "COM port open failed": it shows with that message and goes with it.
void tst_PortOpenFailure::statusBarShowsWhy()
{
    using PortNames::OpenFailure;
    const struct
    {
        OpenFailure failure;
        const char *detail;
    } cases[] = {
        {failureOf(OpenFailure::PermissionDenied, QStringLiteral("Permission denied"), QStringLiteral("uucp")),
         "Permission denied: add yourself to the group \"uucp\" (sudo usermod -aG uucp $USER), then log in again."},
        // No group may read and write the node (root:root 0600): joining one would not help.
        {failureOf(OpenFailure::PermissionDenied, QStringLiteral("Permission denied")),
         "Permission denied: the port is closed to users. An administrator can open it to a group with a udev rule."},
        {failureOf(OpenFailure::Busy, QStringLiteral("Device or resource busy")),
         "Device or resource busy: another program, such as ModemManager, holds the port. Close it and connect "
         "again."},
        {failureOf(OpenFailure::NotFound, QStringLiteral("No such file or directory")),
         "No such file or directory: the port is gone. Plug the controller in and choose its port again."},
        {failureOf(OpenFailure::NotSerialDevice, QStringLiteral("not a serial device")),
         "Not a serial port: choose the port of the controller."},
        {failureOf(OpenFailure::OtherFailure, QStringLiteral("Input/output error")),
         "The system says: Input/output error"},
    };
    for (const auto &c : cases) {
        statusWidget bar(nullptr);
        bar.portOpenFailed(c.failure);
        bar.statusTextChanged(quint16(StatusText::PortOpenFailed), quint16(LinkState::Unconnected));
        QCOMPARE(bar.messageText(), OpenFailed);
        QCOMPARE(bar.detailText(), QLatin1String(c.detail));
        QCOMPARE(bar.stateText(), QStringLiteral("Unconnected"));
    }

    statusWidget bar(nullptr);
    bar.portOpenFailed(failureOf(OpenFailure::Busy, QStringLiteral("Device or resource busy")));
    bar.statusTextChanged(quint16(StatusText::PortOpenFailed), quint16(LinkState::Unconnected));
    QVERIFY(!bar.detailText().isEmpty());
    // Codes that leave the message leave its reason; any new message takes it away.
    bar.statusTextChanged(quint16(4), quint16(6));
    QVERIFY(!bar.detailText().isEmpty());
    bar.statusTextChanged(quint16(StatusText::PortClosed), quint16(LinkState::Unconnected));
    QVERIFY(bar.detailText().isEmpty());
    // A failure without a known reason shows none, and an old reason does not come back.
    bar.statusTextChanged(quint16(StatusText::PortOpenFailed), quint16(LinkState::Unconnected));
    QCOMPARE(bar.messageText(), OpenFailed);
    QVERIFY(bar.detailText().isEmpty());
    bar.portOpenFailed(failureOf(OpenFailure::NotFound, QStringLiteral("No such file or directory")));
    bar.statusTextChanged(quint16(StatusText::PortOpenFailed), quint16(LinkState::Unconnected));
    QVERIFY(!bar.detailText().isEmpty());
    bar.statusTextChanged(QStringLiteral("Write flash now..."));
    QVERIFY(bar.detailText().isEmpty());
    bar.portOpenFailed(failureOf(OpenFailure::NotFound, QStringLiteral("No such file or directory")));
    bar.statusTextChanged(quint16(StatusText::PortOpenFailed), quint16(LinkState::Unconnected));
    bar.onDisplayCloseCOMPort();
    QVERIFY(bar.detailText().isEmpty());
}

void tst_PortOpenFailure::windowShowsWhy_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("detail");
    const QString failedZh = QString::fromUtf8("串口打开失败");
    QTest::newRow("missing, English")
            << 0 << "missing" << OpenFailed
            << "No such file or directory: the port is gone. Plug the controller in and choose its port again.";
    QTest::newRow("missing, Chinese") << 1 << "missing" << failedZh
                                      << QString::fromUtf8("找不到该设备：串口已不存在。请插好飞控，重新选择它的串口。");
    QTest::newRow("busy, English")
            << 0 << "busy" << OpenFailed
            << "Device or resource busy: another program, such as ModemManager, holds the port. Close it and connect "
               "again.";
    QTest::newRow("busy, Chinese")
            << 1 << "busy" << failedZh
            << QString::fromUtf8("设备或资源忙：另一个程序（例如 ModemManager）正占用该串口。请关闭它后重新连接。");
    // %1 is the group of the pseudo-terminal's node, which may read and write it.
    QTest::newRow("group access, English")
            << 0 << "group access" << OpenFailed
            << "Permission denied: add yourself to the group \"%1\" (sudo usermod -aG %1 $USER), then log in again.";
    QTest::newRow("group access, Chinese")
            << 1 << "group access" << failedZh
            << QString::fromUtf8("权限不足：请把自己加入用户组“%1”（sudo usermod -aG %1 $USER），然后重新登录。");
    QTest::newRow("no access, English")
            << 0 << "no access" << OpenFailed
            << "Permission denied: the port is closed to users. An administrator can open it to a group with a udev "
               "rule.";
    QTest::newRow("no access, Chinese")
            << 1 << "no access" << failedZh
            << QString::fromUtf8("权限不足：该串口不对用户开放。管理员可以用 udev 规则把它开放给一个用户组。");
    // Root's own group may read and write the node, but nobody is told to join it.
    QTest::newRow("root's group, English")
            << 0 << "root's group" << OpenFailed
            << "Permission denied: the port is closed to users. An administrator can open it to a group with a udev "
               "rule.";
}

void tst_PortOpenFailure::windowShowsWhy()
{
    QFETCH(int, language);
    QFETCH(QString, setup);
    QFETCH(QString, message);
    QFETCH(QString, detail);

    Pty pty;
    QVERIFY(!pty.path.isEmpty());
    QString path = pty.path;
    QSerialPort otherProgram;
    QList<int> withoutCapabilities;
    if (setup == QLatin1String("missing")) {
        path = QStringLiteral("/nonexistent/ttyQuellan");
    } else if (setup == QLatin1String("busy")) {
        otherProgram.setPortName(path);
        QVERIFY(otherProgram.open(QIODevice::ReadWrite));
    } else {
        const bool groupAccess = setup == QLatin1String("group access");
        const bool rootGroup = setup == QLatin1String("root's group");
        // The node belongs to its creator (this process), whose own rights on it are none: only its group's
        // count, and only for members.
        if (groupAccess && QFileInfo(path).groupId() == 0)
            QVERIFY(setNodeGroup(path, serialPortGroup()));
        if (rootGroup && !setNodeGroup(path, 0))
            QSKIP("the node cannot be given root's group without root's rights");
        QVERIFY(QFile::setPermissions(path, groupAccess || rootGroup ? QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                                                     : QFileDevice::Permissions()));
        withoutCapabilities << CAP_DAC_OVERRIDE << CAP_DAC_READ_SEARCH;
        if (groupAccess)
            detail = detail.arg(QFileInfo(path).group());
    }
    qputenv("QUELLAN_EXTRA_PORTS", path.toLocal8Bit());
    writeSysIni({{SysIni::LangKey, language}, {SysIni::PortKey, path}});

    auto window = std::make_unique<mainWidget>(nullptr);
    window->show();
    statusWidget *status = window->statusBarWidget();
    QTRY_COMPARE(window->vexlink()->getPortName(), path);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^cannot open ")));
    {
        ThreadCapabilities lowered(withoutCapabilities);
        QTest::mouseClick(window->connectionBarWidget()->pushButtonConnect, Qt::LeftButton);
    }
    QTRY_COMPARE(status->messageText(), message);
    QCOMPARE(status->detailText(), detail);

    // Both lines can be read whole in the window.
    QLabel *detailLabel = nullptr;
    for (QLabel *label : status->findChildren<QLabel *>()) {
        if (label->text() == detail)
            detailLabel = label;
    }
    QVERIFY(detailLabel && detailLabel->isVisible());
    QVERIFY(detailLabel->fontMetrics().horizontalAdvance(detail) <= detailLabel->contentsRect().width());
    QVERIFY(detailLabel->geometry().bottom() < status->height());

    // Disconnected, the message and its reason go.
    QTest::mouseClick(window->connectionBarWidget()->pushButtonConnect, Qt::LeftButton);
    QTRY_VERIFY(status->messageText().trimmed().isEmpty());
    QVERIFY(status->detailText().isEmpty());
    QVERIFY(!detailLabel->isVisible());
    window.reset();
}

QTEST_MAIN(tst_PortOpenFailure)
#include "tst_portopenfailure.moc"
