// The parameter file "*.conf" and the default parameter set, without the page: the key table, the text
// of each value, what a written file keeps, the round trip, and what becomes of broken or hostile files.

#include "DefaultParameterSet.h"
#include "ParameterFile.h"
#include "BlockTestHelpers.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <sys/stat.h>
#include <sys/types.h>

namespace {

// The lines "key=value" of the file's General section.
QMap<QString, QString> generalLines(const QString &path)
{
    // The file is read as raw text, not through QSettings, so the tests see the spelling that was
    // really stored. A file that can't be opened gives an empty map, which fails the callers'
    // comparisons.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QMap<QString, QString> lines;
    // Lines before the first header count as General, as they do for QSettings.
    QString section = QStringLiteral("General");
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Drops both brackets: "[Pilot]" has 7 characters, and the 5 from index 1 are "Pilot".
            section = line.mid(1, line.size() - 2);
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        // An index of -1 means no equals sign and 0 means an empty key; neither is an entry.
        if (section == QLatin1String("General") && eq > 0)
            lines.insert(line.left(eq), line.mid(eq + 1));
    }
    return lines;
}

void writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    // On failure QVERIFY returns from this helper only; the caller carries on with the test
    // already marked as failed.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// A complete file as the program writes it, with the value of one key replaced or the key left out.
QByteArray fileText(const UavParamBlock &block, const QString &replaceKey = QString(),
                    const QByteArray &replacement = QByteArray(), bool dropKey = false)
{
    // The header is 10 characters long with its line feed, and rows in brokenFiles_data() cut it
    // off with mid(10). Because it ends in a line feed, even the first key can be found by a
    // pattern such as "\nvar0=".
    QByteArray text("[General]\n");
    for (const ParameterFile::Key &key : ParameterFile::keys()) {
        const QString name = ParameterFile::keyName(key.number);
        // The default empty replaceKey matches no key name, so the text is then complete and
        // unchanged.
        if (name == replaceKey) {
            if (!dropKey)
                text += name.toLatin1() + '=' + replacement + '\n';
            continue;
        }
        text += name.toLatin1() + '=' + QByteArray::number(uavParamFieldValue(block, *key.field)) + '\n';
    }
    return text;
}

} // namespace

// Most checks write a file into the shared temporary folder and then look at it as raw text, or
// read it back into a block and compare all bytes. Files stay there until the object goes, so each
// test uses its own file names; broken.conf alone is rewritten for each row. The blocks come from
// fixed seeds, which makes a failure repeatable.
class tst_ParameterFile : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }

private Q_SLOTS:
    // When this fails, Qt Test runs none of the other slots, which would have no folder to work
    // in.
    void initTestCase() { QVERIFY(dir.isValid()); }

    void keyTableCoversTheBlock();
    void suffixRule_data();
    void suffixRule();
    void valuesAreWrittenAsDecimalText();
    void writingKeepsTheRestOfAFile();
    void writeFailuresAreReported();
    void roundTripGivesBackEveryByte();
    void brokenFiles_data();
    void brokenFiles();
    void filesThatAreNotFiles();
    void acceptedSpellings();
    void defaultSet();
    void exportedDefaultsAreTheTable();
};

