/*
 * Builds the fixed-size feedback window and swaps its two views, the form and the upload status.
 * The constructor reads the language from sys.ini and installs the translator before it creates
 * either view. Afterwards signals drive everything: the form's start of an upload brings up the
 * status view, the upload's result is shown there, and the status view's own signal brings the
 * form back.
 */
#include "RvMainWidget.h"

#include "FeedbackLogging.h"
#include "Language.h"
#include "RvOpinaraClient.h"
#include "RvUploadStatus.h"

#include <QApplication>
#include <QScreen>
#include <QSettings>
#include <QTranslator>
#include <QVBoxLayout>

RvMainWidget::RvMainWidget(QWidget *parent)
    : QWidget(parent)
{
    const QString appDir = QCoreApplication::applicationDirPath();
    const QString settingsPath = appDir + QStringLiteral("/sys.ini");
    qCDebug(lcFeedback) << "settings file:" << settingsPath;
    QSettings settings(settingsPath, QSettings::IniFormat);
    // A missing file or key, or a text that is no number, reads as 0 (English).
    language = quint8(settings.value(Language::SettingsKey).toInt());
    // Numbers, and Qt's own texts such as a file's type in the file dialog, follow the language.
    QLocale::setDefault(Language::locale(language));

    // The translator goes with the window, which lives as long as the program.
    auto *translator = new QTranslator(this);
    // The cast to quint8 wraps: 256 in the settings counts as 0, while -1 becomes 255, loads no
    // file and leaves the source texts. A failed load has the same effect, so its result is
    // dropped.
    if (language == 0)
        (void)translator->load(appDir + QStringLiteral("/language/quellanopinara_en.qm"));
    else if (language == 1)
        (void)translator->load(appDir + QStringLiteral("/language/quellanopinara_zh.qm"));
    // Must come before the title and the child widgets, as tr() translates at the moment it is
    // called.
    QCoreApplication::installTranslator(translator);

    setWindowTitle(tr("Feedback"));
    resize(602, 342);
    setFixedSize(602, 342);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // 301 and 171 are half the window's size: on a 1920 x 1080 screen its corner lands at (659,
    // 369).
    setGeometry(screen.width() / 2 - 301, screen.height() / 2 - 171, 602, 342);

    feedbackClient = new RvOpinaraClient(this);
    uploadStatus = new RvUploadStatus(this);
    // Not in the layout yet, but already a child of the window: unless hidden, it would appear
    // together with the form.
    uploadStatus->hide();

    mainLayout = new QVBoxLayout;
    mainLayout->setSpacing(0);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->addWidget(feedbackClient);
    setLayout(mainLayout);

    connect(feedbackClient, &RvOpinaraClient::startUpload, this, &RvMainWidget::goToStatusWidget);
    connect(uploadStatus, &RvUploadStatus::returnToClient, this, &RvMainWidget::goToClientWidget);
    connect(feedbackClient, &RvOpinaraClient::uploadError, this, &RvMainWidget::uploadError);
    connect(feedbackClient, &RvOpinaraClient::uploadFinished, this, &RvMainWidget::uploadFinished);
}

RvMainWidget::~RvMainWidget() = default;

void RvMainWidget::goToStatusWidget()
{
    // Removing a widget from the layout neither hides nor deletes it, hence the separate hide()
    // below.
    mainLayout->removeWidget(feedbackClient);
    mainLayout->addWidget(uploadStatus);
    uploadStatus->show();
    uploadStatus->startWaiting();
    feedbackClient->hide();
}

void RvMainWidget::goToClientWidget()
{
    mainLayout->removeWidget(uploadStatus);
    mainLayout->addWidget(feedbackClient);
    uploadStatus->hide();
    uploadStatus->stopWaiting();
    feedbackClient->show();
}

void RvMainWidget::uploadError(qint8 error)
{
    uploadStatus->showFailure(error);
}

void RvMainWidget::uploadFinished()
{
    uploadStatus->showSuccess();
}
