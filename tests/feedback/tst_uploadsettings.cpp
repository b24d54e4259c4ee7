// What an upload is named and how its settings are read, without a server: the remote directory and the
// extensions files are stored under, the timestamp's translated pattern, and feedback.ini as written.

#include "FtpServerProcess.h"
#include "FtpSettings.h"
#include "RvFtpObject.h"
#include "UploadErrorCode.h"

#include <QtTest>

#include <QTranslator>

namespace {

// Gives the timestamp pattern a translation of the test's choice.
class PatternTranslator : public QTranslator
{
public:
    QString pattern;
    // Answers for one context and source pair only. Anywhere else the null QString tells Qt that
    // there is no translation, so the source text is used.
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (qstrcmp(context, "RvFtpObject") == 0 && qstrcmp(source, "yyyyMMddhhmmss") == 0)
            return pattern;
        return QString();
    }
    // Nothing is loaded from a translation file, so the base class would call this translator
    // empty, and installTranslator() returns false for an empty one.
    bool isEmpty() const override { return false; }
};

} // namespace

// Qt Test runs the private slots in the order declared, once per row where a _data slot exists.
// The tests share one settings file on disk, so each must write what it reads.
class tst_UploadSettings : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void remoteExtension_data();
    void remoteExtension();
    void remoteDirectoryName();
    void translatedTimestampPattern_data();
    void translatedTimestampPattern();
    void directoryNumbersDifferPerRun();
    void settingsFile();
    void accountAsWritten_data();
    void accountAsWritten();
};

// Qt Test calls this after each test function and each data row, also after a failed one, so no
// settings file is left for the next. Tests that wrote none are fine: remove() then just returns
// false.
void tst_UploadSettings::cleanup()
{
    QFile::remove(FtpSettings::defaultFile());
}

void tst_UploadSettings::remoteExtension_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("extension");
    QTest::newRow("photo.JPG") << "/home/pilot/photo.JPG" << ".JPG";
    QTest::newRow("notes.tar.gz") << "/home/pilot/notes.tar.gz" << ".gz";
    // Without a dot the whole file name is the result. The next row shows that a dot in a
    // directory name does not count.
    QTest::newRow("README") << "/home/pilot/README" << "README";
    QTest::newRow("dot only in directory") << "/home/pilot/logs.d/README" << "README";
    // CR, LF and 0x01 each become one underscore, while the blank stays. A raw line break would
    // end the FTP command and make DELE a command of its own.
    QTest::newRow("control characters") << "/tmp/x.a\r\nDELE b\x01" << ".a__DELE b_";
    QTest::newRow("backslash") << "/tmp/x.a\\b" << ".a_b";
    // The last dot is the one before "\evil", so the earlier ".." parts drop out and the remaining
    // backslash becomes an underscore.
    QTest::newRow("windows path climb") << "/tmp/x.\\..\\..\\evil" << "._evil";
    QTest::newRow("url characters stay") << "/tmp/x.%41;type=d?#" << ".%41;type=d?#";
    QTest::newRow("capped") << (QStringLiteral("/tmp/x.") + QString(100, QLatin1Char('e')))
                            << (QStringLiteral(".") + QString(31, QLatin1Char('e')));
    // Each of these characters takes two UTF-16 units. The limit is 32 characters with the dot,
    // here 63 units; cutting at 32 units would leave 15 whole characters and half of a surrogate
    // pair.
    QTest::newRow("capped by character, not by UTF-16 unit")
        << (QStringLiteral("/tmp/x.") + QString::fromUtf8("\xF0\x9F\x99\x82").repeated(40))
        << (QStringLiteral(".") + QString::fromUtf8("\xF0\x9F\x99\x82").repeated(31));
    QTest::newRow("chinese") << QString::fromUtf8("/tmp/\xE5\x9B\xBE.\xE5\x9B\xBE\xE7\x89\x87")
                             << QString::fromUtf8(".\xE5\x9B\xBE\xE7\x89\x87");
}

void tst_UploadSettings::remoteExtension()
{
    QFETCH(QString, path);
    QFETCH(QString, extension);
    QCOMPARE(RvFtpObject::remoteExtension(path), extension);
}

void tst_UploadSettings::remoteDirectoryName()
{
    const QDateTime when(QDate(2015, 6, 15), QTime(9, 30, 11));
    // The suffix is 1000 plus the number modulo 1000, so it has four digits for any input: 4457
    // gives 1457, and 4294967295 below gives 1295.
    QCOMPARE(RvFtpObject::remoteDirFor(when, 4457), QStringLiteral("Opinara/Quellan_M/20150615093011_1457"));
    QCOMPARE(RvFtpObject::remoteDirFor(when, 0), QStringLiteral("Opinara/Quellan_M/20150615093011_1000"));
    QCOMPARE(RvFtpObject::remoteDirFor(when, 999), QStringLiteral("Opinara/Quellan_M/20150615093011_1999"));
    QCOMPARE(RvFtpObject::remoteDirFor(when, 0xffffffffu), QStringLiteral("Opinara/Quellan_M/20150615093011_1295"));
    // Date and time belong to one moment, also on the stroke of midnight.
    const QDateTime midnight(QDate(2015, 12, 31), QTime(23, 59, 59, 999));
    // The 999 milliseconds are cut off, not rounded; rounding up would give 20160101000000.
    QCOMPARE(RvFtpObject::timestampText(midnight), QStringLiteral("20151231235959"));
}