// The sums show that the table covers the block once: 198 different offsets exclude a field listed
// twice, and sizes that add up to the block's size exclude one left out. With 1-byte and 2-byte
// fields only, 198 fields in 210 bytes means 12 of them take two bytes.
void tst_ParameterFile::keyTableCoversTheBlock()
{
    const QList<ParameterFile::Key> &keys = ParameterFile::keys();
    QCOMPARE(keys.size(), 198);
    QSet<int> numbers;
    QSet<quint8> offsets;
    int bytes = 0;
    for (const ParameterFile::Key &key : keys) {
        numbers.insert(key.number);
        offsets.insert(key.field->offset);
        bytes += key.field->size;
    }
    QCOMPARE(numbers.size(), 198);
    // The number 181 is unused, which is why 198 keys reach up to number 198 although counting
    // starts at 0.
    QVERIFY(!numbers.contains(181));
    QCOMPARE(*std::max_element(numbers.begin(), numbers.end()), 198);
    QCOMPARE(offsets.size(), 198);
    QCOMPARE(bytes, int(sizeof(UavParamBlock)));

    // Keys 0 to 151 follow the block, with tailLimitA and tailLimitB the other way round.
    for (int i = 0; i < 152; ++i) {
        // Key 46 belongs to the field at index 47 of the block and key 47 to the one at index 46;
        // every other key in this range has its own index.
        const int blockIndex = i == 46 ? 47 : i == 47 ? 46 : i;
        QCOMPARE(keys.at(i).number, i);
        // Compares addresses, so a key must point into the table of uavParamFields() and not at a
        // copy of the field.
        QCOMPARE(keys.at(i).field, uavParamFields() + blockIndex);
    }
    const struct
    {
        // The loop above says nothing about keys beyond 151, so samples pin them by name. Size and
        // sign matter as much as the name, because they decide which numbers a file may hold: one
        // signed byte takes -128 to 127, one unsigned byte 0 to 255.
        int number;
        const char *field;
        int size;
        bool isSigned;
    } spots[] = {
        {43, "motorIdel", 1, true},        {46, "tailLimitA", 1, true},     {47, "tailLimitB", 1, true},
        {58, "imuDistX", 2, true},         {64, "governorStatus", 1, false}, {70, "lossVolt", 2, false},
        {127, "rpmKtotal", 1, true},       {152, "flightTrimPhi", 1, true}, {155, "turnbackHeight", 2, false},
        {156, "cruiseVUBuff", 1, false},   {176, "failType", 1, false},     {180, "iocFunctionRight", 1, false},
        {182, "reachDistAlt", 1, false},   {183, "limitRadius", 2, false},  {184, "limitAlt", 2, false},
        {194, "cruiseHeading", 1, false},  {197, "intelligentGear", 1, false},
        {198, "controlModeFunction1", 1, false},
    };
    for (const auto &s : spots) {
        // Looked up by number because index and number part company at the gap: the last index is
        // 197, the highest number 198.
        auto it = std::find_if(keys.begin(), keys.end(), [&](const ParameterFile::Key &k) { return k.number == s.number; });
        QVERIFY(it != keys.end());
        QCOMPARE(QLatin1String(it->field->name), QLatin1String(s.field));
        QCOMPARE(int(it->field->size), s.size);
        QCOMPARE(it->field->isSigned, s.isSigned);
    }
}

// A name that already ends in the suffix, in whatever case, stays as typed; otherwise the suffix
// is appended, even after another one. The dot belongs to the suffix, so "setupconf" gets one.
void tst_ParameterFile::suffixRule_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("bare") << "setup" << "setup.conf";
    QTest::newRow("other suffix") << "setup.txt" << "setup.txt.conf";
    QTest::newRow("capitals") << "SETUP.CONF" << "SETUP.CONF";
    QTest::newRow("mixed") << "setup.Conf" << "setup.Conf";
    QTest::newRow("short name") << "conf" << "conf.conf";
    QTest::newRow("suffix only") << ".conf" << ".conf";
    QTest::newRow("dot missing") << "setupconf" << "setupconf.conf";
    // Only the end of the whole path counts; ".conf" inside a folder name must not pass for the
    // suffix.
    QTest::newRow("in a folder") << "/tmp/a.conf.d/x" << "/tmp/a.conf.d/x.conf";
}

void tst_ParameterFile::suffixRule()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QCOMPARE(ParameterFile::withSuffix(typed), written);
}

