// Port names under both systems' rules, and the extra ports of QUELLAN_EXTRA_PORTS.

#include "PortNames.h"

#include <QtTest>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using PortNames::Rule;

// Checks PortNames in four areas: which names each rule accepts and the device path they become,
// COM numbers, the colon-separated environment list, and which device nodes count as serial ports.
// QtTest runs the private slots in order of declaration and feeds names() one row at a time from
// names_data(). The device checks use real nodes, a pseudo-terminal pair and, in the last test, a
// temporary tree passed in place of the system's own.
class tst_PortNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void names_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("device");
        const int W = int(Rule::Windows), P = int(Rule::Posix);
        QTest::newRow("win COM9") << W << "COM9" << true << "COM9";
        QTest::newRow("win COM10") << W << "COM10" << true << "\\\\.\\COM10";
        QTest::newRow("win COM255") << W << "COM255" << true << "\\\\.\\COM255";
        QTest::newRow("win lower case") << W << "com3" << false << "";
        QTest::newRow("win empty") << W << "" << false << "";
        // Acceptance does not depend on a valid number: the same name yields 0 in comNumbers().
        QTest::newRow("win COMx is a port, number 0") << W << "COMx" << true << "COMx";
        QTest::newRow("posix listed name") << P << "ttyUSB0" << true << "/dev/ttyUSB0";
        QTest::newRow("posix pty path") << P << "/dev/pts/7" << true << "/dev/pts/7";
        QTest::newRow("posix link path") << P << "/tmp/quellan-sim" << true << "/tmp/quellan-sim";
        QTest::newRow("posix empty") << P << "" << false << "";
        QTest::newRow("posix relative path") << P << "dev/ttyS0" << false << "";
        QTest::newRow("posix parent step") << P << "../etc/passwd" << false << "";
        QTest::newRow("posix parent in path") << P << "/dev/../tmp/x" << false << "";
        QTest::newRow("posix dot-dot") << P << ".." << false << "";
        QTest::newRow("posix COM name is a device name") << P << "COM3" << true << "/dev/COM3";
    }
    void names()
    {
        QFETCH(int, rule);
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QFETCH(QString, device);
        QCOMPARE(PortNames::isPortName(name, Rule(rule)), accepted);
        // Rejected rows carry an empty device only to fill the column; deviceName() is not called
        // for them.
        if (accepted)
            QCOMPARE(PortNames::deviceName(name, Rule(rule)), device);
    }

    void comNumbers()
    {
        QCOMPARE(int(PortNames::comNumber(QStringLiteral("COM3"))), 3);
        QCOMPARE(int(PortNames::comNumber(QStringLiteral("COM10"))), 10);
        QCOMPARE(int(PortNames::comNumber(QStringLiteral("COMx"))), 0);
        // The number is cut to its low eight bits, so COM300 gives 44.
        QCOMPARE(int(PortNames::comNumber(QStringLiteral("COM300"))), 300 & 0xFF);
    }

    void extraPortsTakeAbsolutePathsOnly()
    {
        // Of the six entries, the empty one, the relative one, the repeated /tmp/a and the path
        // with a parent step are dropped; the other two keep their order.
        qputenv("QUELLAN_EXTRA_PORTS", "/tmp/a::relative:/dev/pts/3:/tmp/a:/x/../y");
        QCOMPARE(PortNames::extraPorts(), (QStringList{"/tmp/a", "/dev/pts/3"}));
        qunsetenv("QUELLAN_EXTRA_PORTS");
        QVERIFY(PortNames::extraPorts().isEmpty());
    }

    void onlyTerminalDevicesAreOpened()
    {
        QTemporaryFile file;
        QVERIFY(file.open());
        QVERIFY(!PortNames::isSerialDevice(file.fileName()));
        QVERIFY(!PortNames::isSerialDevice(QStringLiteral("/nonexistent/port")));
        QVERIFY(!PortNames::isSerialDevice(QDir::tempPath()));
        // A character device, unlike the file and directory above, so being one is not enough.
        QVERIFY(!PortNames::isSerialDevice(QStringLiteral("/dev/null")));
        QVERIFY(!PortNames::isSerialDevice(QStringLiteral("/dev/ptmx")));
        QVERIFY(!PortNames::isSerialDevice(QStringLiteral("/dev/tty")));
        // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test
        // process. The master stays open during the check because the slave node exists only as
        // long as it does.
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
        QVERIFY(master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0);
        QVERIFY(PortNames::isSerialDevice(QString::fromLocal8Bit(::ptsname(master))));
        ::close(master);
    }

    // Any other character device is a port only when the system files it under the tty class; the
    // controlling terminal and the console never are. A device tree of the test's own shows the rule on
    // /dev/null and /dev/tty, whatever devices this machine has.
    void ttyClassDecidesForOtherDevices()
    {
        QTemporaryDir sysfs;
        QVERIFY(sysfs.isValid());
        QDir root(sysfs.path());
        QVERIFY(root.mkpath(QStringLiteral("class/tty")) && root.mkpath(QStringLiteral("class/mem")));
        // Files the device `path` under `deviceClass`, as /sys/dev/char/<major>:<minor>/subsystem does.
        const auto file = [&](const char *path, const char *deviceClass) {
            struct stat st;
            if (::stat(path, &st) != 0)
                return false;
            // st_rdev is the number of the device the node stands for, not of the file system
            // holding it; /dev/null on Linux gives dev/char/1:3.
            const QString entry = QStringLiteral("dev/char/%1:%2").arg(major(st.st_rdev)).arg(minor(st.st_rdev));
            const QString subsystem = sysfs.filePath(entry + QStringLiteral("/subsystem"));
            // QFile::link() fails if the link name exists, so an earlier filing must go first;
            // this lets /dev/null move from mem to tty below.
            QFile::remove(subsystem);
            return root.mkpath(entry) && QFile::link(sysfs.filePath(QLatin1String(deviceClass)), subsystem);
        };
        const QString null = QStringLiteral("/dev/null");

        // Must come before the first call of file(), while the tree has no entry for the device.
        QVERIFY(!PortNames::isSerialDevice(null, sysfs.path()));  // not filed at all
        QVERIFY(file("/dev/null", "class/mem"));
        QVERIFY(!PortNames::isSerialDevice(null, sysfs.path()));
        QVERIFY(file("/dev/null", "class/tty"));
        QVERIFY(PortNames::isSerialDevice(null, sysfs.path()));
        QVERIFY(!PortNames::isSerialDevice(null));  // the system's own tree files it elsewhere, or not at all
        QVERIFY(file("/dev/tty", "class/tty"));
        // Refused although filed under tty, so the exclusion of the controlling terminal outranks
        // the class.
        QVERIFY(!PortNames::isSerialDevice(QStringLiteral("/dev/tty"), sysfs.path()));
    }
};

QTEST_GUILESS_MAIN(tst_PortNames)
#include "tst_portnames.moc"
