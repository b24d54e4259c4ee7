// The firmware dialog's download from a real HTTP server on 127.0.0.1 into "firmware" under the current
// directory: what lands where, the server's size, failures, names from the server that try to leave the
// folder, a download cut off by Refresh or by closing the dialog, a disk that will not flush, and part files
// left behind.

#include "FirmwareDownload.h"
#include "FlashwellDialog.h"
#include "FsyncFault.h"
#include "HttpServerProcess.h"
#include "PauseProbe.h"
#include "SimProcess.h"
#include "UpdateTestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>


using UpdateTest::firmware;
using UpdateTest::readFile;

namespace {

constexpr int WaitMs = 20000;
// The GUI thread may pause this long at most. The goal is 100 ms; a loaded machine and the sanitizer build
// pause now and then for reasons of their own. Removing 20,000 files on the GUI thread stopped it for over a
// second.
constexpr qint64 LongestPauseMs = 400;
const QString Ok = QStringLiteral("Download firmware file OK!");
const QString Failed = QStringLiteral("Download failed!");
const QString SizeWrong = QStringLiteral("Download failed! The file size does not match.");
const QString NameError = QStringLiteral("Download firmware file name error!");

// Every path below `dir`, relative to it.
QStringList tree(const QString &dir)
{
    QStringList found;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(dir).relativeFilePath(it.next());
    found.sort();
    return found;
}

} // namespace

class tst_FirmwareDownload : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void download_data();
    void download();
    void hostileNames_data();
    void hostileNames();
    void earlierFileIsReplacedNotWrittenThrough();
    void folderOrFileInTheWay_data();
    void folderOrFileInTheWay();
    void refreshTakesTheServersNewName();
    void downloadBeyondTheGivenSizeIsStopped();
    void failedWriteSaysWhy();
    void cutDownloadIsNotOffered();
    void cutOffDownloadLeavesNoFile_data();
    void cutOffDownloadLeavesNoFile();
    void flushTheDiskRefuses_data();
    void flushTheDiskRefuses();
    void leftOverPartFilesAreRemoved();
    void manyLeftOverPartFilesDoNotHoldTheWindow();
    void storingDownloadKeepsItsPartFile();

private:
    // A dialog for the device at version 1.00 that knows the firmware `name` of `size` bytes at version 1.10.
    FlashwellDialog *newDialog(const QString &name, qint64 size);
    QPushButton *button(FlashwellDialog *dialog, const char *name);
    // Presses Download and waits for its outcome in the pane.
    QString pressDownload(FlashwellDialog *dialog);

    HttpServerProcess server;
    QTemporaryDir outer;  // holds the current directory of each case, so a write beside it would be seen
    QString work;
    QString startDir;
};

void tst_FirmwareDownload::initTestCase()
{
    startDir = QDir::currentPath();
    QVERIFY(outer.isValid());
    QVERIFY(server.start(QStringLiteral("/QUELLAN_Velk/FirmwareUpdate/slow/"), 16 * 1024));
    UpdateTest::writeUpdateIni(server.baseUrl());
}

void tst_FirmwareDownload::cleanupTestCase()
{
    QDir::setCurrent(startDir);
}

void tst_FirmwareDownload::init()
{
    QDir::setCurrent(outer.path());
    QDir(outer.path()).removeRecursively();
    QDir().mkpath(outer.filePath(QStringLiteral("work")));
    work = outer.filePath(QStringLiteral("work"));
    QVERIFY(QDir::setCurrent(work));
}

void tst_FirmwareDownload::cleanup()
{
    FsyncFault::clear();
}

FlashwellDialog *tst_FirmwareDownload::newDialog(const QString &name, qint64 size)
{
    auto *dialog = new FlashwellDialog;
    dialog->setCurrentVersion(100);
    FirmwareInfo info;
    info.version = 110;
    info.name = name;
    info.size = size;
    dialog->setLatestFirmware(info);
    UpdateTest::logPane(dialog)->clear();
    return dialog;
}

QPushButton *tst_FirmwareDownload::button(FlashwellDialog *dialog, const char *name)
{
    return dialog->findChild<QPushButton *>(QLatin1String(name));
}

