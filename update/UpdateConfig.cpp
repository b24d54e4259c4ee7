#include "UpdateConfig.h"

#include "UpdateLog.h"

#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUrl>

UpdateConfig UpdateConfig::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return UpdateConfig();
    return parse(file.readAll());
}

UpdateConfig UpdateConfig::parse(const QByteArray &xml)
{
    UpdateConfig config;
    QDomDocument document;
    if (!document.setContent(xml, false))
        return config;
    config.parsed = true;

    const QDomElement root = document.documentElement();
    if (!root.hasAttribute(QStringLiteral("name")) || root.attribute(QStringLiteral("name")) != QLatin1String(ProductName))
        return config;
    config.forThisProduct = true;

    bool ok = false;
    const int version = root.attribute(QStringLiteral("version")).toInt(&ok, 10);
    config.version = ok ? version : 0;

    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("files")) {
            const QDomElement file = child.firstChildElement();
            if (!file.isNull() && file.hasAttribute(QStringLiteral("name"))) {
                config.hasFirmwareName = true;
                config.firmwareName = file.attribute(QStringLiteral("name"));
                const qint64 size = file.attribute(QStringLiteral("size")).toLongLong(&ok, 10);
                config.firmwareSize = ok && size >= 0 ? size : -1;
            }
        } else if (child.tagName() == QLatin1String("update")) {
            for (QDomElement item = child.firstChildElement(); !item.isNull(); item = item.nextSiblingElement()) {
                if (item.hasAttribute(QStringLiteral("content")))
                    config.notes += item.attribute(QStringLiteral("content")) + QStringLiteral("\r\n");
            }
        }
    }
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
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    auto *file = new QTemporaryFile(QDir::tempPath() + QLatin1Char('/') + info.completeBaseName()
                                    + QStringLiteral(".XXXXXX") + suffix);
    file->setAutoRemove(false);
    if (!file->open()) {
        qCDebug(lcUpdate) << "cannot make a file for" << name << "in" << QDir::tempPath();
        delete file;
        return nullptr;
    }
    return file;
}