// Zeros are written out like other values, so even an empty block gives 198 lines. The second
// block takes values at the edges of their types, where a wrong sign or width would change the
// text.
void tst_ParameterFile::valuesAreWrittenAsDecimalText()
{
    UavParamBlock block = {};
    const QString zeros = path(QStringLiteral("zeros.conf"));
    QVERIFY(ParameterFile::write(zeros, block).ok());
    QMap<QString, QString> lines = generalLines(zeros);
    QCOMPARE(lines.size(), 198);
    for (const QString &value : lines)
        QCOMPARE(value, QStringLiteral("0"));

    // Taken as an unsigned byte this would be written as 255, while pKp below, taken as signed,
    // would turn from 255 into -1.
    block.servoRev1 = -1;
    block.imuDistX = -2000;
    block.protectVolt1 = 1100;
    block.pKp = 255;
    // The largest unsigned word; read as a signed one it would come out as -1.
    block.limitRadius = 65535;
    block.imuRotate = -128;
    block.gpsDistZ = -32768;
    block.controlModeFunction1 = 7;
    const QString some = path(QStringLiteral("some.conf"));
    QVERIFY(ParameterFile::write(some, block).ok());
    lines = generalLines(some);
    QCOMPARE(lines.value(QStringLiteral("var13")), QStringLiteral("-1"));
    QCOMPARE(lines.value(QStringLiteral("var58")), QStringLiteral("-2000"));
    QCOMPARE(lines.value(QStringLiteral("var71")), QStringLiteral("1100"));
    QCOMPARE(lines.value(QStringLiteral("var92")), QStringLiteral("255"));
    QCOMPARE(lines.value(QStringLiteral("var183")), QStringLiteral("65535"));
    QCOMPARE(lines.value(QStringLiteral("var57")), QStringLiteral("-128"));
    QCOMPARE(lines.value(QStringLiteral("var63")), QStringLiteral("-32768"));
    QCOMPARE(lines.value(QStringLiteral("var198")), QStringLiteral("7"));
    QVERIFY(!lines.contains(QStringLiteral("var181")));
}

void tst_ParameterFile::writingKeepsTheRestOfAFile()
{
    const QString file = path(QStringLiteral("existing.conf"));
    // Holds one value to be replaced and three kinds of text to be kept: a foreign key, the unused
    // number 181, and a section of its own that repeats a parameter's key name.
    writeText(file, "[General]\nvar0=99\nnote=kept\nvar181=5\n[Pilot]\nname=Ann\nvar1=42\n");
    UavParamBlock block = {};
    block.servoTrim0 = 3;
    QVERIFY(ParameterFile::write(file, block).ok());
    const QMap<QString, QString> lines = generalLines(file);
    QCOMPARE(lines.value(QStringLiteral("var0")), QStringLiteral("3"));
    QCOMPARE(lines.value(QStringLiteral("note")), QStringLiteral("kept"));
    QCOMPARE(lines.value(QStringLiteral("var181")), QStringLiteral("5"));
    // generalLines() skips other sections, so the Pilot entries are read through QSettings. The 42
    // shows that var1 was written to General only.
    QSettings settings(file, QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("Pilot/name")).toString(), QStringLiteral("Ann"));
    QCOMPARE(settings.value(QStringLiteral("Pilot/var1")).toString(), QStringLiteral("42"));
}

void tst_ParameterFile::writeFailuresAreReported()
{
    const QString plain = path(QStringLiteral("plain"));
    writeText(plain, "x");
    const UavParamBlock block = {};
    // Below a plain file no folder can be made; a folder or a pipe is not a file to write over.
    QCOMPARE(ParameterFile::write(plain + QStringLiteral("/setup.conf"), block).status,
             ParameterFile::Status::NotWritable);
    QCOMPARE(ParameterFile::write(dir.path(), block).status, ParameterFile::Status::NotWritable);
    const QString pipe = path(QStringLiteral("pipe.conf"));
    // Opening a pipe for writing normally waits for a reader, so a write that didn't refuse it
    // would hang the test instead of failing it.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QCOMPARE(ParameterFile::write(pipe, block).status, ParameterFile::Status::NotWritable);
    // An empty name, as a cancelled dialog may give, is refused in the same way.
    QCOMPARE(ParameterFile::write(QString(), block).status, ParameterFile::Status::NotWritable);
}

