// The feedback upload against a real FTP server on 127.0.0.1: what lands on the server's disk, the error
// codes, the watchdog, aborting, and the names that reach the server. How names are made and feedback.ini is
// read, without a server: tst_uploadsettings.

#include "BlockingLookup.h"
#include "HelperHooks.h"
#include "FailingWait.h"
#include "FileStamp.h"
#include "FtpClient.h"
#include "FtpServerProcess.h"
#include "FtpSettings.h"
#include "PauseProbe.h"
#include "RvFtpObject.h"
#include "SlowClient.h"
#include "UploadErrorCode.h"

#include <QtTest>

#include <QTcpServer>

#include <curl/curl.h>
#include <sys/stat.h>

namespace {

int threadCount()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QByteArray randomBytes(int n)
{
    QByteArray b(n, Qt::Uninitialized);
    QRandomGenerator rng{quint32(n)};
    for (char &c : b)
        c = char(rng.bounded(256));
    return b;
}

QString uploadsDir(const FtpServerProcess &server, const QString &loginDir = QString())
{
    return server.root() + (loginDir.isEmpty() ? QString() : QLatin1Char('/') + loginDir)
           + QStringLiteral("/Opinara/Quellan_M");
}

// Starts the server with the uploads' parent directories in place and names it in feedback.ini.
bool serveUploads(FtpServerProcess &server, const FtpServerProcess::Options &options = {})
{
    if (!server.start(options) || !QDir().mkpath(uploadsDir(server)))
        return false;
    server.writeSettings();
    return true;
}

QStringList entries(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden, QDir::Name);
}

// A port on which nothing listens.
quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

struct Spies
{
    explicit Spies(RvFtpObject *ftp)
        : errors(ftp, &RvFtpObject::uploadError)
        , finished(ftp, &RvFtpObject::uploadFinished)
    {
    }
    QList<int> codes() const
    {
        QList<int> c;
        for (const auto &args : errors)
            c << int(qvariant_cast<qint8>(args.at(0)));
        return c;
    }
    QSignalSpy errors;
    QSignalSpy finished;
};

// The GUI thread may pause this long at most while an upload starts. The goal is 100 ms; a loaded machine
// and the sanitizer build pause now and then for reasons of their own. A settings file of 10 MB read whole
// held it for seconds, a FIFO for ever.
constexpr qint64 LongestPauseMs = 400;

QStringList capturedMessages;
void captureMessage(QtMsgType, const QMessageLogContext &, const QString &text)
{
    capturedMessages << text;
}

// While it lives, every logging category of the program is on and all output goes to capturedMessages.
class EveryMessage
{
public:
    EveryMessage()
        : previousFilter(QLoggingCategory::installFilter([](QLoggingCategory *c) {
            c->setEnabled(QtDebugMsg, true);
            c->setEnabled(QtInfoMsg, true);
        }))
    {
        capturedMessages.clear();
        previousHandler = qInstallMessageHandler(captureMessage);
    }
    ~EveryMessage()
    {
        qInstallMessageHandler(previousHandler);
        QLoggingCategory::installFilter(previousFilter);
    }

private:
    QLoggingCategory::CategoryFilter previousFilter;
    QtMessageHandler previousHandler = nullptr;
};

struct UploadResult
{
    bool arrived = false; // what the upload was waited for came
    QList<int> codes;     // the error codes it reported
};

// One upload of a short text with feedback.ini as it stands, waited for until `until` (Spies::errors: its
// first error; Spies::finished: its end) comes, within 30 s. Its notices are added to capturedMessages.
UploadResult uploadOnce(QSignalSpy Spies::*until)
{
    RvFtpObject ftp(nullptr);
    Spies spies(&ftp);
    QSignalSpy states(&ftp, &RvFtpObject::noticeStateDisplay);
    ftp.adviceText = QStringLiteral("QQ: 1\r\nx");
    ftp.beginUpload();
    UploadResult result;
    result.arrived = (spies.*until).wait(30000);
    result.codes = spies.codes();
    for (const auto &state : states)
        capturedMessages << state.at(0).toString();
    return result;
}

} // namespace

class tst_FtpUpload : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();


    void fullUpload();
    void textOnlyUpload();
    void failures_data();
    void failures();
    void settingsRefusedBeforeAnythingIsSent_data();
    void settingsRefusedBeforeAnythingIsSent();
    void libcurlFailureSaidInItsOwnWords();
    void progressCountsAsActivity();
    void dataConnectionFollowsAnEarlyPassiveAnswer();
    void oneResultWhateverTheServerAnswersLate_data();
    void oneResultWhateverTheServerAnswersLate();
    void answerWaitingInTheQueueIsNoTimeout();
    void uploadStartedOnSuccessRunsWhole();
    void fileSwappedJustBeforeItIsRead_data();
    void fileSwappedJustBeforeItIsRead();
    void fileChangedBeforeSubmit_data();
    void fileChangedBeforeSubmit();
    void replacedAndDestroyedUploadsStopTheirThread();
    void abortNeverWaitsForANameLookup();
    void hostileExtensionReachesServerHarmless();
    void pathsAreRelativeToLoginDirectory();
    void passwordNeverLogged();
    void proxyPasswordNeverShown_data();
    void proxyPasswordNeverShown();
};

void tst_FtpUpload::cleanup()
{
    const QString settings = QCoreApplication::applicationDirPath() + QStringLiteral("/feedback.ini");
    QFile::remove(settings);
    QDir().rmdir(settings);
}

