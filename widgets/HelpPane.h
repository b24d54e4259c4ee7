#pragma once

#include <QString>
#include <QTextBrowser>
#include <QUrl>

// Where a page's help files lie: the current directory + "/doc/en_US/" or "/doc/zh_CN/" by g_language,
// or the bare current directory for any other language value. A local directory with a trailing slash
// (none for the bare directory), to which a page appends its file name.
QString helpBaseUrl();

// The URL of help file `fileName` under `base` (a local path as helpBaseUrl() gives it).
QUrl helpPageUrl(const QString &base, const QString &fileName);

// A read-only pane that shows one local HTML help page, with its pictures and links to other help pages.
class HelpPane : public QTextBrowser
{
    Q_OBJECT

public:
    explicit HelpPane(QWidget *parent = nullptr);

    // The look of a help pane beside a page's controls: no background of its own, text in Arial. Called by
    // the page after its form is set up (the form sets the pane's font).
    void usePageLook();

    // Shows the page at `url`; a page that cannot be read leaves the pane empty.
    void load(const QUrl &url);
    QUrl url() const { return current; }

private:
    QUrl current;
};
