#include "mainWidget.h"

#include "AppLog.h"
#include "EditGate.h"
#include "ExecutableName.h"
#include "Language.h"
#include "MySplashScreen.h"
#include "SysIni.h"
#include "Vexlink.h"
#include "contentWidget.h"
#include "statusWidget.h"
#include "titleWidget.h"
#include "toolWidget.h"

#include <QApplication>
#include <QBitmap>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QSettings>
#include <QThread>
#include <QTranslator>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int StepPauseMs = 50;
constexpr int CornerRadius = 5;

// Reports one start-up step on the splash screen; every step but the last is followed by a short pause.
void startupStep(MySplashScreen *splash, int progress)
{
    if (splash)
        splash->setProgress(progress);
    if (progress < 100)
        QThread::msleep(StepPauseMs);
}

QString translationFile(int language)
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/language/");
    return dir + (language == Language::English ? QStringLiteral("QuellanRidorIdiruAssistant_en.qm")
                                                : QStringLiteral("QuellanRidorIdiruAssistant_zh.qm"));
}

} // namespace

mainWidget::mainWidget(MySplashScreen *splash, QWidget *parent)
    : QWidget(parent)
{
    // 1: settings, language, window.
    QSettings settings(SysIni::path(), QSettings::IniFormat);
    g_language = quint8(settings.value(SysIni::LangKey, 0).toInt());
    // Numbers follow the language, not the system.
    QLocale::setDefault(Language::locale(g_language));
    translator = std::make_unique<QTranslator>();
    if (g_language == Language::English || g_language == Language::Chinese) {
        if (!translator->load(translationFile(g_language)))
            qCDebug(lcApp) << "no translation" << translationFile(g_language);
    }
    QCoreApplication::installTranslator(translator.get());
    setFixedSize(850, 600);
    setWindowFlags(Qt::FramelessWindowHint);
    picName = QStringLiteral("://images/frame.png");
    startupStep(splash, 10);

    // 2: title bar.
    titleBar = new titleWidget(this);
    connect(titleBar, &titleWidget::showMin, this, &mainWidget::showMin);
    connect(titleBar, &titleWidget::showMenu, this, &mainWidget::showLanguage);
    connect(titleBar, &titleWidget::showFeedback, this, &mainWidget::showFeedback);
    connect(titleBar, &titleWidget::showHelp, this, &mainWidget::showHelp);
    startupStep(splash, 20);

    // 3: connection bar.
    connectionBar = new toolWidget(this);
    connectionBar->setFocus(Qt::OtherFocusReason);
    startupStep(splash, 30);

    // 4: status bar.
    statusBar = new statusWidget(this);
    QPalette statusPalette;
    statusPalette.setBrush(QPalette::All, QPalette::WindowText, QBrush(Qt::white));
    statusBar->setPalette(statusPalette);
    startupStep(splash, 40);

    // 5: the link and the pages.
    link = Vexlink::createClass();
    pageContainer = new contentWidget(this, link);
    startupStep(splash, 50);

    // 6: wiring.
    qRegisterMetaType<StringList>("StringList");
    connect(connectionBar, &toolWidget::askVexlinkThreadUpdateDevices, link, &Vexlink::refreshDevices,
            Qt::QueuedConnection);
    connect(link, &Vexlink::updatePortNames, connectionBar, &toolWidget::updatePortCombo, Qt::QueuedConnection);
    connect(connectionBar, &toolWidget::serialConnect, link, &Vexlink::connectCom);
    connect(connectionBar, &toolWidget::serialDisconnect, link, &Vexlink::disconnectCom);
    connect(connectionBar->comboBoxPort, &QComboBox::currentTextChanged, link, &Vexlink::portNameChanged,
            Qt::QueuedConnection);
    // Queued alike, so the reason of a failed open arrives before its status pair.
    connect(link, &Vexlink::portOpenFailed, statusBar, &statusWidget::portOpenFailed, Qt::QueuedConnection);
    connect(link, &Vexlink::statusChangedText, statusBar,
            qOverload<quint16, quint16>(&statusWidget::statusTextChanged), Qt::QueuedConnection);
    connect(pageContainer, &contentWidget::displayCloseCOMPort, connectionBar, &toolWidget::onDisplayCloseCOMPort);
    connect(pageContainer, &contentWidget::displayCloseCOMPort, statusBar, &statusWidget::onDisplayCloseCOMPort);
    connect(connectionBar, &toolWidget::writeFlash, this, &mainWidget::onWriteFlash);
    // Nothing changes the controller before its block has been read whole; the status bar says why a
    // request was refused, that the block is being read, and when a read found an upload cut off.
    EditGate *gate = EditGate::of(link);
    connect(gate, &EditGate::refused, statusBar, qOverload<QString>(&statusWidget::statusTextChanged));
    connect(gate, &EditGate::openChanged, connectionBar, &toolWidget::setWriteFlashAllowed);
    connectionBar->setWriteFlashAllowed(gate->isOpen());
    // Queued, as the status pairs are, so that the messages keep the order in which the link raised them.
    connect(link->blockReadNotifier(), &BlockReadNotifier::blockReadChanged, statusBar,
            &statusWidget::blockReadChanged, Qt::QueuedConnection);
    connect(link->blockReadNotifier(), &BlockReadNotifier::uploadIncomplete, statusBar,
            &statusWidget::uploadIncomplete, Qt::QueuedConnection);
    startupStep(splash, 60);

    // 7: the link's pacing thread.
    link->start(QThread::InheritPriority);
    startupStep(splash, 70);

    // 8: ports.
    restorePort(settings.value(SysIni::PortKey).toString());
    startupStep(splash, 80);

    // 9: layout.
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(titleBar);
    layout->addWidget(connectionBar);
    layout->addWidget(pageContainer);
    layout->addWidget(statusBar);
    pageContainer->setContentsMargins(0, 0, 0, 0);
    startupStep(splash, 90);

    // 10: the page list, the summary links, the page notices.
    connect(link, &Vexlink::parametersChanged, pageContainer, &contentWidget::updateAllPages);
    connect(connectionBar->listWidgetPage, &QListWidget::currentItemChanged, pageContainer,
            &contentWidget::changePage);
    connect(pageContainer, &contentWidget::changeListWidgetSignal, this, &mainWidget::changeListWidget);
    connect(pageContainer, &contentWidget::noticeStatusChanged, statusBar,
            qOverload<QString>(&statusWidget::statusTextChanged));
    startupStep(splash, 100);
}

