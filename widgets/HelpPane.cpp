/*
 * Turns the language setting and a file name into a local file URL and shows that page in a text
 * browser, or empties the browser when there is no such file.
 */
#include "HelpPane.h"

#include "Language.h"

#include <QDir>
#include <QFileInfo>

QString helpBaseUrl()
{
    const QString dir = QDir::currentPath();
    switch (g_language) {
    case Language::English:
        return dir + QStringLiteral("/doc/en_US/");
    case Language::Chinese:
        return dir + QStringLiteral("/doc/zh_CN/");
    default:
        return dir;
    }
}

QUrl helpPageUrl(const QString &base, const QString &fileName)
{
    return QUrl::fromLocalFile(base + fileName);
}

HelpPane::HelpPane(QWidget *parent)
    : QTextBrowser(parent)
{
    setReadOnly(true);
    setOpenLinks(true);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
}

void HelpPane::usePageLook()
{
    setStyleSheet(QStringLiteral("background-color:transparent"));
    QFont arial = font();
    arial.setFamily(QStringLiteral("Arial"));
    setFont(arial);  // also the document's default font
}

void HelpPane::load(const QUrl &url)
{
    // Records the page last asked for, even if its file is missing; following a link inside the
    // pane does not change it.
    current = url;
    if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile()) {
        setSearchPaths({QFileInfo(url.toLocalFile()).absolutePath()});
        setSource(url);
    } else {
        clear();
    }
}
