/*
 * Turns a downloaded configuration into an UpdateConfig and makes the temporary file that the
 * download goes into. read() checks the size and passes the bytes to parse(), which walks the XML
 * once, tracking depth and the current section instead of building a tree. A file that cannot be
 * read or parsed gives a default UpdateConfig, with parsed false, so no partial values get out.
 * createDownloadCopy() works apart from these and leaves closing and removal to its caller.
 */
#include "UpdateConfig.h"

#include "DownloadFile.h"
#include "UpdateLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUrl>
#include <QXmlStreamReader>

UpdateConfig UpdateConfig::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text) || file.size() > MaxFileSize)
        return UpdateConfig();
    return parse(file.read(MaxFileSize));
}

UpdateConfig UpdateConfig::parse(const QByteArray &xml)
{
    UpdateConfig config;
    QXmlStreamReader reader(xml);
    // Names are compared with their prefix as written, so "x:files" is not "files"; an undeclared
    // prefix is no error.
    reader.setNamespaceProcessing(false);
    // Where the reader is: the depth of the current element (1 for the root), and what the root's child
    // at depth 2 is. Only the root, its children and their children carry anything.
    int depth = 0;
    enum class Section { Other, Files, Update } section = Section::Other;
    bool firstInFiles = false;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement) {
            // An empty element also reports an end, so each counted start is matched: root 1,
            // files 2, file 3, back to 2 and 1, then update 2.
            --depth;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (++depth > MaxDepth) {
            qCDebug(lcUpdate) << "update configuration nested deeper than" << MaxDepth << "elements: not read";
            return UpdateConfig();
        }
        const QXmlStreamAttributes attributes = reader.attributes();
        if (depth == 1) {
            config.forThisProduct = attributes.value(QLatin1String("name")) == QLatin1String(ProductName);
            if (attributes.hasAttribute(QLatin1String("version"))) {
                bool ok = false;
                const uint version = attributes.value(QLatin1String("version")).toUInt(&ok, 10);
                // "105" gives 105, while "70000", "1.05" and an empty value are invalid and give
                // 0. A missing attribute skips this and stays a valid 0.
                config.versionValid = ok && version <= 0xFFFF;
                config.version = config.versionValid ? quint16(version) : 0;
            }
        } else if (depth == 2) {
            const QStringView tag = reader.qualifiedName();
            section = tag == QLatin1String("files") ? Section::Files
                : tag == QLatin1String("update")    ? Section::Update
                                                    : Section::Other;
            firstInFiles = true;
        } else if (depth == 3 && section == Section::Files && firstInFiles) {
            // Cleared even if this child has no name, so a second child is never taken in its
            // place.
            firstInFiles = false;
            if (attributes.hasAttribute(QLatin1String("name"))) {
                config.hasFirmwareName = true;
                config.firmwareName = attributes.value(QLatin1String("name")).toString();
                config.firmwareSize = FirmwareInfo::NoSize;
                if (attributes.hasAttribute(QLatin1String("size"))) {
                    bool ok = false;
                    const qint64 size = attributes.value(QLatin1String("size")).toLongLong(&ok, 10);
                    config.firmwareSize = ok && size >= 0 ? size : FirmwareInfo::BadSize;
                }
            }
        } else if (depth == 3 && section == Section::Update) {
            if (attributes.hasAttribute(QLatin1String("content")))
                config.notes += attributes.value(QLatin1String("content")).toString() + QStringLiteral("\r\n");
        }
    }
    // A cut-off document ends the loop with an error too; whatever was gathered by then is
    // dropped.
    if (reader.hasError()) {
        qCDebug(lcUpdate) << "update configuration not read:" << reader.errorString();
        return UpdateConfig();
    }
    if (!config.forThisProduct)
        config = UpdateConfig();  // nothing below a foreign root counts
    config.parsed = true;
    return config;
}

QFile *UpdateConfig::createDownloadCopy(const QUrl &url)
{
    const QString name = url.fileName();
    if (name.isEmpty())
        return nullptr;
    // A fixed name in a shared temporary directory could be prepared by someone else (a link to another
    // file, say), and two checks would write one file; a unique name made by this program avoids both.
    const QFileInfo info(name);
    // "a.b.xml" becomes "a.b.XXXXXX.xml", and QTemporaryFile replaces the X's.
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    auto *file = new QTemporaryFile(QDir::tempPath() + QLatin1Char('/') + info.completeBaseName()
                                    + QStringLiteral(".XXXXXX") + suffix);
    // UpdateCheck deletes the file object before reading the copy by its name; automatic removal
    // would take the copy away with the object.
    file->setAutoRemove(false);
    if (!DownloadFile::open(file)) {
        qCDebug(lcUpdate) << "cannot make a file for" << name << "in" << QDir::tempPath();
        delete file;
        return nullptr;
    }
    return file;
}