void tst_FtpUpload::fullUpload()
{
    FtpServerProcess server;
    QVERIFY(serveUploads(server));

    QTemporaryDir local;
    const QByteArray pdf = randomBytes(70000);
    const QByteArray readme = "read me\r\nplease\n";
    const QByteArray png = randomBytes(1234);
    const QStringList files{writeFile(local.filePath(QStringLiteral("a.pdf")), pdf),
                            writeFile(local.filePath(QStringLiteral("README")), readme),
                            writeFile(local.filePath(QStringLiteral("c.png")), png)};

    RvFtpObject ftp(nullptr);
    Spies spies(&ftp);
    const QString text = QString::fromUtf8("Tel: 555\r\nhi\nsecond line \xC3\xA4\xC3\xB6\xC3\xBC \xE4\xB8\xAD\xE6\x96\x87");
    ftp.adviceText = text;
    ftp.uploadList = files;
    for (const QString &f : files)
        ftp.uploadStamps << FileStamp::of(f);
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    ftp.beginUpload();
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);

    QVERIFY(spies.finished.wait(30000));
    QCOMPARE(spies.errors.count(), 0);
    QCOMPARE(spies.finished.count(), 1);

    const QStringList dirs = entries(uploadsDir(server));
    QCOMPARE(dirs.size(), 1);
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^(\\d{14})_1\\d{3}$")).match(dirs.first());
    QVERIFY2(m.hasMatch(), qPrintable(dirs.first()));
    const QDateTime stamp = QDateTime::fromString(m.captured(1), QStringLiteral("yyyyMMddhhmmss"));
    QVERIFY2(stamp >= before.addMSecs(-before.time().msec()) && stamp <= after, qPrintable(m.captured(1)));

    const QString dir = uploadsDir(server) + QLatin1Char('/') + dirs.first();
    QCOMPARE(entries(dir), (QStringList{"1.pdf", "2README", "3.png", "user_advice.txt"}));
    QCOMPARE(readAll(dir + QStringLiteral("/user_advice.txt")), text.toUtf8());
    QCOMPARE(readAll(dir + QStringLiteral("/1.pdf")), pdf);
    QCOMPARE(readAll(dir + QStringLiteral("/2README")), readme);
    QCOMPARE(readAll(dir + QStringLiteral("/3.png")), png);

    // One MKD of the whole relative path, the text in ASCII type first, then the files in binary.
    QVERIFY(server.waitForEvent(QStringLiteral("DISCONNECT")));
    const QString remote = QStringLiteral("Opinara/Quellan_M/") + dirs.first();
    QStringList stores;
    for (const QString &e : server.events()) {
        if (e.startsWith(QLatin1String("STORED")) || e.startsWith(QLatin1String("CMD MKD")))
            stores << e;
    }
    QCOMPARE(stores, (QStringList{"CMD MKD " + remote, "STORED A " + remote + "/user_advice.txt",
                                  "STORED I " + remote + "/1.pdf", "STORED I " + remote + "/2README",
                                  "STORED I " + remote + "/3.png"}));
    QVERIFY(server.events().contains(QStringLiteral("CMD QUIT")));
}

void tst_FtpUpload::textOnlyUpload()
{
    FtpServerProcess server;
    // A password that INI syntax would change reaches the server as written.
    FtpServerProcess::Options options;
    options.password = QStringLiteral(" a,b;c\\d\"e#f=g%41 ");
    QVERIFY(serveUploads(server, options));
    RvFtpObject ftp(nullptr);
    Spies spies(&ftp);
    ftp.adviceText = QStringLiteral("QQ: 1\r\nonly text");
    ftp.beginUpload();
    QVERIFY(spies.finished.wait(30000));
    QCOMPARE(spies.errors.count(), 0);
    const QStringList dirs = entries(uploadsDir(server));
    QCOMPARE(dirs.size(), 1);
    QCOMPARE(entries(uploadsDir(server) + QLatin1Char('/') + dirs.first()), QStringList{"user_advice.txt"});
    // Nothing more arrives later.
    QTest::qWait(300);
    QCOMPARE(spies.finished.count(), 1);
    QCOMPARE(spies.errors.count(), 0);
}

enum class Account { Right, WrongPassword, CarriageReturnInUser, NulInPassword, NoServer, Unreachable };
enum class Prepared { Parents, NoParents, ExistingDirectories };
Q_DECLARE_METATYPE(Account)
Q_DECLARE_METATYPE(Prepared)

void tst_FtpUpload::failures_data()
{
    QTest::addColumn<QString>("perm");
    QTest::addColumn<QString>("stall");
    QTest::addColumn<Account>("account");
    QTest::addColumn<Prepared>("prepared");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("connects");
    // The watchdog's tick once the upload has failed or hangs (before, the users' 500 ms: a timeout after
    // 20 s, so the way there may take as long as the machine needs).
    QTest::addColumn<int>("tickMs");

    QTest::newRow("wrong password") << "elmw" << "" << Account::WrongPassword << Prepared::Parents
                                    << int(UploadErrorCode::Login) << true << 50;
    QTest::newRow("carriage return in user name") << "elmw" << "" << Account::CarriageReturnInUser << Prepared::Parents
                                             << int(UploadErrorCode::Login) << false << 500;
    QTest::newRow("NUL in password") << "elmw" << "" << Account::NulInPassword << Prepared::Parents
                                            << int(UploadErrorCode::Login) << false << 500;
    QTest::newRow("unreachable server") << "elmw" << "" << Account::Unreachable << Prepared::Parents
                                        << int(UploadErrorCode::Connect) << false << 500;
    QTest::newRow("no server set") << "elmw" << "" << Account::NoServer << Prepared::Parents
                                   << int(UploadErrorCode::Connect) << false << 500;
    QTest::newRow("directory already there") << "elmw" << "" << Account::Right << Prepared::ExistingDirectories
                                             << int(UploadErrorCode::Mkdir) << true << 500;
    QTest::newRow("parent directories missing") << "elmw" << "" << Account::Right << Prepared::NoParents
                                                << int(UploadErrorCode::Mkdir) << true << 500;
    QTest::newRow("store refused") << "elm" << "" << Account::Right << Prepared::Parents
                                   << int(UploadErrorCode::Put) << true << 500;
    QTest::newRow("stalled server") << "elmw" << "MKD" << Account::Right << Prepared::Parents
                                    << int(UploadErrorCode::Timeout) << true << 10;
}

