#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class MySplashScreen;
class QTranslator;
class QUrl;
class Vexlink;
class contentWidget;
class statusWidget;
class titleWidget;
class toolWidget;

// The one window of the main program: frameless, 850 x 600, rounded corners, painted with the frame
// picture. It owns the link for the whole run, stacks the title bar, the connection bar, the page
// container and the status bar, and wires them and the link together.
class mainWidget : public QWidget
{
    Q_OBJECT

public:
    explicit mainWidget(MySplashScreen *splash, QWidget *parent = nullptr);
    ~mainWidget() override;

    Vexlink *vexlink() const { return link; }
    toolWidget *connectionBarWidget() const { return connectionBar; }
    statusWidget *statusBarWidget() const { return statusBar; }
    contentWidget *pageContainerWidget() const { return pageContainer; }
    titleWidget *titleBarWidget() const { return titleBar; }

    // Where the language menu opens, in window coordinates (just below the title bar).
    static constexpr int MenuX = 128;
    static constexpr int MenuY = 30;

    // Hands a document (the manual) to a program that shows it; true when one took it. Unset, the desktop's
    // default viewer for the file is asked (QDesktopServices).
    using DocumentOpener = std::function<bool(const QUrl &)>;
    void setDocumentOpener(DocumentOpener opener) { documentOpener = std::move(opener); }

public Q_SLOTS:
    void changeListWidget(int index);

private Q_SLOTS:
    void showMin();
    void showLanguage();
    void showFeedback();
    void setPicName(QString name);
    void langChangeToEn();
    void langChangeToZh();
    void onWriteFlash();
    void showHelp();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void restorePort(const QString &savedPort);
    void saveLanguage(int language);

    QString picName;
    // The window's rounded frame as last painted; rebuilt (with the window mask) only when the picture or
    // the size changes, not on every repaint.
    QPixmap framePixmap;
    Vexlink *link = nullptr;
    toolWidget *connectionBar = nullptr;
    statusWidget *statusBar = nullptr;
    contentWidget *pageContainer = nullptr;
    titleWidget *titleBar = nullptr;
    std::unique_ptr<QTranslator> translator;
    DocumentOpener documentOpener;
};