void tst_UploadSettings::translatedTimestampPattern_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    // A translation may reorder the fields as long as the result is 14 digits. The rows below
    // break that form, and each must end in the same text as the untranslated pattern.
    QTest::newRow("other order, 14 digits") << "ddMMyyyyhhmmss" << "15062015093011";
    QTest::newRow("separators") << "yyyy-MM-dd hh:mm:ss" << "20150615093011";
    QTest::newRow("path") << "yyyy/../../MMddhhmmss" << "20150615093011";
    QTest::newRow("too many digits") << "yyyyMMddhhmmsszzz" << "20150615093011";
    // This string is empty but not null, so Qt takes it as a real translation and does not fall
    // back to the source text by itself.
    QTest::newRow("empty translation keeps the source") << "" << "20150615093011";
}

void tst_UploadSettings::translatedTimestampPattern()
{
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    PatternTranslator translator;
    translator.pattern = pattern;
    QCoreApplication::installTranslator(&translator);
    const QString text = RvFtpObject::timestampText(QDateTime(QDate(2015, 6, 15), QTime(9, 30, 11)));
    // Removed before the comparison, because QCOMPARE returns from the function when it fails.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(text, expected);
}

void tst_UploadSettings::directoryNumbersDifferPerRun()
{
    // Each program run draws from its own seed: fresh upload objects do not repeat one sequence.
    FtpServerProcess::writeSettings(QString(), QString(), QString(), QString()); // no server: fails at once
    QSet<QString> numbers;
    const QRegularExpression name(QStringLiteral("^Opinara/Quellan_M/\\d{14}_(1\\d{3})$"));
    for (int i = 0; i < 4; ++i) {
        RvFtpObject ftp(nullptr);
        QSignalSpy errors(&ftp, &RvFtpObject::uploadError);
        ftp.beginUpload();
        const QRegularExpressionMatch m = name.match(ftp.remoteDirectory());
        QVERIFY2(m.hasMatch(), qPrintable(ftp.remoteDirectory()));
        numbers.insert(m.captured(1));
        // wait() counts only signals emitted after it starts, so the error has to come through the
        // event loop and not from within beginUpload().
        QVERIFY(errors.wait(10000));
        QCOMPARE(int(qvariant_cast<qint8>(errors.constFirst().at(0))), int(UploadErrorCode::Connect));
    }
    // Some repeats are allowed. With 1000 possible numbers, four independent even draws all agree
    // about once in 1000 x 1000 x 1000 runs.
    QVERIFY2(numbers.size() > 1, "four fresh upload objects drew the same directory number");
}

void tst_UploadSettings::settingsFile()
{
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/feedback.ini");
    // The empty port stands for the default, 21, as checked below.
    FtpServerProcess::writeSettings(QStringLiteral("ftp.example.org"), QString(), QStringLiteral("up"), QStringLiteral("pw"));
    FtpSettings s = FtpSettings::load(file);
    QCOMPARE(s.server, QStringLiteral("ftp.example.org"));
    QCOMPARE(s.port, 21);
    QCOMPARE(s.user, QStringLiteral("up"));
    QCOMPARE(s.password, QStringLiteral("pw"));
    QVERIFY(s.connectProblem().isEmpty());
    QVERIFY(s.accountProblem().isEmpty());

    // The colons of an IPv6 address belong to the host and are not read as a port separator.
    FtpServerProcess::writeSettings(QStringLiteral("::1"), QStringLiteral("2121"), QString(), QString());
    s = FtpSettings::load(file);
    QCOMPARE(s.port, 2121);
    QVERIFY(s.connectProblem().isEmpty());

    // 0 and 65536 lie just outside the valid range of 1 to 65535.
    for (const char *port : {"0", "65536", "abc"}) {
        FtpServerProcess::writeSettings(QStringLiteral("127.0.0.1"), QString::fromLatin1(port), QString(), QString());
        QVERIFY2(!FtpSettings::load(file).connectProblem().isEmpty(), port);
    }
    for (const char *host : {"", "bad host", "a/b"}) {
        FtpServerProcess::writeSettings(QString::fromLatin1(host), QString(), QString(), QString());
        QVERIFY2(!FtpSettings::load(file).connectProblem().isEmpty(), host);
    }
    // A file of exactly its bound is read to its last line.
    const QByteArray last = "Password=pw\n";
    const QByteArray head = "[Ftp]\nServer=h\nUser=up\n";
    // The password line is the last 12 bytes of the file, so a read that stopped two bytes early
    // would yield "p". The size check below confirms that the padding reaches the bound exactly.
    FtpServerProcess::writeSettingsFile(FtpServerProcess::padded(head, FtpSettings::MaxFileBytes - last.size()) + last);
    QCOMPARE(QFileInfo(file).size(), FtpSettings::MaxFileBytes);
    s = FtpSettings::load(file);
    QCOMPARE(s.readProblem, QString());
    QCOMPARE(s.password, QStringLiteral("pw"));

    // Filled by hand, since a line feed cannot stand inside one line of a file.
    FtpSettings lineBreak;
    lineBreak.server = QStringLiteral("x\r\nUSER y");
    QVERIFY(!lineBreak.connectProblem().isEmpty());
    FtpSettings account;
    account.userSet = true;
    account.passwordSet = true;
    account.user = QStringLiteral("up\r\nDELE x");
    QVERIFY(!account.accountProblem().isEmpty());
    account.user = QStringLiteral("up");
    account.password = QStringLiteral("secret\nDELE x");
    QVERIFY(!account.accountProblem().isEmpty());
    // The message may be shown or logged, so it must not quote the password.
    QVERIFY(!account.accountProblem().contains(QStringLiteral("secret")));
}