void tst_FtpUpload::failures()
{
    QFETCH(QString, perm);
    QFETCH(QString, stall);
    QFETCH(Account, account);
    QFETCH(Prepared, prepared);
    QFETCH(int, code);
    QFETCH(bool, connects);
    QFETCH(int, tickMs);

    FtpServerProcess server;
    FtpServerProcess::Options options;
    options.perm = perm;
    options.stall = stall;
    QVERIFY(server.start(options));
    const QString port = QString::number(server.port());
    switch (account) {
    case Account::Right: server.writeSettings(); break;
    case Account::WrongPassword:
        FtpServerProcess::writeSettings(QStringLiteral("127.0.0.1"), port, server.user(), QStringLiteral("wrong"));
        break;
    case Account::CarriageReturnInUser:
        FtpServerProcess::writeSettings(QStringLiteral("127.0.0.1"), port, server.user() + QStringLiteral("\rMKD x"),
                                        server.password());
        break;
    case Account::NulInPassword:
        FtpServerProcess::writeSettings(QStringLiteral("127.0.0.1"), port, server.user(),
                                        server.password() + QChar(0) + QStringLiteral("MKD x"));
        break;
    case Account::NoServer: FtpServerProcess::writeSettings(QString(), port, server.user(), server.password()); break;
    case Account::Unreachable:
        FtpServerProcess::writeSettings(QStringLiteral("127.0.0.1"), QString::number(closedPort()), server.user(),
                                        server.password());
        break;
    }
    if (prepared != Prepared::NoParents)
        QVERIFY(QDir().mkpath(uploadsDir(server)));

    // The server's refusal of the account reaches the terminal, as a fault of feedback.ini does.
    if (account == Account::WrongPassword)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
            "^login refused by ftp://127\\.0\\.0\\.1:[0-9]+ \\(.*530.*\\): check Ftp/User and Ftp/Password in feedback\\.ini$")));

    RvFtpObject ftp(nullptr);
    Spies spies(&ftp);
    ftp.adviceText = QStringLiteral("Email: a@b\r\ntext");
    if (prepared == Prepared::ExistingDirectories) {
        // Every name this upload can take in this second and the next is taken already.
        const QDateTime now = QDateTime::currentDateTime();
        QDir uploads(server.root());
        for (int s = 0; s <= 1; ++s) {
            const QString prefix = RvFtpObject::remoteDirFor(now.addSecs(s), 0).chopped(4);
            for (int number = 1000; number < 2000; ++number)
                QVERIFY(uploads.mkdir(prefix + QString::number(number)));
        }
    }
    ftp.beginUpload();
    if (prepared == Prepared::ExistingDirectories)
        QVERIFY(QFileInfo(server.root() + QLatin1Char('/') + ftp.remoteDirectory()).isDir());
    if (!stall.isEmpty()) {
        QVERIFY(server.waitForEvent(QStringLiteral("CMD ") + stall));
        QCOMPARE(spies.errors.count(), 0);
        ftp.setWatchdogInterval(tickMs);
    }
    QVERIFY(spies.errors.wait(30000));
    QCOMPARE(spies.codes().value(0), code);
    ftp.setWatchdogInterval(tickMs);

    // A failure is followed by the watchdog's own report once its time is up (seen here where the
    // tick is short); the upload never counts as done.
    if (code != UploadErrorCode::Timeout && tickMs < 500)
        QTRY_COMPARE_WITH_TIMEOUT(spies.codes(), (QList<int>{code, UploadErrorCode::Timeout}), 20000);
    QTest::qWait(100);
    QCOMPARE(spies.finished.count(), 0);
    QCOMPARE(spies.errors.count(), code == UploadErrorCode::Timeout || tickMs == 500 ? 1 : 2);

    // No file reached the server, and neither a failed step nor the watchdog left a connection open.
    for (const QString &e : server.events())
        QVERIFY2(!e.startsWith(QLatin1String("STORED")), qPrintable(e));
    if (prepared == Prepared::ExistingDirectories) {
        QDirIterator files(uploadsDir(server), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        QVERIFY2(!files.hasNext(), "a file was written into an existing directory");
    }
    if (prepared == Prepared::NoParents)
        QVERIFY(entries(server.root()).isEmpty());
    if (!connects)
        QCOMPARE(server.countEvents(QStringLiteral("CMD")), 0);
    else
        QVERIFY(server.waitForEvent(QStringLiteral("DISCONNECT")));
}

enum class Settings {
    LongUser, LongUserInBytes, LongPassword, NoUser, NoPassword,
    FileIsDirectory, FileTooLarge, FileIsFifo, FileIsDevice, FileIsDanglingLink
};
Q_DECLARE_METATYPE(Settings)

