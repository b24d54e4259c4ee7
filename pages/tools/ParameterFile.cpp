#include "ParameterFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryFile>
#include <QVariant>

namespace {

// The field under each key, "var0" first. Keys 0 to 151 follow the block, except that 46 is tailLimitA
// and 47 tailLimitB; from 152 on the keys have an order of their own. There is no key 181.
const char *const keyFields[] = {
    "servoTrim0", "servoTrim1", "servoTrim2", "servoTrim3", "servoTrim4", "servoTrim5",           // 0
    "servoTrim6", "servoTrim7", "servoTrim8", "servoTrim9", "servoTrim10", "servoTrim11",         // 6
    "servoRev0", "servoRev1", "servoRev2", "servoRev3", "servoRev4", "servoRev5",                 // 12
    "servoRev6", "servoRev7", "servoRev8", "servoRev9", "servoRev10", "servoRev11",               // 18
    "rcRev0", "rcRev1", "rcRev2", "rcRev3", "rcRev4", "rcRev5", "rcRev6", "rcRev7",               // 24
    "rcRev8", "rcRev9", "rcRev10", "rcRev11", "rcRev12", "rcRev13", "rcRev14", "rcRev15",         // 32
    "rcRev16", "rcRev17", "rcRev18",                                                              // 40
    "motorIdel", "tailServoType", "swashServoType", "tailLimitA", "tailLimitB", "ailLimit",       // 43
    "eleLimit", "collRatio", "receiverType", "modelType", "motorType", "swashPhase",              // 49
    "installation", "motorStopType", "imuRotate",                                                 // 55
    "imuDistX", "imuDistY", "imuDistZ", "gpsDistX", "gpsDistY", "gpsDistZ",                       // 58
    "governorStatus", "waypointType", "batteryCell", "safeGard1", "safeGard2", "voltProtectSwitch", // 64
    "lossVolt", "protectVolt1", "protectVolt2",                                                   // 70
    "channelMapA", "channelMapE", "channelMapT", "channelMapR", "channelMapU", "channelMapC",      // 73
    "channelMap7", "channelMap8", "channelMap9", "channelMap10", "channelMap11", "channelMap12",   // 79
    "channelMap13", "channelMap14", "channelMap15", "channelMap16", "channelMap17", "channelMap18", // 85
    "pKtotal", "pKp", "pKi", "pKd", "qKtotal", "qKp", "qKi", "qKd",                               // 91
    "rKtotal", "rKp", "rKi", "rKd", "phiKtotal", "phiKp", "phiKi", "phiKd",                       // 99
    "thetaKtotal", "thetaKp", "thetaKi", "thetaKd", "psiKtotal", "psiKp", "psiKi", "psiKd",       // 107
    "hKtotal", "hKp", "hKi", "hKd", "vKtotal", "vKp", "vKi", "vKd",                               // 115
    "positionKtotal", "positionKp", "positionKi", "positionKd",                                   // 123
    "rpmKtotal", "rpmKp", "rpmKi", "rpmKd",                                                       // 127
    "rpmCompensateColle", "rpmCompensateCyclic", "rpmCompensateTail",                             // 131
    "burstCoef", "rollAgility", "pitchAgility", "leftSpin", "rightSpin", "accLeft", "accRight",   // 134
    "decLeft", "decRight", "accMainrotor", "decMainrotor",                                        // 141
    "deadbandRcRudder", "deadbandGyroZ", "deadbandRcMainrotor", "deadbandGyroXY",                 // 145
    "tailCompensateColle", "tailCompensateCyclic", "tailCompensateColleZero",                     // 149
    "flightTrimPhi", "flightTrimTheta", "invertFlight", "turnbackHeight",                         // 152
    "cruiseVUBuff", "gpsCruiseFailType", "goHomeEnable", "goHomeHeading",                         // 156
    "vuKtotal", "vuKp", "vuKi", "vuKd", "sideDistKtotal", "sideDistKp", "sideDistKi", "sideDistKd", // 160
    "maxAutoSpin", "maxPhi", "maxTheta", "maxVcruise", "minVcruise", "maxClimbrate",              // 168
    "maxDeclinerate", "cruiseVHBuff", "failType", "iocEnable",                                    // 174
    "iocFunctionLeft", "iocFunctionMiddle", "iocFunctionRight",                                   // 178
    nullptr,                                                                                      // 181
    "reachDistAlt", "limitRadius", "limitAlt", "forbidAreaEnable",                                // 182
    "vhStickAcc", "vhStickDec", "vuStickAcc", "vuStickDec",                                       // 186
    "cruiseVHAcc", "cruiseVHDec", "cruiseVUAcc", "cruiseVUDec",                                   // 190
    "cruiseHeading", "maxThetaByhand", "maxPhiByhand", "intelligentGear", "controlModeFunction1", // 194
};
static_assert(sizeof(keyFields) / sizeof(keyFields[0]) == 199, "keys var0 to var198");

QList<ParameterFile::Key> buildKeys()
{
    QList<ParameterFile::Key> keys;
    for (int number = 0; number < int(sizeof(keyFields) / sizeof(keyFields[0])); ++number) {
        if (!keyFields[number])
            continue;
        const UavParamField *field = uavParamFieldByName(keyFields[number]);
        Q_ASSERT_X(field, "ParameterFile", keyFields[number]);
        keys.append({number, field});
    }
    return keys;
}

// How much of a faulty value a message quotes.
constexpr int QuotedValueLength = 24;

// A value as a message shows it: line breaks spelled as in the file, long values cut short.
QString quoted(QString value)
{
    value.replace(QLatin1Char('\r'), QLatin1String("\\r")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return value.size() <= QuotedValueLength ? value : value.left(QuotedValueLength) + QStringLiteral("...");
}

// The key of the first line that opens a quote and does not close it, or an empty text. The INI reader
// would go on reading that value into the following lines, and the keys there would seem missing.
// Quotes are counted as the reader counts them: a backslash escapes the next character, and a ";"
// outside quotes starts a comment.
QString keyWithUnclosedQuote(QByteArray content)
{
    content.replace("\r\n", "\n").replace('\r', '\n');
    for (const QByteArray &line : content.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith(';') || trimmed.startsWith('['))
            continue;
        bool inQuotes = false;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const char c = line.at(i);
            if (c == '\\')
                ++i;
            else if (c == '"')
                inQuotes = !inQuotes;
            else if (c == ';' && !inQuotes)
                break;
        }
        if (inQuotes) {
            const qsizetype equals = line.indexOf('=');
            return QString::fromUtf8(equals < 0 ? trimmed : line.left(equals).trimmed());
        }
    }
    return QString();
}

} // namespace