mainWidget::~mainWidget()
{
    // A failed write is not reported: the port is only a convenience for the next start.
    SysIni::writeValue(SysIni::PortKey, link->getPortName());
    // Stops the pacing thread and waits for it, closes the port and releases the link. The pages, which
    // go with the window's children afterwards, only borrowed it.
    link->stop();
    Vexlink::destroyClass(link);
    link = nullptr;
    QCoreApplication::removeTranslator(translator.get());
}

void mainWidget::restorePort(const QString &savedPort)
{
    const QStringList ports = link->getPortList();
    connectionBar->updatePortCombo(ports);
    if (PortNames::isPortName(savedPort)) {
        const int index = ports.indexOf(savedPort);
        if (index >= 0) {
            connectionBar->comboBoxPort->setCurrentIndex(index);
            link->setPortName(savedPort);
        }
    }
}

void mainWidget::paintEvent(QPaintEvent *)
{
    const int w = width();
    const int h = height();
    if (framePixmap.size() != size()) {
        QBitmap mask(w, h);
        mask.clear();
        {
            QPainter p(&mask);
            p.setBrush(QBrush(Qt::color1));
            p.drawRoundedRect(0, 0, w, h, CornerRadius, CornerRadius, Qt::AbsoluteSize);
        }
        setMask(mask);

        framePixmap = QPixmap(w, h);
        framePixmap.fill(Qt::white);
        {
            QPainter p(&framePixmap);
            p.setRenderHint(QPainter::Antialiasing);
            p.setBrush(QBrush(QImage(picName)));
            p.setPen(QPen(Qt::black));
            p.drawRoundedRect(0, 0, w, h, CornerRadius, CornerRadius, Qt::AbsoluteSize);
        }
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, framePixmap);
}