void tst_ParameterFile::roundTripGivesBackEveryByte()
{
    // Arbitrary bytes are valid input here, since a file may hold any number that fits the field's
    // type.
    for (quint32 seed : {1u, 2u, 3u, 0xC0FFEEu}) {
        const UavParamBlock original = randomBlock(seed);
        const QString file = path(QStringLiteral("round%1.conf").arg(seed));
        QVERIFY(ParameterFile::write(file, original).ok());
        // The target starts out with different bytes, seed 101 for seed 1 and so on, so a field
        // that read() failed to set would show up in the comparison.
        UavParamBlock loaded = randomBlock(seed + 100);
        const ParameterFile::Result result = ParameterFile::read(file, loaded);
        QVERIFY(result.ok());
        QCOMPARE(blockBytes(loaded), blockBytes(original));
    }
    // Extreme values of every kind of field.
    UavParamBlock extremes;
    // One byte of 0x80 is 128, or 128 - 256 = -128 when signed. Two of them make 0x8080 = 32896,
    // or 32896 - 65536 = -32640.
    std::memset(&extremes, 0x80, sizeof extremes);  // -128, 128, -32640, 32896
    const QString file = path(QStringLiteral("extremes.conf"));
    QVERIFY(ParameterFile::write(file, extremes).ok());
    UavParamBlock loaded = {};
    QVERIFY(ParameterFile::read(file, loaded).ok());
    QCOMPARE(blockBytes(loaded), blockBytes(extremes));
}

void tst_ParameterFile::brokenFiles_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    // Every field of this block is acceptable, so the altered part of a row is the only reason for
    // a refusal.
    const UavParamBlock good = randomBlock(7);
    using S = ParameterFile::Status;
    // The status travels as an int to match its column. Key and value default to empty, which
    // brokenFiles() takes as an expectation for the key in every row, but for the value only with
    // NotANumber and OutOfRange.
    auto row = [](const char *name, const QByteArray &text, S status, const char *key = "", const char *value = "") {
        QTest::newRow(name) << text << int(status) << QString::fromLatin1(key) << QString::fromUtf8(value);
    };
    row("missing one key", fileText(good, QStringLiteral("var100"), {}, true), S::MissingKey, "var100");
    row("missing the last key", fileText(good, QStringLiteral("var198"), {}, true), S::MissingKey, "var198");
    {
        QByteArray text = fileText(good);
        // The line feed and the equals sign confine the match to the whole key, so var150 to
        // var159 stay untouched. The renamed keys are unknown to the table and their parameters
        // count as missing.
        text.replace(QByteArray("\nvar15="), QByteArray("\nvarX="));
        text.replace(QByteArray("\nvar16="), QByteArray("\nvarY="));
        row("missing two keys", text, S::MissingKey, "var15");
    }
    row("empty file", QByteArray(), S::NotParameterFile);
    // Cutting the first 10 characters removes the General header, which leaves all the keys under
    // Other.
    row("keys only in another section", "[Other]\n" + fileText(good).mid(10), S::NotParameterFile);
    // The length is given because the bytes begin with a zero, which would otherwise end the
    // string at once.
    row("binary garbage", QByteArray("\x00\x01\xff\xfe\x7f garbage\n\xc3\x28", 16), S::NotParameterFile);
    row("letters", fileText(good, QStringLiteral("var52"), "abc"), S::NotANumber, "var52", "abc");
    // A key with nothing after the equals sign is present, so the fault is its value and not a
    // missing key.
    row("empty value", fileText(good, QStringLiteral("var0"), ""), S::NotANumber, "var0", "");
    // Fractions are refused, not rounded or cut to 12.
    row("fraction", fileText(good, QStringLiteral("var70"), "12.6"), S::NotANumber, "var70", "12.6");
    row("hexadecimal", fileText(good, QStringLiteral("var66"), "0x03"), S::NotANumber, "var66", "0x03");
    row("number and text", fileText(good, QStringLiteral("var66"), "3 cells"), S::NotANumber, "var66", "3 cells");
    // QSettings splits an unquoted comma into a list; the message must still show the text as it
    // stands in the file.
    row("list", fileText(good, QStringLiteral("var73"), "1,2"), S::NotANumber, "var73", "1,2");
    // QSettings gives the @Variant and @ByteArray notations a type other than text. Both are
    // refused even where they contain a usable 5, and the expected value stays empty, so the
    // result must not carry any text for them.
    row("typed number", fileText(good, QStringLiteral("var73"), "@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)"),
        S::NotANumber, "var73");
    row("byte array", fileText(good, QStringLiteral("var73"), "@ByteArray(5)"), S::NotANumber, "var73");
    // The reported text is shortened and ends in dots, so that a huge value can't swell the
    // message.
    row("long text", fileText(good, QStringLiteral("var73"), QByteArray(5000, 'z')), S::NotANumber, "var73",
        "zzzzzzzzzzzzzzzzzzzzzzzz...");
    row("300 in one byte", fileText(good, QStringLiteral("var91"), "300"), S::OutOfRange, "var91", "300");
    // Must be refused and not wrapped round to 255.
    row("negative unsigned", fileText(good, QStringLiteral("var91"), "-1"), S::OutOfRange, "var91", "-1");
    row("above signed byte", fileText(good, QStringLiteral("var13"), "128"), S::OutOfRange, "var13", "128");
    row("below signed byte", fileText(good, QStringLiteral("var13"), "-129"), S::OutOfRange, "var13", "-129");
    row("above two bytes", fileText(good, QStringLiteral("var183"), "65536"), S::OutOfRange, "var183", "65536");
    row("below signed two bytes", fileText(good, QStringLiteral("var58"), "-32769"), S::OutOfRange, "var58",
        "-32769");
    // An integer conversion fails on this just as it does on letters, yet the result has to say
    // out of range, because the text is a whole number.
    row("beyond any integer", fileText(good, QStringLiteral("var58"), "99999999999999999999999"), S::OutOfRange,
        "var58", "99999999999999999999999");
    // The file holds 12 followed by a backslash and an n, the INI escape for a line break. It must
    // not pass as 12, and the reported value shows the two characters and not the break.
    row("escaped line break", fileText(good, QStringLiteral("var70"), "12\\n"), S::NotANumber, "var70", "12\\n");
    // QSettings reads on past the end of the line while a quote is open, so the keys that follow
    // would vanish into this value.
    row("unclosed quote", fileText(good, QStringLiteral("var5"), "\"12"), S::UnclosedQuote, "var5");
    // The fault is named although "note" is no parameter, since its open quote would swallow the
    // parameters after it.
    row("unclosed quote before the parameters", "[General]\nnote=\"x\n" + fileText(good).mid(10), S::UnclosedQuote,
        "note");
    row("unclosed section", "[Broken\n" + fileText(good), S::Malformed);
    {
        QByteArray huge = fileText(good);
        huge += "[Padding]\n";
        // The parameters are complete and the padding has its own section, which leaves size as
        // the only fault. Each line adds 1006 bytes, and the loop stops at the first size above
        // the limit.
        while (huge.size() <= ParameterFile::MaxFileSize)
            huge += "note=" + QByteArray(1000, 'p') + '\n';
        row("huge", huge, S::TooLarge);
    }
}