const QList<ParameterFile::Key> &ParameterFile::keys()
{
    static const QList<Key> table = buildKeys();
    return table;
}

QString ParameterFile::keyName(int number)
{
    return QStringLiteral("var%1").arg(number);
}

QString ParameterFile::withSuffix(const QString &name)
{
    const QString suffix = QStringLiteral(".conf");
    if (name.right(suffix.size()).toLower() == suffix)
        return name;
    return name + suffix;
}

ParameterFile::Result ParameterFile::write(const QString &path, const UavParamBlock &block)
{
    Result result;
    const QFileInfo info(path);
    // The store reads an existing file first; a device or pipe under that name would never end.
    if (path.isEmpty() || (info.exists() && !info.isFile())) {
        result.status = Status::NotWritable;
        return result;
    }
    QSettings settings(path, QSettings::IniFormat);
    for (const Key &key : keys())
        settings.setValue(keyName(key.number), QString::number(uavParamFieldValue(block, *key.field)));
    settings.sync();
    if (settings.status() == QSettings::AccessError)
        result.status = Status::NotWritable;
    return result;
}

ParameterFile::Result ParameterFile::read(const QString &path, UavParamBlock &block)
{
    Result result;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) {
        result.status = Status::Unreadable;
        return result;
    }
    if (info.size() > MaxFileSize) {
        result.status = Status::TooLarge;
        return result;
    }
    // The reader works on a private copy of what was checked: the file may change meanwhile, and the
    // settings store keeps files it has read in a cache that cannot tell a quick rewrite of the same size.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.status = Status::Unreadable;
        return result;
    }
    const QByteArray content = file.read(MaxFileSize + 1);
    if (content.size() > MaxFileSize) {
        result.status = Status::TooLarge;
        return result;
    }
    file.close();
    QTemporaryFile copy;
    if (!copy.open() || copy.write(content) != content.size() || !copy.flush()) {
        result.status = Status::Unreadable;
        return result;
    }
    copy.close();

    const QSettings settings(copy.fileName(), QSettings::IniFormat);
    if (settings.status() == QSettings::AccessError) {
        result.status = Status::Unreadable;
        return result;
    }
    if (settings.status() == QSettings::FormatError) {
        result.status = Status::Malformed;
        return result;
    }
    result.key = keyWithUnclosedQuote(content);
    if (!result.key.isEmpty()) {
        result.status = Status::UnclosedQuote;
        return result;
    }

    // Every key is checked before the block is touched.
    for (const Key &key : keys()) {
        if (!settings.contains(keyName(key.number))) {
            if (result.missingKeys++ == 0)
                result.key = keyName(key.number);
        }
    }
    if (result.missingKeys == keys().size()) {
        result.status = Status::NotParameterFile;
        result.key.clear();
        return result;
    }
    if (result.missingKeys > 0) {
        result.status = Status::MissingKey;
        return result;
    }

    // Anchored at the very end: "$" would also match before a final line break ("12\n").
    static const QRegularExpression wholeNumber(QStringLiteral("\\A([+-]?)0*([0-9]{1,9})\\z"));
    UavParamBlock loaded = block;
    for (const Key &key : keys()) {
        const QString name = keyName(key.number);
        const QVariant raw = settings.value(name);
        // Values are plain text; a list ("1,2") or a typed value ("@Variant(...)") is not a parameter.
        const QString text = raw.typeId() == QMetaType::QString ? raw.toString() : QString();
        const QRegularExpressionMatch match = wholeNumber.match(text);
        if (!match.hasMatch()) {
            static const QRegularExpression digits(QStringLiteral("\\A[+-]?[0-9]+\\z"));
            result.status = digits.match(text).hasMatch() ? Status::OutOfRange : Status::NotANumber;
            result.key = name;
            result.value = quoted(raw.typeId() == QMetaType::QStringList ? raw.toStringList().join(QLatin1Char(','))
                                                                         : text);
            result.minimum = uavParamFieldMinimum(*key.field);
            result.maximum = uavParamFieldMaximum(*key.field);
            return result;
        }
        const int magnitude = match.captured(2).toInt();
        const int value = match.captured(1) == QLatin1String("-") ? -magnitude : magnitude;
        if (value < uavParamFieldMinimum(*key.field) || value > uavParamFieldMaximum(*key.field)) {
            result.status = Status::OutOfRange;
            result.key = name;
            result.value = quoted(text);
            result.minimum = uavParamFieldMinimum(*key.field);
            result.maximum = uavParamFieldMaximum(*key.field);
            return result;
        }
        setUavParamFieldValue(loaded, *key.field, value);
    }
    block = loaded;
    return result;
}