void tst_FtpUpload::settingsRefusedBeforeAnythingIsSent_data()
{
    QTest::addColumn<Settings>("settings");
    QTest::addColumn<int>("code");
    // What the warning must say: the key at fault and the limit, or the file and why it is not read.
    QTest::addColumn<QStringList>("named");
    const QString limit = QString::number(FtpSettings::MaxAccountBytes);
    // A key is named with the file it is read from, in full.
    const QString file = FtpSettings::defaultFile();
    const QString user = "(Ftp/User in " + file + ")";
    const QString password = "(Ftp/Password in " + file + ")";
    QTest::newRow("user name longer than libcurl sends") << Settings::LongUser << int(UploadErrorCode::Login)
                                                         << QStringList{user, limit};
    QTest::newRow("user name longer in bytes, not in characters")
        << Settings::LongUserInBytes << int(UploadErrorCode::Login) << QStringList{user, limit};
    QTest::newRow("password longer than libcurl sends") << Settings::LongPassword << int(UploadErrorCode::Login)
                                                        << QStringList{password, limit};
    QTest::newRow("no user name") << Settings::NoUser << int(UploadErrorCode::Login) << QStringList{user};
    QTest::newRow("no password") << Settings::NoPassword << int(UploadErrorCode::Login) << QStringList{password};
    QTest::newRow("settings file is a directory") << Settings::FileIsDirectory << int(UploadErrorCode::Connect)
                                                  << QStringList{file, "a directory"};
    QTest::newRow("settings file one byte over its bound")
        << Settings::FileTooLarge << int(UploadErrorCode::Connect)
        << QStringList{file, "larger than " + QString::number(FtpSettings::MaxFileBytes) + " bytes"};
    QTest::newRow("settings file is a FIFO") << Settings::FileIsFifo << int(UploadErrorCode::Connect)
                                             << QStringList{file, "a FIFO"};
    QTest::newRow("settings file is a link to a device") << Settings::FileIsDevice << int(UploadErrorCode::Connect)
                                                         << QStringList{file, "a device"};
    // Not "no server set": the file the installation meant is missing.
    QTest::newRow("settings file links to a missing file")
        << Settings::FileIsDanglingLink << int(UploadErrorCode::Connect)
        << QStringList{file, "links to " + file + ".gone, which is missing"};
}

// Settings that cannot be used as written are refused with a warning that says why, before anything reaches
// the server: no anonymous or empty login in their place, and never a value in the log. Whatever stands in
// the settings file's place, the window goes on working.
void tst_FtpUpload::settingsRefusedBeforeAnythingIsSent()
{
    QFETCH(Settings, settings);
    QFETCH(int, code);
    QFETCH(QStringList, named);
    FtpServerProcess server;
    QVERIFY(server.start({}));
    QVERIFY(QDir().mkpath(uploadsDir(server)));
    const QByteArray tooLong(FtpSettings::MaxAccountBytes + 1, 'q');
    // Three bytes each in UTF-8: a third of the limit in characters, one byte over it.
    const QByteArray tooLongInBytes = QString((FtpSettings::MaxAccountBytes + 1) / 3, QChar(0x7528)).toUtf8();
    const QByteArray head = "[Ftp]\nServer=127.0.0.1\nPort=" + QByteArray::number(server.port()) + '\n';
    const QByteArray user = "User=" + server.user().toUtf8() + '\n';
    const QByteArray password = "Password=" + server.password().toUtf8() + '\n';
    const QString file = FtpSettings::defaultFile();
    switch (settings) {
    case Settings::LongUser: FtpServerProcess::writeSettingsFile(head + "User=" + tooLong + '\n' + password); break;
    case Settings::LongUserInBytes:
        FtpServerProcess::writeSettingsFile(head + "User=" + tooLongInBytes + '\n' + password);
        break;
    case Settings::LongPassword: FtpServerProcess::writeSettingsFile(head + user + "Password=" + tooLong + '\n'); break;
    case Settings::NoUser: FtpServerProcess::writeSettingsFile(head + password); break;
    case Settings::NoPassword: FtpServerProcess::writeSettingsFile(head + user); break;
    case Settings::FileIsDirectory: QVERIFY(QDir().mkdir(file)); break;
    // A usable account, then comments: read anyway, it would connect.
    case Settings::FileTooLarge:
        FtpServerProcess::writeSettingsFile(FtpServerProcess::padded(head + user + password, FtpSettings::MaxFileBytes + 1));
        break;
    // Opened for reading as a file is, it would wait for a writer for ever.
    case Settings::FileIsFifo: QCOMPARE(mkfifo(QFile::encodeName(file).constData(), 0600), 0); break;
    // /dev/null: read as a file is, it would be an empty file (/dev/zero would fill the memory).
    case Settings::FileIsDevice: QVERIFY(QFile::link(QStringLiteral("/dev/null"), file)); break;
    case Settings::FileIsDanglingLink: QVERIFY(QFile::link(file + QStringLiteral(".gone"), file)); break;
    }

    capturedMessages.clear();
    const QtMessageHandler previousHandler = qInstallMessageHandler(captureMessage);
    RvFtpObject ftp(nullptr);
    Spies spies(&ftp);
    QSignalSpy states(&ftp, &RvFtpObject::noticeStateDisplay);
    ftp.adviceText = QStringLiteral("QQ: 1\r\nx");
    PauseProbe probe;
    ftp.beginUpload();
    const bool failed = spies.errors.wait(30000);
    const qint64 longestPause = probe.longestMs();
    qInstallMessageHandler(previousHandler);
    QVERIFY(failed);
    QCOMPARE(spies.codes().value(0), code);
    QCOMPARE(spies.finished.count(), 0);
    QVERIFY2(longestPause < LongestPauseMs,
             qPrintable(QStringLiteral("the GUI thread was held for %1 ms").arg(longestPause)));

    const QString warnings = capturedMessages.join(QLatin1Char('\n'));
    for (const QString &text : std::as_const(named))
        QVERIFY2(warnings.contains(text), qPrintable(text + QStringLiteral(" not in: ") + warnings.left(2000)));
    for (const auto &s : states)
        capturedMessages << s.at(0).toString();
    const QString values[] = {QString::fromUtf8(tooLong.left(64)), QString::fromUtf8(tooLongInBytes.left(63)),
                              server.password()};
    for (const QString &m : std::as_const(capturedMessages)) {
        for (const QString &value : values)
            QVERIFY2(!m.contains(value), qPrintable(m.left(200)));
    }
    QCOMPARE(server.countEvents(QStringLiteral("CMD")), 0);
}