QString tst_FirmwareDownload::pressDownload(FlashwellDialog *dialog)
{
    QPushButton *download = button(dialog, "pushButtonDownloadFirmware");
    download->click();
    SimProcess::waitFor([&] { return download->isEnabled(); }, WaitMs);
    // The line that says how it ended; the line with the reason of a failure follows it.
    QStringList lines = UpdateTest::logText(dialog).split(QLatin1Char('\n'));
    if (lines.size() > 1 && lines.constLast().startsWith(QLatin1String("Reason: ")))
        lines.removeLast();
    return lines.constLast();
}

void tst_FirmwareDownload::download_data()
{
    QTest::addColumn<QString>("name");          // as the server's configuration gives it
    QTest::addColumn<QString>("servedAt");      // below the firmware folder; empty: not served
    QTest::addColumn<qint64>("size");           // the size the configuration gives
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QString>("stored");        // below ./firmware; empty: nothing stored
    QTest::addColumn<QString>("requested");     // the path the server saw

    const qint64 length = firmware(300).size();
    const QString dir = QStringLiteral("/QUELLAN_Velk/FirmwareUpdate/");
    QTest::newRow("plain") << "fw.qfwb" << "fw.qfwb" << length << Ok << "fw.qfwb" << dir + "fw.qfwb";
    QTest::newRow("server gives no size") << "fw.qfwb" << "fw.qfwb" << qint64(-1) << Ok << "fw.qfwb" << dir + "fw.qfwb";
    QTest::newRow("size differs") << "fw.qfwb" << "fw.qfwb" << length + 16 << SizeWrong << "" << dir + "fw.qfwb";
    QTest::newRow("not on the server") << "fw.qfwb" << "" << length << Failed << "" << dir + "fw.qfwb";
    QTest::newRow("in a server folder") << "v1/fw.qfwb" << "v1/fw.qfwb" << length << Ok << "fw.qfwb"
                                        << dir + "v1/fw.qfwb";
    QTest::newRow("blank and hash") << "fw #1.qfwb" << "fw #1.qfwb" << length << Ok << "fw #1.qfwb"
                                    << dir + "fw%20%231.qfwb";
}

void tst_FirmwareDownload::download()
{
    QFETCH(QString, name);
    QFETCH(QString, servedAt);
    QFETCH(qint64, size);
    QFETCH(QString, stored);
    QFETCH(QString, requested);
    const QByteArray content = firmware(300);
    server.remove(HttpServerProcess::firmwarePath(QStringLiteral("fw.qfwb")));
    if (!servedAt.isEmpty())
        server.put(HttpServerProcess::firmwarePath(servedAt), content);

    std::unique_ptr<FlashwellDialog> dialog(newDialog(name, size));
    dialog->show();
    QPushButton *download = button(dialog.get(), "pushButtonDownloadFirmware");
    QTEST(pressDownload(dialog.get()), "outcome");
    QVERIFY(server.requests().constLast().startsWith(QStringLiteral("GET ") + requested + QLatin1Char(' ')));
    QVERIFY(dialog->findChild<QProgressBar *>(QStringLiteral("progressBar"))->isHidden());

    if (stored.isEmpty()) {
        QCOMPARE(tree(work), QStringList{QStringLiteral("firmware")});
        QCOMPARE(download->text(), QStringLiteral("DownLoad"));
        return;
    }
    QCOMPARE(tree(work), (QStringList{QStringLiteral("firmware"), QStringLiteral("firmware/") + stored}));
    QCOMPARE(readFile(QStringLiteral("firmware/") + stored), content);
    QCOMPARE(download->text(), QStringLiteral("Start Upgrade"));
}

void tst_FirmwareDownload::hostileNames_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"../evil.qfwb", "../../evil.qfwb", "v1/../../evil.qfwb", "/tmp/evil.qfwb", "..\\evil.qfwb",
                             "C:evil.qfwb", "firmware/../../evil.qfwb", ".", "..", "v1/", "", "evil\n.qfwb",
                             "nul"})
        QTest::addRow("%s", QByteArray(name).toPercentEncoding().constData()) << QString::fromLatin1(name);
}