// A file that is refused leaves the block exactly as it was; the first fault is named.
void tst_ParameterFile::brokenFiles()
{
    QFETCH(QByteArray, text);
    QFETCH(int, status);
    QFETCH(QString, key);
    QFETCH(QString, value);
    const QString file = path(QStringLiteral("broken.conf"));
    writeText(file, text);

    // Random bytes rather than zeros, so that a partly applied or cleared block is noticed.
    const UavParamBlock before = randomBlock(99);
    UavParamBlock block = before;
    const ParameterFile::Result result = ParameterFile::read(file, block);
    QCOMPARE(int(result.status), status);
    QCOMPARE(result.key, key);
    if (result.status == ParameterFile::Status::NotANumber || result.status == ParameterFile::Status::OutOfRange)
        QCOMPARE(result.value, value);
    QCOMPARE(blockBytes(block), blockBytes(before));
    // Only the row that renames two keys contains varY, so it expects 2 and the other rows with
    // this status 1.
    if (result.status == ParameterFile::Status::MissingKey)
        QCOMPARE(result.missingKeys, text.contains("varY=") ? 2 : 1);
    // The result must also carry the limits of the field's type, for instance 0 and 255 for var91.
    if (result.status == ParameterFile::Status::OutOfRange) {
        // The search result is dereferenced directly, so each OutOfRange row has to name a key of
        // the table.
        const ParameterFile::Key &k = *std::find_if(ParameterFile::keys().begin(), ParameterFile::keys().end(),
                                                    [&](const ParameterFile::Key &k) {
                                                        return ParameterFile::keyName(k.number) == key;
                                                    });
        QCOMPARE(result.minimum, uavParamFieldMinimum(*k.field));
        QCOMPARE(result.maximum, uavParamFieldMaximum(*k.field));
    }
}