// A failure of libcurl itself (not of the transfer) is reported in libcurl's words.
void tst_FtpUpload::libcurlFailureSaidInItsOwnWords()
{
    FtpServerProcess server;
    QVERIFY(server.start({}));
    server.writeSettings();
    RvFtpObject ftp(nullptr);
    Spies spies(&ftp);
    QSignalSpy states(&ftp, &RvFtpObject::noticeStateDisplay);
    ftp.adviceText = QStringLiteral("QQ: 1\r\nx");
    FailingWait::armOnce();
    ftp.beginUpload();
    QVERIFY(spies.errors.wait(30000));
    QVERIFY(FailingWait::failed());
    QCOMPARE(spies.codes().value(0), int(UploadErrorCode::Connect));
    QStringList texts;
    for (const auto &s : states)
        texts << s.at(0).toString();
    const QString expected = QStringLiteral("error:libcurl: ") + QString::fromUtf8(curl_multi_strerror(CURLM_UNRECOVERABLE_POLL));
    QVERIFY2(texts.contains(expected), qPrintable(texts.join(QLatin1Char('|'))));
}

void tst_FtpUpload::progressCountsAsActivity()
{
    // A transfer that lasts several watchdog periods but keeps moving is no timeout.
    FtpServerProcess server;
    FtpServerProcess::Options options;
    options.paceBytesPerSecond = 1000000;
    QVERIFY(serveUploads(server, options));
    QTemporaryDir local;
    const QByteArray big = randomBytes(1800 * 1024);
    const QString file = writeFile(local.filePath(QStringLiteral("flight.log")), big);

    RvFtpObject ftp(nullptr);
    const int tickMs = 40; // a timeout after 41 ticks: 1.64 s without activity
    ftp.setWatchdogInterval(tickMs);
    Spies spies(&ftp);
    ftp.adviceText = QStringLiteral("Other: x\r\nbig log");
    ftp.uploadList = QStringList{file};
    QElapsedTimer clock;
    clock.start();
    ftp.beginUpload();
    QVERIFY(spies.finished.wait(60000));
    const qint64 took = clock.elapsed();
    QCOMPARE(spies.codes(), QList<int>());
    QVERIFY2(took > 41 * tickMs, qPrintable(QStringLiteral("the transfer took only %1 ms").arg(took)));
    const QString dir = uploadsDir(server) + QLatin1Char('/') + entries(uploadsDir(server)).value(0);
    QCOMPARE(readAll(dir + QStringLiteral("/1.log")), big);
}

// Each file goes over a data connection of its own, opened after the server's passive-mode answer. On a
// loaded machine that answer is often there before the upload's thread reads it; the data connection must
// then be opened at once, not after some fixed wait. (libcurl 7.88 then names neither a socket nor a timer
// to wait for.)
void tst_FtpUpload::dataConnectionFollowsAnEarlyPassiveAnswer()
{
    constexpr int Files = 6;
    FtpServerProcess server;
    QVERIFY(serveUploads(server));
    QTemporaryDir local;
    RvFtpObject ftp(nullptr);
    Spies spies(&ftp);
    ftp.adviceText = QStringLiteral("QQ: 1\r\nsix files");
    for (int i = 1; i <= Files; ++i)
        ftp.uploadList << writeFile(local.filePath(QStringLiteral("f%1.txt").arg(i)), QByteArray(100, 'x'));

    SlowClient::setEnabled(true);
    QElapsedTimer clock;
    clock.start();
    ftp.beginUpload();
    const bool finished = spies.finished.wait(60000);
    const qint64 took = clock.elapsed();
    const int held = SlowClient::heldCommands();
    SlowClient::setEnabled(false);
    QVERIFY(finished);
    QCOMPARE(spies.codes(), QList<int>());
    QCOMPARE(held, Files + 1);
    // Seven data connections: a second lost on each would take at least 7 s. A loaded machine needs some
    // hundred milliseconds for the whole upload.
    qInfo("the upload took %lld ms", took);
    QVERIFY2(took < (Files + 1) * 1000 / 2, qPrintable(QStringLiteral("the upload took %1 ms").arg(took)));
}

void tst_FtpUpload::oneResultWhateverTheServerAnswersLate_data()
{
    QTest::addColumn<QString>("held");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<int>("finished");
    QTest::addColumn<int>("stored");
    // MKD answered only after the watchdog has given up (25 s where the watchdog waits 20 s): the user
    // was told of a failure, so the upload must not go on and store the feedback behind their back.
    QTest::newRow("MKD answered after the watchdog's report")
        << "MKD" << QList<int>{UploadErrorCode::Timeout} << 0 << 0;
    // QUIT never answered: every store was answered 226, so the feedback has arrived; the watchdog must not
    // call it a failure while the goodbye waits, nor may the user be led to send it twice.
    QTest::newRow("QUIT never answered") << "QUIT" << QList<int>() << 1 << 3;
}

// What the window is told is what the server has, and it is told once, whatever the server answers late.
void tst_FtpUpload::oneResultWhateverTheServerAnswersLate()
{
    QFETCH(QString, held);
    QFETCH(QList<int>, codes);
    QFETCH(int, finished);
    QFETCH(int, stored);
    FtpServerProcess server;
    FtpServerProcess::Options options;
    options.hold = held;
    QVERIFY(serveUploads(server, options));
    QTemporaryDir local;
    const int baseline = threadCount();

    RvFtpObject ftp(nullptr);
    Spies spies(&ftp);
    ftp.adviceText = QStringLiteral("QQ: 1\r\nx");
    ftp.uploadList = QStringList{writeFile(local.filePath(QStringLiteral("a.log")), "a"),
                                 writeFile(local.filePath(QStringLiteral("b.png")), "b")};
    ftp.beginUpload();
    QVERIFY(server.waitForEvent(QStringLiteral("CMD ") + held));
    // From here on a short watchdog: 41 ticks of 10 ms without an answer or a byte moved are a timeout.
    ftp.setWatchdogInterval(10);
    QTRY_VERIFY_WITH_TIMEOUT(spies.errors.count() + spies.finished.count() > 0, 20000);

    // The upload has ended on its own (given up, or its goodbye cut short after its bound) before the server
    // answers at last; the answer finds nobody to carry on.
    QVERIFY(server.waitForEvent(QStringLiteral("DISCONNECT")));
    QTRY_COMPARE_WITH_TIMEOUT(threadCount(), baseline, 5000);
    server.release();
    QVERIFY(server.waitForEvent(QStringLiteral("RELEASED ") + held));
    QCOMPARE(server.countEvents(QStringLiteral("RELEASED ") + held + QStringLiteral(" gone")), 1);
    QCOMPARE(spies.codes(), codes);
    QCOMPARE(spies.finished.count(), finished);
    QCOMPARE(server.countEvents(QStringLiteral("STORED")), stored);
    QCOMPARE(entries(uploadsDir(server)).size(), held == QLatin1String("MKD") ? 0 : 1);
}