void tst_UploadSettings::accountAsWritten_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("refused");

    // Writes both values byte for byte after the equals sign and expects the same text back,
    // accepted.
    auto row = [](const char *name, const QByteArray &user, const QByteArray &password) {
        QTest::newRow(name) << QByteArray("[Ftp]\nServer=127.0.0.1\nUser=" + user + "\nPassword=" + password + "\n")
                            << QString::fromUtf8(user) << QString::fromUtf8(password) << false;
    };
    row("comma", "up", "ab,cd");
    row("semicolon", "up", "ab;cd");
    // The file holds a backslash and the letter n here, not a line feed; no escape is resolved.
    row("backslashes", "up", "a\\b\\\\c\\n");
    row("quotes", "up", "\"ab\"");
    row("hash", "up", "#ab#");
    row("equals", "up", "=a=b==");
    row("blanks around and inside", "up", "  a b  ");
    row("settings syntax", "up", "@Variant(\\0)%41");
    row("all at once", "u p,;#\\\"=", " a,b;c\\d\"e#f=g ");
    // Empty but not null, so accountAsWritten() still compares both values. An empty account is
    // accepted.
    row("empty", "", "");
    row("chinese", "\xE7\x94\xA8\xE6\x88\xB7", "\xE5\xAF\x86\xE7\xA0\x81\xC3\xA4");
    // The limit is counted in bytes and is inclusive: a value of exactly that length passes.
    row("longest user name libcurl sends", QByteArray(FtpSettings::MaxAccountBytes, 'u'), "pw");
    row("longest password libcurl sends", "up", QByteArray(FtpSettings::MaxAccountBytes, 'p'));
    // The byte order mark must not hide the group header. The CR goes with the line end, but the
    // blank before it belongs to the value.
    QTest::newRow("windows file") << QByteArray("\xEF\xBB\xBF[Ftp]\r\nServer=h\r\nUser=up \r\nPassword=a;b \r\n")
                                  << "up " << "a;b " << false;
    // Only the [Ftp] lines count, neither the commented ones nor the Password lines before and
    // after the group. Blanks around a key are dropped, while the one after the equals sign stays,
    // giving " x".
    QTest::newRow("comments, other groups, blanks around keys")
        << QByteArray("Password=general\n[Other]\nPassword=other\n[Ftp]\n; Password=old\n# User=old\n"
                      "  User =me\n Password = x\n[FtpX]\nPassword=later\n")
        << "me" << " x" << false;
    // A null QString in a row means that the value is not compared, as there is no right text for
    // undecodable bytes.
    QTest::newRow("not UTF-8") << QByteArray("[Ftp]\nUser=up\nPassword=ab\xFF\n") << "up" << QString() << true;
    QTest::newRow("cut UTF-8") << QByteArray("[Ftp]\nUser=up\xC3\nPassword=ab\n") << QString() << "ab" << true;
    // A lone CR does not end a line, so it stays in the value and makes the account refused.
    QTest::newRow("carriage return inside") << QByteArray("[Ftp]\nUser=up\nPassword=ab\rPASS x\n") << "up"
                                            << "ab\rPASS x" << true;
}

// The account is taken exactly as it stands on its line, whatever INI syntax would make of it; what cannot be
// taken as written is refused, without naming it.
void tst_UploadSettings::accountAsWritten()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, refused);
    FtpServerProcess::writeSettingsFile(file);
    const FtpSettings s = FtpSettings::load(FtpSettings::defaultFile());
    if (!user.isNull())
        QCOMPARE(s.user, user);
    if (!password.isNull())
        QCOMPARE(s.password, password);
    QCOMPARE(!s.accountProblem().isEmpty(), refused);
    // The password is checked for being empty first, because every string contains the empty
    // string.
    if (refused && !s.password.isEmpty())
        QVERIFY(!s.accountProblem().contains(s.password));
}

// Creates the application object that the executable's directory, the translators and the event
// loop depend on.
QTEST_MAIN(tst_UploadSettings)
#include "tst_uploadsettings.moc"