void mainWidget::showMin()
{
    showMinimized();
}

void mainWidget::showLanguage()
{
    QMenu menu(this);
    QAction *english = menu.addAction(tr("English"));
    QAction *chinese = menu.addAction(tr("Chinese"));
    english->setCheckable(true);
    chinese->setCheckable(true);
    english->setChecked(g_language == Language::English);
    chinese->setChecked(g_language == Language::Chinese);
    connect(english, &QAction::triggered, this, &mainWidget::langChangeToEn);
    connect(chinese, &QAction::triggered, this, &mainWidget::langChangeToZh);
    menu.exec(mapToGlobal(QPoint(MenuX, MenuY)));
}

void mainWidget::showFeedback()
{
    // Started by its path, without a shell and without arguments; it runs on its own.
    QProcess::startDetached(applicationProgramPath(QStringLiteral("QuellanOpinara")), QStringList());
}

void mainWidget::setPicName(QString name)
{
    picName = name;
    framePixmap = QPixmap();
    update();
}

void mainWidget::saveLanguage(int language)
{
    if (!SysIni::writeValue(SysIni::LangKey, QString::number(language))) {
        QMessageBox box(QMessageBox::Warning, tr("Info"),
                        tr("The language could not be saved: %1 cannot be written.")
                            .arg(QDir::toNativeSeparators(SysIni::path())),
                        QMessageBox::Ok);
        box.exec();
        return;
    }
    QMessageBox box;
    box.setIcon(QMessageBox::Information);
    box.setWindowTitle(tr("Info"));
    if (language == Language::English)
        box.setText(tr("<font color = 'black'>Please restart the application!</font>"));
    else
        box.setText(QString::fromUtf8("<font color = 'red'>请重启应用程序!</font>"));
    box.exec();
}

void mainWidget::langChangeToEn()
{
    saveLanguage(Language::English);
}

void mainWidget::langChangeToZh()
{
    saveLanguage(Language::Chinese);
}

void mainWidget::onWriteFlash()
{
    if (!EditGate::allowCommand(link))
        return;
    link->setCommand(LinkCommand::WriteFlash);
    statusBar->statusTextChanged(tr("Write flash now..."));
}

void mainWidget::showHelp()
{
    QString manual;
    if (g_language == Language::English)
        manual = QStringLiteral("./Manual/Quellan_M_Manual_EN.pdf");
    else if (g_language == Language::Chinese)
        manual = QStringLiteral("./Manual/Quellan_M_Manual_ZH.pdf");
    else
        return;
    const QString path = QDir::cleanPath(QDir::current().absoluteFilePath(manual));
    const QUrl url = QUrl::fromLocalFile(path);
    // A manual that is not there, or that no program here can show, is named with its place, so that the
    // user knows what went wrong and can open it another way.
    QString problem;
    if (!QFileInfo(path).isFile())
        problem = tr("The manual cannot be opened: this file is missing:\n%1");
    else if (!(documentOpener ? documentOpener(url) : QDesktopServices::openUrl(url)))
        problem = tr("The manual cannot be opened: no program to show PDF files was found. You can open it with a "
                     "PDF viewer yourself:\n%1");
    if (problem.isEmpty())
        return;
    QMessageBox box(QMessageBox::Warning, tr("Info"), problem.arg(QDir::toNativeSeparators(path)), QMessageBox::Ok,
                    this);
    box.setTextFormat(Qt::PlainText);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.exec();
}

void mainWidget::changeListWidget(int index)
{
    connectionBar->listWidgetPage->setCurrentRow(index);
}