// The last store has been answered 226, but the answer still waits in the event queue when the watchdog's
// time is up (the GUI thread was busy): the feedback has arrived, and the watchdog must not drop the answer
// and call the upload a failure.
void tst_FtpUpload::answerWaitingInTheQueueIsNoTimeout()
{
    FtpServerProcess server;
    FtpServerProcess::Options options;
    options.hold = QStringLiteral("STOR");
    QVERIFY(serveUploads(server, options));
    RvFtpObject ftp(nullptr);
    Spies spies(&ftp);
    ftp.adviceText = QStringLiteral("QQ: 1\r\nonly text");
    ftp.beginUpload();
    QVERIFY(server.waitForEvent(QStringLiteral("CMD STOR")));
    auto *client = ftp.findChild<FtpClient *>();
    QVERIFY(client);

    // From here on the GUI thread takes no event: the answer reaches the client's thread and waits.
    server.release();
    QDeadlineTimer deadline(10000);
    while (!client->resultWaiting() && !deadline.hasExpired())
        QThread::msleep(1);
    QVERIFY(client->resultWaiting());
    // Every tick of the watchdog's 20 s comes due before the event loop runs again.
    for (int tick = 0; tick < 100; ++tick)
        QVERIFY(QMetaObject::invokeMethod(&ftp, "timeoutControl"));
    QCOMPARE(spies.errors.count(), 0);

    QVERIFY(spies.finished.wait(10000));
    QCOMPARE(spies.codes(), QList<int>());
    QVERIFY(server.waitForEvent(QStringLiteral("STORED")));
}

// A slot of uploadFinished() that starts the next upload at once: the finished upload's goodbye does not
// reach the new upload's connection, which stores all it has.
void tst_FtpUpload::uploadStartedOnSuccessRunsWhole()
{
    FtpServerProcess server;
    QVERIFY(serveUploads(server));
    QTemporaryDir local;
    const QString file = writeFile(local.filePath(QStringLiteral("a.log")), "a");
    RvFtpObject ftp(nullptr);
    ftp.setWatchdogInterval(50);
    Spies spies(&ftp);
    ftp.adviceText = QStringLiteral("QQ: 1\r\nfirst");
    bool again = true;
    connect(&ftp, &RvFtpObject::uploadFinished, &ftp, [&] {
        if (!std::exchange(again, false))
            return;
        const QString first = ftp.remoteDirectory();
        ftp.adviceText = QStringLiteral("QQ: 1\r\nsecond");
        ftp.uploadList = QStringList{file};
        // Within one second the two directories differ by their random number only: drawn again until it does.
        do
            ftp.beginUpload();
        while (ftp.remoteDirectory() == first);
    });
    ftp.beginUpload();
    QTRY_COMPARE_WITH_TIMEOUT(spies.finished.count() + spies.errors.count(), 2, 20000);
    QCOMPARE(spies.codes(), QList<int>());
    // The server's lines come through a pipe, a moment after its answers.
    QTRY_COMPARE(server.countEvents(QStringLiteral("STORED")), 3);
    QCOMPARE(entries(uploadsDir(server)).size(), 2);
}

void tst_FtpUpload::fileSwappedJustBeforeItIsRead_data()
{
    QTest::addColumn<QString>("swappedFor"); // empty: removed
    QTest::addColumn<QString>("why");
    // Opened as a file is, a FIFO would wait for a writer, and hold whoever opened it for good.
    QTest::newRow("swapped for a FIFO") << "fifo" << "it is a FIFO, not a regular file";
    QTest::newRow("swapped for another file") << "file" << "it has changed since it was added";
    QTest::newRow("removed") << "" << "it is no longer there";
}

// An attachment swapped for a FIFO, or removed, after every look at it, right as its reader opens it: it is
// refused, with its name, at once, and nothing at all is sent.
void tst_FtpUpload::fileSwappedJustBeforeItIsRead()
{
    QFETCH(QString, swappedFor);
    QFETCH(QString, why);
    FtpServerProcess server;
    QVERIFY(serveUploads(server));
    QTemporaryDir local;
    const QString kept = writeFile(local.filePath(QStringLiteral("kept.txt")), "kept");
    const QString file = writeFile(local.filePath(QStringLiteral("flight.log")), QByteArray(100, 'x'));
    const QString replacement = swappedFor.isEmpty() ? QString() : local.filePath(QStringLiteral("replacement"));
    if (swappedFor == QLatin1String("fifo"))
        QCOMPARE(mkfifo(QFile::encodeName(replacement).constData(), 0600), 0);
    else if (swappedFor == QLatin1String("file"))
        writeFile(replacement, QByteArray(50, 'y'));

    RvFtpObject ftp(nullptr); // the watchdog as users have it: a stall would take 20 s
    Spies spies(&ftp);
    QSignalSpy refused(&ftp, &RvFtpObject::fileRefused);
    ftp.adviceText = QStringLiteral("QQ: 1\r\nx");
    ftp.uploadList = QStringList{kept, file};
    ftp.uploadStamps = {FileStamp::of(kept), FileStamp::of(file)};
    HelperHooks::preload();
    HelperHooks::swapOnOpen(file, replacement);
    PauseProbe probe;
    QElapsedTimer clock;
    clock.start();
    ftp.beginUpload();
    const bool failed = spies.errors.wait(15000);
    const qint64 longestPause = probe.longestMs();
    HelperHooks::clear();
    QVERIFY(failed);
    QVERIFY2(clock.elapsed() < 10000, "the file was reported late");
    QCOMPARE(QFileInfo(file).exists(), !swappedFor.isEmpty());
    QVERIFY2(longestPause < LongestPauseMs,
             qPrintable(QStringLiteral("the GUI thread was held for %1 ms").arg(longestPause)));
    QCOMPARE(spies.codes(), QList<int>{UploadErrorCode::Put});
    QCOMPARE(refused.count(), 1);
    QCOMPARE(refused.first().at(0).toString(), file);
    QCOMPARE(refused.first().at(1).toString(), why);
    // The files are read before anything is sent: the server never saw a connection.
    QTest::qWait(200);
    QCOMPARE(server.countEvents(QStringLiteral("CMD")), 0);
    QCOMPARE(spies.finished.count(), 0);
}