// A name from the server never makes the dialog write outside "firmware", nor ask the server for a file
// outside its firmware folder.
void tst_FirmwareDownload::hostileNames()
{
    QFETCH(QString, name);
    server.put(QStringLiteral("evil.qfwb"), firmware(16));
    server.put(HttpServerProcess::firmwarePath(QStringLiteral("evil.qfwb")), firmware(16));
    const QStringList outside = tree(outer.path());
    const int requests = int(server.requests().size());

    std::unique_ptr<FlashwellDialog> dialog(newDialog(name, -1));
    button(dialog.get(), "pushButtonDownloadFirmware")->click();
    QCOMPARE(UpdateTest::logText(dialog.get()),
             NameError + QStringLiteral("\nReason: refused firmware name from the server: ") + name);
    QTest::qWait(100);
    QCOMPARE(server.requests().size(), requests);
    QCOMPARE(tree(outer.path()), outside);
    QCOMPARE(button(dialog.get(), "pushButtonDownloadFirmware")->text(), QStringLiteral("DownLoad"));
    QVERIFY(button(dialog.get(), "pushButtonDownloadFirmware")->isEnabled());
}

void tst_FirmwareDownload::earlierFileIsReplacedNotWrittenThrough()
{
    const QString victim = outer.filePath(QStringLiteral("victim.bin"));
    {
        QFile f(victim);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    QVERIFY(QDir().mkdir(QStringLiteral("firmware")));
    QVERIFY(QFile::link(victim, QStringLiteral("firmware/fw.qfwb")));
    const QByteArray content = firmware(64);
    server.put(HttpServerProcess::firmwarePath(QStringLiteral("fw.qfwb")), content);

    std::unique_ptr<FlashwellDialog> dialog(newDialog(QStringLiteral("fw.qfwb"), content.size()));
    QCOMPARE(pressDownload(dialog.get()), Ok);
    QVERIFY(!QFileInfo(QStringLiteral("firmware/fw.qfwb")).isSymLink());
    QCOMPARE(readFile(QStringLiteral("firmware/fw.qfwb")), content);
    QCOMPARE(readFile(victim), QByteArray("keep me"));
}

void tst_FirmwareDownload::folderOrFileInTheWay_data()
{
    QTest::addColumn<QString>("directory");  // made before the download
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("a file named firmware") << "" << "firmware" << "Do not exsit right file folder!";
    QTest::newRow("a folder named like the firmware") << "firmware/fw.qfwb" << "" << "Firmware file open failed!";
}

void tst_FirmwareDownload::folderOrFileInTheWay()
{
    QFETCH(QString, directory);
    QFETCH(QString, file);
    if (!directory.isEmpty())
        QVERIFY(QDir().mkpath(directory));
    if (!file.isEmpty()) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    server.put(HttpServerProcess::firmwarePath(QStringLiteral("fw.qfwb")), firmware(16));
    const int requests = int(server.requests().size());
    std::unique_ptr<FlashwellDialog> dialog(newDialog(QStringLiteral("fw.qfwb"), -1));
    button(dialog.get(), "pushButtonDownloadFirmware")->click();
    const QStringList lines = UpdateTest::logText(dialog.get()).split(QLatin1Char('\n'));
    QTEST(lines.constFirst(), "outcome");
    QVERIFY2(lines.size() == 2 && lines.constLast().contains(QDir::current().absoluteFilePath(QStringLiteral("firmware"))),
             qPrintable(lines.join(QLatin1Char('|'))));
    QTest::qWait(100);
    QCOMPARE(server.requests().size(), requests);
    QCOMPARE(button(dialog.get(), "pushButtonDownloadFirmware")->text(), QStringLiteral("DownLoad"));
}

void tst_FirmwareDownload::refreshTakesTheServersNewName()
{
    const QByteArray content = firmware(128);
    server.put(HttpServerProcess::configPath(),
               QStringLiteral("<c name=\"quellan-m\" version=\"120\"><files><f name=\"new.qfwb\" size=\"%1\"/></files></c>")
                   .arg(content.size())
                   .toUtf8());
    server.put(HttpServerProcess::firmwarePath(QStringLiteral("new.qfwb")), content);
    std::unique_ptr<FlashwellDialog> dialog(newDialog(QStringLiteral("old.qfwb"), 5));
    QPushButton *download = button(dialog.get(), "pushButtonDownloadFirmware");
    button(dialog.get(), "pushButtonRefresh")->click();
    QVERIFY(SimProcess::waitFor([&] { return UpdateTest::logText(dialog.get()).startsWith(
                                              QStringLiteral("The latest firmware version: 1.2")); }, WaitMs));
    QVERIFY(download->isEnabled());
    QCOMPARE(pressDownload(dialog.get()), Ok);
    QCOMPARE(readFile(QStringLiteral("firmware/new.qfwb")), content);
}

// The server sends more than the size its configuration gives: the download stops there, and nothing is
// kept.
void tst_FirmwareDownload::downloadBeyondTheGivenSizeIsStopped()
{
    const QByteArray content = firmware(96 * 1024);
    server.put(HttpServerProcess::firmwarePath(QStringLiteral("slow/big.qfwb")), content);
    std::unique_ptr<FlashwellDialog> dialog(newDialog(QStringLiteral("slow/big.qfwb"), 1000));
    QCOMPARE(pressDownload(dialog.get()), SizeWrong);
    QVERIFY(server.waitForAborted(QStringLiteral("/") + HttpServerProcess::firmwarePath(QStringLiteral("slow/big.qfwb"))));
    QCOMPARE(tree(work), QStringList{QStringLiteral("firmware")});
    QCOMPARE(button(dialog.get(), "pushButtonDownloadFirmware")->text(), QStringLiteral("DownLoad"));
}

// The disk takes no more (here a limit on the size of the program's files, which fails a write as a full disk
// does): the download fails, the dialog says why in the system's words, and nothing is kept.
void tst_FirmwareDownload::failedWriteSaysWhy()
{
    const QByteArray content = firmware(64 * 1024);
    server.put(HttpServerProcess::firmwarePath(QStringLiteral("fw.qfwb")), content);
    std::unique_ptr<FlashwellDialog> dialog(newDialog(QStringLiteral("fw.qfwb"), content.size()));
    rlimit before{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    small.rlim_cur = 16 * 1024;
    // A write beyond the limit then fails with EFBIG, instead of ending the process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString outcome = pressDownload(dialog.get());
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    QCOMPARE(outcome, Failed);
    const QString reason = UpdateTest::logText(dialog.get()).split(QLatin1Char('\n')).constLast();
    QVERIFY2(reason.startsWith(QLatin1String("Reason: cannot write ")) && reason.endsWith(QLatin1String("fw.qfwb: File too large")),
             qPrintable(reason));
    QCOMPARE(tree(work), QStringList{QStringLiteral("firmware")});
    QCOMPARE(button(dialog.get(), "pushButtonDownloadFirmware")->text(), QStringLiteral("DownLoad"));
}

// A configuration without a size, and a server that gives no length and ends the connection after a quarter
// of the file: the dialog says the download failed and why, and offers nothing to flash.
void tst_FirmwareDownload::cutDownloadIsNotOffered()
{
    const QString path = HttpServerProcess::firmwarePath(QStringLiteral("fw.qfwb"));
    server.put(path, firmware(65536));
    server.behave(path, R"({"no_length": true, "send_only": 16388})");
    std::unique_ptr<FlashwellDialog> dialog(newDialog(QStringLiteral("fw.qfwb"), -1));
    QCOMPARE(pressDownload(dialog.get()), Failed);
    server.behave(path, QByteArray());
    QVERIFY(UpdateTest::logText(dialog.get()).endsWith(QLatin1String(
        "\nReason: the server gave no length and the connection ended after 16388 bytes: the answer may be cut off")));
    QCOMPARE(button(dialog.get(), "pushButtonDownloadFirmware")->text(), QStringLiteral("DownLoad"));
    QCOMPARE(tree(work), QStringList{QStringLiteral("firmware")});
}

void tst_FirmwareDownload::cutOffDownloadLeavesNoFile_data()
{
    QTest::addColumn<QString>("by");  // "refresh", "refresh, no configuration" or "close"
    QTest::newRow("Refresh") << "refresh";
    // The check fails, but the download is over: Download works again.
    QTest::newRow("Refresh, no configuration on the server") << "refresh, no configuration";
    QTest::newRow("dialog closed") << "close";
}

void tst_FirmwareDownload::cutOffDownloadLeavesNoFile()
{
    QFETCH(QString, by);
    const bool byRefresh = by.startsWith(QLatin1String("refresh"));
    const QByteArray content = firmware(96 * 1024);
    server.put(HttpServerProcess::firmwarePath(QStringLiteral("slow/fw.qfwb")), content);
    if (by.endsWith(QLatin1String("no configuration")))
        server.remove(HttpServerProcess::configPath());
    else
        server.put(HttpServerProcess::configPath(), QByteArray("<c name=\"quellan-m\" version=\"100\"/>"));
    std::unique_ptr<FlashwellDialog> dialog(newDialog(QStringLiteral("slow/fw.qfwb"), content.size()));
    dialog->show();
    auto *bar = dialog->findChild<QProgressBar *>(QStringLiteral("progressBar"));
    button(dialog.get(), "pushButtonDownloadFirmware")->click();
    QVERIFY(bar->isVisible());
    QVERIFY(SimProcess::waitFor([&] { return bar->value() > 0; }, WaitMs));
    // The bytes go to a file of their own, which gets the firmware's name only when it is complete.
    QVERIFY(!QFile::exists(QStringLiteral("firmware/fw.qfwb")));
    QVERIFY(bar->value() < bar->maximum());

    if (byRefresh) {
        button(dialog.get(), "pushButtonRefresh")->click();
        QVERIFY(bar->isHidden());
        const QString pane = by.endsWith(QLatin1String("no configuration"))
            ? QStringLiteral("Server error: Can Not Check Update Information!\nReason: the server answered with status 404")
            : QStringLiteral("No updates available!");
        QVERIFY(SimProcess::waitFor([&] { return UpdateTest::logText(dialog.get()) == pane; }, WaitMs));
        QCOMPARE(button(dialog.get(), "pushButtonDownloadFirmware")->text(), QStringLiteral("Download"));
        QVERIFY(button(dialog.get(), "pushButtonDownloadFirmware")->isEnabled());
    } else {
        dialog->accept();
        dialog.reset();
    }
    QTest::qWait(100);
    QCOMPARE(tree(work), QStringList{QStringLiteral("firmware")});
}


void tst_FirmwareDownload::flushTheDiskRefuses_data()
{
    QTest::addColumn<bool>("folder");    // the folder's flush fails, else the part file's
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("stored");    // the new file stands under the name
    QTest::addColumn<QString>("warning"); // logged; empty: none about flushing

    // Some shared folders and FUSE mounts refuse fsync on a folder: the file is in place all the same.
    QTest::newRow("folder flush refused (EINVAL)") << true << EINVAL << true << "";
    QTest::newRow("folder flush not supported (ENOTSUP)") << true << ENOTSUP << true << "";
    QTest::newRow("folder flush fails (EIO)")
        << true << EIO << true
        << "^the folder .*/firmware was not flushed to the disk after .*/firmware/fw.qfwb was stored in it: Input/output error$";
    // Before the rename: the download fails, and the earlier file stays.
    QTest::newRow("file flush fails (EIO)") << false << EIO << false << "";
}

// Once the file has taken its name, the download has succeeded: a folder that will not be flushed after it
// is no failed download. A flush that fails before it is, and leaves the earlier file under the name.
void tst_FirmwareDownload::flushTheDiskRefuses()
{
    QFETCH(bool, folder);
    QFETCH(int, error);
    QFETCH(bool, stored);
    QFETCH(QString, warning);
    const QByteArray content = firmware(64);
    server.put(HttpServerProcess::firmwarePath(QStringLiteral("fw.qfwb")), content);
    QVERIFY(QDir().mkdir(QStringLiteral("firmware")));
    {
        QFile earlier(QStringLiteral("firmware/fw.qfwb"));
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    if (folder)
        FsyncFault::failFolders(error);
    else
        FsyncFault::failPartFiles(error);
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    else
        QTest::failOnWarning(QRegularExpression(QStringLiteral("flushed")));

    std::unique_ptr<FlashwellDialog> dialog(newDialog(QStringLiteral("fw.qfwb"), content.size()));
    const QString outcome = pressDownload(dialog.get());
    QVERIFY2(FsyncFault::hits() > 0, "no flush failed");
    QCOMPARE(tree(work), (QStringList{QStringLiteral("firmware"), QStringLiteral("firmware/fw.qfwb")}));
    if (stored) {
        QCOMPARE(outcome, Ok);
        QCOMPARE(readFile(QStringLiteral("firmware/fw.qfwb")), content);
        QCOMPARE(button(dialog.get(), "pushButtonDownloadFirmware")->text(), QStringLiteral("Start Upgrade"));
    } else {
        QCOMPARE(outcome, Failed);
        QCOMPARE(UpdateTest::logText(dialog.get()).split(QLatin1Char('\n')).constLast(),
                 QStringLiteral("Reason: cannot store %1: Input/output error")
                     .arg(QDir::current().absoluteFilePath(QStringLiteral("firmware/fw.qfwb"))));
        QCOMPARE(readFile(QStringLiteral("firmware/fw.qfwb")), QByteArray("earlier"));
        QCOMPARE(button(dialog.get(), "pushButtonDownloadFirmware")->text(), QStringLiteral("DownLoad"));
    }
}

// A download ended by a crash or a signal while it was stored leaves its part file, on which no lock is held
// any more: the next download of that firmware into the folder removes it. Everything else stays: a part
// file a running download holds (its lock), and whatever is not a regular file named as a download of that
// firmware names its part files (another firmware's, a user's "notes.backup.part", a name with more after
// it, a line break included).
void tst_FirmwareDownload::leftOverPartFilesAreRemoved()
{
    const QString victim = outer.filePath(QStringLiteral("victim.bin"));
    const auto write = [](const QString &path, const QByteArray &data) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
    };
    QVERIFY(write(victim, "keep me"));
    QVERIFY(QDir().mkdir(QStringLiteral("firmware")));
    const QStringList leftOver{QStringLiteral("fw.qfwb.AbCdEf.part"), QStringLiteral("fw.qfwb.QwErTy.part")};
    for (const QString &name : leftOver)
        QVERIFY(write(QStringLiteral("firmware/") + name, "left over"));
    const QStringList kept{QStringLiteral("fw.qfwb.ZxCvBn.part"), QStringLiteral("fw.qfwb.PoIuYt.part"),
                           QStringLiteral("fw.qfwb.LkJhGf.part"), QStringLiteral("fw.qfwb.MnBvCx.part"),
                           QStringLiteral("notes.part"), QStringLiteral("fw.qfwb.part"),
                           QStringLiteral("fw.qfwb.AbC1Ef.part"), QStringLiteral("fw.qfwb.AbCdEf.part.bak"),
                           QStringLiteral("old.qfwb.QwErTy.part"), QStringLiteral("notes.backup.part"),
                           QStringLiteral("fw.qfwb.AbCdEf.part\n"), QStringLiteral("xfw.qfwb.AbCdEf.part"),
                           QStringLiteral("fw-qfwb.AbCdEf.part")};
    // Held as a running download holds its part file.
    QVERIFY(write(QStringLiteral("firmware/fw.qfwb.ZxCvBn.part"), "running"));
    const int running = ::open("firmware/fw.qfwb.ZxCvBn.part", O_RDONLY | O_CLOEXEC);
    QVERIFY(running >= 0);
    QCOMPARE(::flock(running, LOCK_EX | LOCK_NB), 0);
    QVERIFY(QFile::link(victim, QStringLiteral("firmware/fw.qfwb.PoIuYt.part")));
    QVERIFY(QDir().mkdir(QStringLiteral("firmware/fw.qfwb.LkJhGf.part")));
    QCOMPARE(::mkfifo("firmware/fw.qfwb.MnBvCx.part", 0600), 0);
    for (const QString &name : kept.mid(4))
        QVERIFY(write(QStringLiteral("firmware/") + name, "not a part file"));
    const QByteArray content = firmware(64);
    server.put(HttpServerProcess::firmwarePath(QStringLiteral("fw.qfwb")), content);

    std::unique_ptr<FlashwellDialog> dialog(newDialog(QStringLiteral("fw.qfwb"), content.size()));
    const QString outcome = pressDownload(dialog.get());
    QCOMPARE(outcome, Ok);
    // The left-overs go on a worker thread, which need not have finished with the download.
    QStringList expected = kept + QStringList{QStringLiteral("fw.qfwb")};
    expected.sort();
    const auto entries = [] {
        QStringList names = QDir(QStringLiteral("firmware")).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                                       | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    };
    QVERIFY2(SimProcess::waitFor([&] { return entries() == expected; }, WaitMs), qPrintable(entries().join(QLatin1Char(' '))));
    ::close(running);
    QCOMPARE(readFile(QStringLiteral("firmware/fw.qfwb")), content);
    QCOMPARE(readFile(QStringLiteral("firmware/fw.qfwb.ZxCvBn.part")), QByteArray("running"));
    QCOMPARE(readFile(victim), QByteArray("keep me"));
}

// Very many part files left over do not hold the window at Download: they go on a worker thread, all of them.
void tst_FirmwareDownload::manyLeftOverPartFilesDoNotHoldTheWindow()
{
    QVERIFY(QDir().mkdir(QStringLiteral("firmware")));
    constexpr int LeftOver = 20000;
    for (int i = 0; i < LeftOver; ++i) {
        QByteArray name = "firmware/fw.qfwb.AAAAAA.part";
        for (int at = 0, n = i; at < 6; ++at, n /= 26)
            name[17 + at] = char('a' + n % 26);
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        QVERIFY2(fd >= 0, name.constData());
        ::close(fd);
    }
    const QByteArray content = firmware(64);
    server.put(HttpServerProcess::firmwarePath(QStringLiteral("fw.qfwb")), content);
    std::unique_ptr<FlashwellDialog> dialog(newDialog(QStringLiteral("fw.qfwb"), content.size()));
    PauseProbe probe;
    QCOMPARE(pressDownload(dialog.get()), Ok);
    const qint64 longestPause = probe.longestMs();
    QVERIFY2(SimProcess::waitFor([] { return QDir(QStringLiteral("firmware")).entryList(QDir::Files).size() == 1; }, WaitMs),
             "the left-over part files were not removed");
    qInfo("longest pause of the GUI thread %lld ms", longestPause);
    QVERIFY2(longestPause <= LongestPauseMs, qPrintable(QStringLiteral("%1 ms").arg(longestPause)));
}

// Two downloads into one folder: the one that starts while the other is being stored (its part file has its
// name, and its flush waits) leaves that part file alone, and both end with their files in place.
void tst_FirmwareDownload::storingDownloadKeepsItsPartFile()
{
    const QByteArray first = firmware(64);
    const QByteArray second = firmware(128);
    server.put(HttpServerProcess::firmwarePath(QStringLiteral("fw.qfwb")), first);
    server.put(HttpServerProcess::firmwarePath(QStringLiteral("other.qfwb")), second);
    FsyncFault::holdPartFiles(QStringLiteral("fw.qfwb."));

    FirmwareDownload storing;
    QSignalSpy stored(&storing, &FirmwareDownload::finished);
    QVERIFY(storing.start(QStringLiteral("fw.qfwb"), first.size()));
    const auto partFiles = [] {
        return QDir(QStringLiteral("firmware")).entryList({QStringLiteral("fw.qfwb.*.part")}, QDir::Files | QDir::Hidden);
    };
    QVERIFY(SimProcess::waitFor([&] { return FsyncFault::hits() > 0; }, WaitMs));
    const QStringList held = partFiles();
    QCOMPARE(held.size(), 1);

    FirmwareDownload next;
    QSignalSpy nextDone(&next, &FirmwareDownload::finished);
    QVERIFY(next.start(QStringLiteral("other.qfwb"), second.size()));
    QVERIFY(nextDone.wait(WaitMs));
    QCOMPARE(next.outcome(), FirmwareDownload::Outcome::Ok);
    QCOMPARE(partFiles(), held);
    QVERIFY(storing.isRunning());

    FsyncFault::clear();
    QVERIFY(stored.wait(WaitMs));
    QCOMPARE(storing.outcome(), FirmwareDownload::Outcome::Ok);
    QCOMPARE(tree(work), (QStringList{QStringLiteral("firmware"), QStringLiteral("firmware/fw.qfwb"),
                                      QStringLiteral("firmware/other.qfwb")}));
    QCOMPARE(readFile(QStringLiteral("firmware/fw.qfwb")), first);
    QCOMPARE(readFile(QStringLiteral("firmware/other.qfwb")), second);
}

QTEST_MAIN(tst_FirmwareDownload)
#include "tst_firmwaredownload.moc"