// One block goes through all the attempts and is compared at the end, so none of them may touch
// it.
void tst_ParameterFile::filesThatAreNotFiles()
{
    const UavParamBlock before = randomBlock(5);
    UavParamBlock block = before;
    QCOMPARE(ParameterFile::read(path(QStringLiteral("absent.conf")), block).status, ParameterFile::Status::Unreadable);
    QCOMPARE(ParameterFile::read(dir.path(), block).status, ParameterFile::Status::Unreadable);
    QCOMPARE(ParameterFile::read(QString(), block).status, ParameterFile::Status::Unreadable);
    // Reading a pipe would wait for a writer forever.
    const QString pipe = path(QStringLiteral("reader.conf"));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QCOMPARE(ParameterFile::read(pipe, block).status, ParameterFile::Status::Unreadable);
    // This device never reaches an end, so reading it whole would never finish.
    QCOMPARE(ParameterFile::read(QStringLiteral("/dev/zero"), block).status, ParameterFile::Status::Unreadable);
    QCOMPARE(blockBytes(block), blockBytes(before));
}

// Whole numbers in the spellings a hand-edited file may use are taken; keys the table does not know, and
// other sections, change nothing.
void tst_ParameterFile::acceptedSpellings()
{
    // Each change to the text is matched by the same change here, so the final comparison covers
    // the altered fields and all the others.
    UavParamBlock expected = randomBlock(11);
    QByteArray text = fileText(expected, QStringLiteral("var57"), "-128");
    expected.imuRotate = -128;
    // The new value goes in front and the old number moves to old183, a key the table doesn't
    // know. The replacements below work the same way.
    text.replace(QByteArray("\nvar183="), QByteArray("\nvar183=65535\nold183="));
    expected.limitRadius = 65535;
    text.replace(QByteArray("\nvar58="), QByteArray("\nvar58=-32768\nold58="));
    expected.imuDistX = -32768;
    text.replace(QByteArray("\nvar66="), QByteArray("\nvar66=+7\nold66="));
    expected.batteryCell = 7;
    text.replace(QByteArray("\nvar67="), QByteArray("\nvar67=007\nold67="));
    expected.safeGard1 = 7;
    text.replace(QByteArray("\nvar68="), QByteArray("\nvar68=\"12\"\nold68="));
    expected.safeGard2 = 12;
    // Spaces around the key and the value are dropped, and the text after the semicolon is a
    // comment. The single quote in it must not be reported as unclosed.
    text.replace(QByteArray("\nvar69="), QByteArray("\nvar69 =  4  ;\"comment\nold69="));
    expected.voltProtectSwitch = 4;
    // None of these may have an effect: 181 and 199 are not in the table, and this var0 lies in
    // another section, so the first field keeps its random value and doesn't become 55.
    text += "var181=77\nvar199=1\n[Other]\nvar0=55\n";
    const QString file = path(QStringLiteral("spellings.conf"));
    writeText(file, text);

    UavParamBlock block = {};
    const ParameterFile::Result result = ParameterFile::read(file, block);
    // On failure the message names the key that was refused.
    QVERIFY2(result.ok(), qPrintable(result.key));
    QCOMPARE(blockBytes(block), blockBytes(expected));
}