void tst_FtpUpload::fileChangedBeforeSubmit_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("grown") << "grow";
    QTest::newRow("rewritten, same size") << "touch";
    QTest::newRow("vanished") << "remove";
    QTest::newRow("replaced by a directory") << "directory";
}

void tst_FtpUpload::fileChangedBeforeSubmit()
{
    QFETCH(QString, change);
    FtpServerProcess server;
    QVERIFY(serveUploads(server));
    QTemporaryDir local;
    const QString kept = writeFile(local.filePath(QStringLiteral("kept.bin")), "kept");
    const QString file = writeFile(local.filePath(QStringLiteral("chosen.bin")), "chosen");
    const QList<FileStamp> stamps{FileStamp::of(kept), FileStamp::of(file)};

    if (change == QLatin1String("grow")) {
        writeFile(file, "chosen and grown");
    } else if (change == QLatin1String("touch")) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    } else if (change == QLatin1String("remove")) {
        QVERIFY(QFile::remove(file));
    } else {
        QVERIFY(QFile::remove(file));
        QVERIFY(QDir().mkdir(file));
    }

    RvFtpObject ftp(nullptr);
    Spies spies(&ftp);
    ftp.adviceText = QStringLiteral("QQ: 1\r\nx");
    ftp.uploadList = QStringList{kept, file};
    ftp.uploadStamps = stamps;
    ftp.beginUpload();
    QVERIFY(spies.errors.wait(10000));
    QCOMPARE(spies.codes(), QList<int>{UploadErrorCode::Put});
    // Nothing at all was sent: the server never saw a connection.
    QTest::qWait(200);
    QCOMPARE(server.countEvents(QStringLiteral("CMD")), 0);
    QVERIFY(entries(uploadsDir(server)).isEmpty());
}

