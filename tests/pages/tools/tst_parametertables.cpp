// The parameter file's key table and the default parameter set, pinned against data written by hand
// beside this test (data/): which key holds which field, at which offset, with which width and sign, and
// every byte of the default block. Files users keep depend on both tables, so a slip in either must fail
// here, not in a pilot's configuration.

#include "DefaultParameterSet.h"
#include "ParameterFile.h"
#include "BlockTestHelpers.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

namespace {

// A field of the block as the data files give it: its offset and type, independent of the code.
struct Field
{
    QString name;
    int offset = 0;
    int size = 1;
    bool isSigned = false;

    int read(const QByteArray &block) const
    {
        const auto byte = [&](int i) { return int(quint8(block.at(offset + i))); };
        const int raw = size == 1 ? byte(0) : byte(0) | byte(1) << 8;
        const int span = 1 << (8 * size);
        return isSigned && raw >= span / 2 ? raw - span : raw;
    }
    void write(QByteArray &block, int value) const
    {
        for (int i = 0; i < size; ++i)
            block[offset + i] = char(quint8(value >> (8 * i)));
    }
};

struct KeyRow
{
    QString key;
    Field field;
};

struct DefaultRow
{
    Field field;
    int value = 0;
};

QString dataPath(const QString &name)
{
    return QFINDTESTDATA(QStringLiteral("data/") + name);
}

QByteArray readData(const QString &name)
{
    QFile file(dataPath(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the test data %s", qPrintable(name));
    return file.readAll();
}

// The lines of a data file split at blanks, comments left out.
QList<QStringList> dataRows(const QString &name)
{
    QList<QStringList> rows;
    for (const QByteArray &line : readData(name).split('\n')) {
        if (!line.isEmpty() && !line.startsWith('#'))
            rows << QString::fromUtf8(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    return rows;
}

Field fieldOf(const QString &name, const QString &offset, const QString &type)
{
    Field f;
    f.name = name;
    f.offset = offset.toInt(nullptr, 16);
    f.size = type.endsWith(QLatin1String("16")) ? 2 : 1;
    f.isSigned = type.startsWith(QLatin1Char('s'));
    return f;
}

// "var169 maxPhi 0xBB u8"
QList<KeyRow> keyRows()
{
    QList<KeyRow> rows;
    for (const QStringList &r : dataRows(QStringLiteral("parameter-keys.txt")))
        rows << KeyRow{r.at(0), fieldOf(r.at(1), r.at(2), r.at(3))};
    return rows;
}

// "0xBC u8 maxTheta 35"
QList<DefaultRow> defaultRows()
{
    QList<DefaultRow> rows;
    for (const QStringList &r : dataRows(QStringLiteral("default-block.txt")))
        rows << DefaultRow{fieldOf(r.at(2), r.at(0), r.at(1)), r.at(3).toInt()};
    return rows;
}

// The "key=value" lines of the hand-written parameter file.
QMap<QString, int> fixtureValues(const QByteArray &text)
{
    QMap<QString, int> values;
    for (const QByteArray &line : text.split('\n')) {
        const int eq = line.indexOf('=');
        if (eq > 0)
            values.insert(QString::fromLatin1(line.left(eq)), line.mid(eq + 1).toInt());
    }
    return values;
}

// Every byte of the block belongs to exactly one of `fields`, two-byte fields at even offsets.
bool coversTheBlock(const QList<Field> &fields)
{
    QByteArray owners(int(sizeof(UavParamBlock)), 0);
    for (const Field &f : fields) {
        if (f.size == 2 && f.offset % 2)
            return false;
        for (int i = 0; i < f.size; ++i)
            ++owners[f.offset + i];
    }
    return fields.size() == 198 && owners == QByteArray(int(sizeof(UavParamBlock)), 1);
}

} // namespace

class tst_ParameterTables : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private Q_SLOTS:
    void initTestCase();
    void importPutsEveryKeyIntoItsField();
    void exportWritesTheFileByteForByte();
    void defaultSetIsTheWholeBlock();
};

void tst_ParameterTables::initTestCase()
{
    QVERIFY(dir.isValid());
    QList<Field> keyed;
    for (const KeyRow &row : keyRows())
        keyed << row.field;
    QVERIFY(coversTheBlock(keyed));
    QList<Field> defaulted;
    for (const DefaultRow &row : defaultRows())
        defaulted << row.field;
    QVERIFY(coversTheBlock(defaulted));
}

// The file gives every key a value of its own, so a field filled from the wrong key cannot pass; the
// values are negative in signed fields and above 127 in unsigned ones, so a wrong sign cannot pass either.
void tst_ParameterTables::importPutsEveryKeyIntoItsField()
{
    const QMap<QString, int> values = fixtureValues(readData(QStringLiteral("every-key-distinct.conf")));
    QCOMPARE(values.size(), 198);
    QCOMPARE(QSet<int>(values.begin(), values.end()).size(), 198);

    UavParamBlock block = randomBlock(42);
    const ParameterFile::Result result = ParameterFile::read(dataPath(QStringLiteral("every-key-distinct.conf")), block);
    QVERIFY2(result.ok(), qPrintable(result.key));
    const QByteArray bytes = blockBytes(block);
    for (const KeyRow &row : keyRows()) {
        const Field &f = row.field;
        QVERIFY2(values.contains(row.key), qPrintable(row.key));
        QVERIFY2(f.read(bytes) == values.value(row.key),
                 qPrintable(QStringLiteral("%1 (%2 at 0x%3) holds %4, the file says %5")
                                .arg(row.key, f.name, QString::number(f.offset, 16))
                                .arg(f.read(bytes))
                                .arg(values.value(row.key))));
        // The block's own field of that name lies there too.
        const UavParamField *own = uavParamFieldByName(f.name.toLatin1().constData());
        QVERIFY2(own, qPrintable(f.name));
        QCOMPARE(int(own->offset), f.offset);
        QCOMPARE(int(own->size), f.size);
        QCOMPARE(own->isSigned, f.isSigned);
    }
}

// A block holding the file's values, set byte by byte at the offsets of the data, is written as exactly
// that file: the same keys, values and lines in the same order.
void tst_ParameterTables::exportWritesTheFileByteForByte()
{
    const QByteArray expected = readData(QStringLiteral("every-key-distinct.conf"));
    const QMap<QString, int> values = fixtureValues(expected);
    QByteArray bytes = blockBytes(randomBlock(43));
    for (const KeyRow &row : keyRows())
        row.field.write(bytes, values.value(row.key));
    UavParamBlock block;
    std::memcpy(&block, bytes.constData(), sizeof block);

    const QString file = dir.filePath(QStringLiteral("export.conf"));
    QVERIFY(ParameterFile::write(file, block).ok());
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QList<QByteArray> got = written.readAll().split('\n');
    const QList<QByteArray> want = expected.split('\n');
    for (int i = 0; i < qMin(got.size(), want.size()); ++i)
        QCOMPARE(got.at(i), want.at(i));
    QCOMPARE(got.size(), want.size());
}

// Restoring the defaults replaces all 210 bytes, whatever the block held, by the defaults of the data.
void tst_ParameterTables::defaultSetIsTheWholeBlock()
{
    const QList<DefaultRow> rows = defaultRows();
    QByteArray expected(int(sizeof(UavParamBlock)), '\xAA');
    int nonZero = 0;
    for (const DefaultRow &row : rows) {
        row.field.write(expected, row.value);
        nonZero += row.value != 0;
    }
    QCOMPARE(nonZero, 147);

    UavParamBlock block = randomBlock(44);
    DefaultParameterSet::fill(block);
    const QByteArray bytes = blockBytes(block);
    for (const DefaultRow &row : rows) {
        QVERIFY2(row.field.read(bytes) == row.value,
                 qPrintable(QStringLiteral("%1 is %2, not %3").arg(row.field.name).arg(row.field.read(bytes)).arg(row.value)));
    }
    QCOMPARE(bytes, expected);
}

QTEST_GUILESS_MAIN(tst_ParameterTables)
#include "tst_parametertables.moc"