void tst_ParameterFile::defaultSet()
{
    // Starts from random bytes because fill() must also clear the fields whose default is 0;
    // leftovers would raise the count below.
    UavParamBlock block = randomBlock(3);
    DefaultParameterSet::fill(block);

    int nonZero = 0;
    // The comparison is worked out first, so each field adds 1 or 0.
    for (int i = 0; i < uavParamFieldCount(); ++i)
        nonZero += uavParamFieldValue(block, uavParamFields()[i]) != 0;
    QCOMPARE(nonZero, 147);
    // Equal counts mean that the table has one entry for each field that isn't zero; a repeated or
    // zero entry would make it longer.
    QCOMPARE(DefaultParameterSet::nonZeroValues().size(), 147);

    const struct
    {
        const char *field;
        int value;
    } spots[] = {
        {"servoTrim0", 0},      {"servoRev0", 1},      {"servoRev1", -1},     {"servoRev2", -1},
        {"servoRev11", 1},      {"rcRev0", 1},         {"rcRev14", 1},        {"rcRev18", 1},
        {"motorIdel", 3},       {"tailLimitB", 64},    {"tailLimitA", 64},    {"collRatio", 50},
        {"receiverType", 0},    {"modelType", 12},     {"installation", 17},  {"motorStopType", 1},
        {"imuDistX", 0},        {"batteryCell", 3},    {"safeGard2", 1},      {"lossVolt", 1260},
        {"protectVolt1", 1100}, {"protectVolt2", 1050}, {"channelMapA", 1},   {"channelMapU", 5},
        {"channelMapC", 0},     {"channelMap7", 6},    {"channelMap17", 16},  {"channelMap18", 17},
        {"rKp", 150},           {"hKi", 7},            {"positionKi", 0},     {"positionKd", 50},
        {"rpmKi", 80},          {"rpmCompensateTail", 0}, {"accRight", 0},    {"decMainrotor", 60},
        {"deadbandGyroXY", 0},  {"controlModeFunction1", 0}, {"vuKd", 24},    {"iocEnable", 0},
        {"iocFunctionLeft", 0}, {"iocFunctionMiddle", 1}, {"iocFunctionRight", 2}, {"failType", 1},
        {"turnbackHeight", 20}, {"goHomeEnable", 1},   {"goHomeHeading", 2},  {"cruiseHeading", 10},
        {"minVcruise", 0},      {"maxDeclinerate", 3}, {"vuStickAcc", 7},     {"limitRadius", 300},
        {"limitAlt", 120},      {"forbidAreaEnable", 1}, {"maxPhiByhand", 35},
    };
    // The field's name is the failure message, since the line number is the same for every sample.
    for (const auto &s : spots)
        QVERIFY2(uavParamFieldValue(block, field(s.field)) == s.value, s.field);
    // Every reverse flag but servoRev1 and servoRev2 is normal.
    for (int i = 0; i < uavParamFieldCount(); ++i) {
        const UavParamField &f = uavParamFields()[i];
        // The names select the flags, so the loop also covers those that the samples leave out.
        const QByteArray name(f.name);
        if (name.startsWith("servoRev") || name.startsWith("rcRev")) {
            const bool reversed = name == "servoRev1" || name == "servoRev2";
            QCOMPARE(uavParamFieldValue(block, f), reversed ? -1 : 1);
        }
    }
}

// Follows the defaults all the way into the file: each of the 198 lines must match the table or,
// for a field it doesn't list, be 0.
void tst_ParameterFile::exportedDefaultsAreTheTable()
{
    UavParamBlock block;
    DefaultParameterSet::fill(block);
    const QString file = path(QStringLiteral("defaults.conf"));
    QVERIFY(ParameterFile::write(file, block).ok());
    const QMap<QString, QString> lines = generalLines(file);
    QMap<QString, int> table;
    for (const DefaultParameterSet::Value &v : DefaultParameterSet::nonZeroValues())
        table.insert(QLatin1String(v.field), v.value);
    QCOMPARE(lines.size(), 198);
    for (const ParameterFile::Key &key : ParameterFile::keys()) {
        // The table leaves out zeros, so a field without an entry falls back to 0 and its line
        // must read "0".
        const QString expected = QString::number(table.value(QLatin1String(key.field->name), 0));
        QCOMPARE(lines.value(ParameterFile::keyName(key.number)), expected);
    }
}

// Creates no GUI application, so these tests run without a display and must not use widgets.
QTEST_GUILESS_MAIN(tst_ParameterFile)
#include "tst_parameterfile.moc"