void tst_FtpUpload::replacedAndDestroyedUploadsStopTheirThread()
{
    FtpServerProcess server;
    FtpServerProcess::Options options;
    options.stall = QStringLiteral("MKD");
    QVERIFY(serveUploads(server, options));

    const int baseline = threadCount();
    auto *ftp = new RvFtpObject(nullptr);
    Spies spies(ftp);
    ftp->adviceText = QStringLiteral("QQ: 1\r\nx");
    ftp->beginUpload();
    QVERIFY(server.waitForEvent(QStringLiteral("CMD MKD")));
    QTRY_COMPARE_WITH_TIMEOUT(threadCount(), baseline + 1, 5000);

    // A second submit replaces the hanging upload: its connection closes, its thread ends.
    ftp->beginUpload();
    QVERIFY(server.waitForEvent(QStringLiteral("DISCONNECT")));
    QTRY_COMPARE_WITH_TIMEOUT(server.countEvents(QStringLiteral("CMD MKD")), 2, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(threadCount(), baseline + 1, 5000);

    // Closing the window destroys the upload object: the same, at once.
    QElapsedTimer clock;
    clock.start();
    delete ftp;
    QVERIFY2(clock.elapsed() < 3000, "destroying a running upload took long");
    QTRY_COMPARE_WITH_TIMEOUT(threadCount(), baseline, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(server.countEvents(QStringLiteral("DISCONNECT")), 2, 20000);
    QCOMPARE(spies.errors.count(), 0);
    QCOMPARE(spies.finished.count(), 0);
}

// A second submit, and closing the window, while the server's name is being looked up: neither waits for
// the lookup, which here never ends on its own (a name server that swallows every query).
void tst_FtpUpload::abortNeverWaitsForANameLookup()
{
    FtpServerProcess::writeSettings(QLatin1String(BlockingLookup::Name), QStringLiteral("21"), QStringLiteral("up"),
                                    QStringLiteral("pw"));
    BlockingLookup::Guard lookups;
    const int baseline = threadCount();
    auto *ftp = new RvFtpObject(nullptr);
    Spies spies(ftp);
    ftp->adviceText = QStringLiteral("QQ: 1\r\nx");
    ftp->beginUpload();
    QTRY_COMPARE_WITH_TIMEOUT(BlockingLookup::held(), 1, 10000);

    ftp->beginUpload();
    QVERIFY2(!BlockingLookup::released(), "the second submit waited for the first upload's name lookup");
    QTRY_COMPARE_WITH_TIMEOUT(BlockingLookup::held(), 2, 10000);

    delete ftp;
    QVERIFY2(!BlockingLookup::released(), "closing waited for the name lookup");
    QVERIFY(!lookups.timedOut());
    QCOMPARE(spies.errors.count(), 0);
    QCOMPARE(spies.finished.count(), 0);

    // Only the held lookups are left; once they end, nothing of either upload remains.
    BlockingLookup::release();
    QTRY_COMPARE_WITH_TIMEOUT(BlockingLookup::held(), 0, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(threadCount(), baseline, 5000);
}

void tst_FtpUpload::hostileExtensionReachesServerHarmless()
{
    FtpServerProcess server;
    QVERIFY(serveUploads(server));
    QTemporaryDir local;
    const QString hostile = writeFile(local.filePath(QStringLiteral("x.a\r\nDELE b\x01\\c%41;type=d?#")), "hostile");
    const QString longName = writeFile(local.filePath(QStringLiteral("y.") + QString(100, QLatin1Char('e'))), "long");

    RvFtpObject ftp(nullptr);
    Spies spies(&ftp);
    ftp.adviceText = QStringLiteral("QQ: 1\r\nx");
    ftp.uploadList = QStringList{hostile, longName};
    ftp.beginUpload();
    QVERIFY(spies.finished.wait(30000));
    QCOMPARE(spies.errors.count(), 0);
    const QString dir = uploadsDir(server) + QLatin1Char('/') + entries(uploadsDir(server)).value(0);
    QCOMPARE(entries(dir), (QStringList{"1.a__DELE b__c%41;type=d?#", "2." + QString(31, QLatin1Char('e')),
                                        "user_advice.txt"}));
    QCOMPARE(readAll(dir + QStringLiteral("/1.a__DELE b__c%41;type=d?#")), QByteArray("hostile"));
    for (const QString &e : server.events())
        QVERIFY2(!e.startsWith(QLatin1String("CMD DELE")), qPrintable(e));
}

void tst_FtpUpload::pathsAreRelativeToLoginDirectory()
{
    FtpServerProcess server;
    FtpServerProcess::Options options;
    options.loginDir = QStringLiteral("home");
    QVERIFY(server.start(options));
    QVERIFY(QDir().mkpath(uploadsDir(server, options.loginDir)));
    QVERIFY(QDir().mkpath(uploadsDir(server)));
    server.writeSettings();
    QTemporaryDir local;
    const QString file = writeFile(local.filePath(QStringLiteral("p.jpg")), "jpeg");
    RvFtpObject ftp(nullptr);
    Spies spies(&ftp);
    ftp.adviceText = QStringLiteral("QQ: 1\r\nx");
    ftp.uploadList = QStringList{file};
    ftp.beginUpload();
    QVERIFY(spies.finished.wait(30000));
    QCOMPARE(spies.errors.count(), 0);
    QVERIFY(entries(uploadsDir(server)).isEmpty());
    const QStringList dirs = entries(uploadsDir(server, options.loginDir));
    QCOMPARE(dirs.size(), 1);
    QCOMPARE(entries(uploadsDir(server, options.loginDir) + QLatin1Char('/') + dirs.first()),
             (QStringList{"1.jpg", "user_advice.txt"}));
}

void tst_FtpUpload::passwordNeverLogged()
{
    FtpServerProcess server;
    QVERIFY(server.start({}));
    QVERIFY(QDir().mkpath(uploadsDir(server)));

    const QString wrong = QStringLiteral("not-") + server.password();
    {
        const EveryMessage everything;
        FtpServerProcess::writeSettings(QStringLiteral("127.0.0.1"), QString::number(server.port()), server.user(), wrong);
        const UploadResult refused = uploadOnce(&Spies::errors);
        QVERIFY(refused.arrived);
        QCOMPARE(refused.codes.value(0), int(UploadErrorCode::Login));
        server.writeSettings();
        QVERIFY(uploadOnce(&Spies::finished).arrived);
    }

    QVERIFY2(capturedMessages.join(QLatin1Char('\n')).contains(QStringLiteral("error:")),
             "the failed login was not logged at all");
    for (const QString &m : std::as_const(capturedMessages)) {
        QVERIFY2(!m.contains(server.password()), qPrintable(m));
        QVERIFY2(!m.contains(wrong), qPrintable(m));
    }
}

void tst_FtpUpload::proxyPasswordNeverShown_data()
{
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QByteArray>("proxy"); // "{port}": a port where nothing listens

    QTest::newRow("'#' in the password") << QByteArray("ftp_proxy") << QByteArray("http://al1ce:pa#s3cr3tPW@127.0.0.1:{port}");
    QTest::newRow("a blank in the password") << QByteArray("all_proxy")
                                             << QByteArray("http://al1ce:pa s3cr3tPW@127.0.0.1:{port}");
    QTest::newRow("an ftp proxy") << QByteArray("ftp_proxy") << QByteArray("ftp://al1ce:s3cr3tPW@127.0.0.1:{port}");
    QTest::newRow("the user name read as the host") << QByteArray("FTP_PROXY")
                                                    << QByteArray("http://al1ce:12#s3cr3tPW@127.0.0.1:{port}");
}

// A proxy for FTP whose address holds a user name and a password that libcurl cannot read whole: libcurl's
// words quote the address or take the user name for the host, and neither the notice nor any log line holds
// either of them.
void tst_FtpUpload::proxyPasswordNeverShown()
{
    QFETCH(QByteArray, variable);
    QFETCH(QByteArray, proxy);
    FtpServerProcess server;
    QVERIFY(serveUploads(server));
    qputenv(variable.constData(), proxy.replace("{port}", QByteArray::number(closedPort())));

    UploadResult failed;
    {
        const EveryMessage everything;
        failed = uploadOnce(&Spies::errors);
    }
    qunsetenv(variable.constData());
    QVERIFY(failed.arrived);
    QCOMPARE(failed.codes.value(0), int(UploadErrorCode::Connect));

    QVERIFY2(capturedMessages.join(QLatin1Char('\n')).contains(QStringLiteral("error:")),
             "the failed connection was not shown at all");
    qInfo("%s", qPrintable(capturedMessages.filter(QStringLiteral("error:")).join(QLatin1Char('|'))));
    for (const QString &m : std::as_const(capturedMessages)) {
        QVERIFY2(!m.contains(QLatin1String("s3cr3tPW")), qPrintable(m));
        QVERIFY2(!m.contains(QLatin1String("al1ce")), qPrintable(m));
    }
}

QTEST_GUILESS_MAIN(tst_FtpUpload)
#include "tst_ftpupload.moc"
