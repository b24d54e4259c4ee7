/*
 * Shows the connected device, its firmware and the installed package, and runs two jobs whose
 * results arrive later: an update check and the flashing of a local file. updateParameterInfo()
 * reads the link and then starts the check, whose end reaches httpFinished(); what that stores
 * goes to the firmware dialog through latestFirmware(). startUpgrade() both starts and cancels a
 * flashing job, which reports through events that event() turns into log lines and button states.
 * The upgrading flag follows the button's meaning, while FlashRun tells whether a job is still
 * running.
 */
#include "updatesettingpage.h"

#include "ui_updatesettingpage.h"

#include "ExecutableName.h"
#include "FlashRun.h"
#include "FlashwellDialog.h"
#include "HelpPane.h"
#include "PlainTextLog.h"
#include "UpdateCheck.h"
#include "UpdateLog.h"
#include "UpdateServer.h"
#include "UpgradeEvent.h"
#include "Vexlink.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QTextCursor>

namespace {

// The device id the link reports for the supported controller.
constexpr uchar SupportedDeviceId = 19;

} // namespace

updatesettingpage::updatesettingpage(QWidget *parent, Vexlink *link)
    : QWidget(parent)
    , ui(new Ui::updatesettingpage)
{
    // Creates the widgets that the lines below load, connect and style, so it has to come first.
    ui->setupUi(this);
    this->link = link;
    helpBaseUrl = ::helpBaseUrl();
    ui->webViewUpgrade->usePageLook();
    ui->webViewUpgrade->load(helpPageUrl(helpBaseUrl, QStringLiteral("info.html")));

    connect(ui->pushButtonOpenFile, &QPushButton::clicked, this, &updatesettingpage::openFirmwareFile);
    connect(ui->pushButtonStartUpgrade, &QPushButton::clicked, this, &updatesettingpage::startUpgrade);
    connect(ui->labelUpdateFirmware, &ClickedLabel::clicked, this, &updatesettingpage::updateFirmware);
    connect(ui->labelSoftwareUpdateOnline, &ClickedLabel::clicked, this, &updatesettingpage::updateSoftware);
    ui->labelUpdateFirmware->setCursor(Qt::PointingHandCursor);
    ui->labelSoftwareUpdateOnline->setCursor(Qt::PointingHandCursor);

    // The page leaves the link closed after a job: the user connects again with the connection bar.
    flashRun = new FlashRun(this, "updatesettingpage", FlashRun::PortAfterJob::LeftToUser);
    updateCheck = new UpdateCheck(this);
    connect(updateCheck, &UpdateCheck::finished, this, &updatesettingpage::httpFinished);
}

updatesettingpage::~updatesettingpage()
{
    // Stops a running job and waits for its end, so the job never uses the page after this.
    delete flashRun;
    delete ui;
}

// Until a check has stored something, this gives version 0, empty strings and
// FirmwareInfo::NoSize.
FirmwareInfo updatesettingpage::latestFirmware() const
{
    FirmwareInfo info;
    info.version = latestVersion;
    info.name = latestFirmwareName;
    info.notes = releaseNotes;
    info.size = latestFirmwareSize;
    return info;
}

void updatesettingpage::updateParameterInfo()
{
    if (link) {
        currentVersion = link->getFirmwareVersion();
        if (link->getDeviceId() == SupportedDeviceId) {
            ui->labelDeviceId->setText(tr("Quellan Multi-Rotor Controller"));
            deviceSupported = true;
        }
    }
    // The version counts hundredths: 123 is shown as "1.23".
    ui->label_11->setText(QString::number(currentVersion / 100.0, 'f', 2));
    if (!link || !link->isConnected())
        ui->labelUpdateFirmware->setText(tr("Online Upgrade"));
    readSoftwareVersion();
    // Comes after currentVersion has been read from the link, because the check is started with
    // that value.
    checkForUpdates();
}

// ---- local firmware file

void updatesettingpage::openFirmwareFile()
{
    QFileDialog dialog(this, tr("Open Firmware"), QString(), tr("Firmware File(*.qfwb)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // After a cancelled dialog the path chosen earlier stays in force, and the line below logs it
    // again.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        firmwareFilePath = dialog.selectedFiles().constFirst();
    appendPlainLine(tr("Firmware File: ") + firmwareFilePath);
}

// One button serves both ways: with upgrading set, a click cancels the job; otherwise it starts
// one, provided that no earlier job is still running and the chosen path is an existing file.
void updatesettingpage::startUpgrade()
{
    logSnapshotTaken = false;
    if (upgrading) {
        flashRun->stop();
        upgrading = false;
        ui->pushButtonStartUpgrade->setText(tr("Start Upgrade"));
        // The stopped job still posts its Exit; the button works again then.
        ui->pushButtonStartUpgrade->setEnabled(!flashRun->isRunning());
        return;
    }
    // After a cancel, upgrading is already false while the job may not have ended yet, so the flag
    // alone could not keep a second job out.
    if (flashRun->isRunning())
        return;

    ui->textEdit->clear();
    if (firmwareFilePath.isEmpty() || !QFileInfo(firmwareFilePath).isFile()) {
        appendPlainLine(tr("Firmware not exist!"));
        return;
    }
    const FlashRun::Start started = flashRun->start(link, firmwareFilePath);
    if (link)
        Q_EMIT displayCloseCOMPort();
    // Returning before upgrading is set keeps the button at "Start Upgrade", so the next click
    // tries again instead of cancelling.
    if (started == FlashRun::Start::PortNameError) {
        appendPlainLine(tr("Port name error! Make sure you have select right port!"));
        return;
    }
    upgrading = true;
    ui->pushButtonStartUpgrade->setText(tr("Cancel"));
}

// Only asks the job to stop; the flag and the button are reset in event() when the job's end
// arrives.
void updatesettingpage::cancelUpgrade()
{
    flashRun->stop();
}

bool updatesettingpage::event(QEvent *e)
{
    if (e->type() != UpgradeEvent::EventType)
        return QWidget::event(e);
    const auto *upgrade = dynamic_cast<const UpgradeEvent *>(e);
    // An event that has the type number but is not an UpgradeEvent is consumed without effect.
    if (!upgrade)
        return true;
    const FlashRun::Step step = flashRun->takeEvent(*upgrade);
    // The end is tested before the code, so the button and the flag are reset whichever event
    // ended the job.
    if (step.ended) {
        logSnapshotTaken = false;
        ui->textEdit->append(step.line);
        ui->pushButtonStartUpgrade->setText(tr("Start Upgrade"));
        ui->pushButtonStartUpgrade->setEnabled(true);
        upgrading = false;
    } else if (step.code == UpgradeEventCode::Progress) {
        // The first progress event keeps a copy of the log, and each one rewrites the text as that
        // copy plus one line. So 41% takes the place of 40% instead of adding a line, until the
        // end of the job or the next click on the button drops the copy.
        if (!logSnapshotTaken) {
            logSnapshot = ui->textEdit->toPlainText();
            logSnapshotTaken = true;
        }
        ui->textEdit->setPlainText(logSnapshot + QLatin1Char('\n') + tr("Upgrade Progress: %1%").arg(step.progress));
        ui->textEdit->moveCursor(QTextCursor::End);
    } else if (!step.line.isEmpty()) {
        ui->textEdit->append(step.line);
    }
    return true;
}

void updatesettingpage::appendPlainLine(const QString &text)
{
    appendPlainParagraph(ui->textEdit, text);
}

// ---- the firmware dialog and the external updater

void updatesettingpage::updateFirmware()
{
    if (!deviceSupported)
        return;
    if (flashRun->isRunning()) {
        // One flashing job per process: the dialog would start its own.
        qCDebug(lcUpdate) << "the firmware dialog waits until the running job has ended";
        return;
    }
    FlashwellDialog dialog(nullptr);
    dialog.setVexlink(link);
    dialog.setCurrentVersion(currentVersion);
    dialog.setLatestFirmware(latestFirmware());
    // Blocks until the dialog is closed, which is why it can live on the stack and why everything
    // it needs is set before.
    dialog.exec();
}

void updatesettingpage::updateSoftware()
{
    // Looks in the current working directory, which the updater also gets as its own;
    // readSoftwareVersion() reads from the application's directory instead, and the two can
    // differ.
    const QString program = QDir::current().absoluteFilePath(executableFileName(QStringLiteral("Updater")));
    if (!QProcess::startDetached(program, QStringList(), QDir::currentPath()))
        qCWarning(lcUpdate) << "cannot start the updater" << program;
}

// ---- the update check

void updatesettingpage::checkForUpdates()
{
    // A newer check replaces one still running.
    if (!updateCheck->start(currentVersion)) {
        // Static, so the message is logged once per process although each refresh of the page
        // comes through here.
        static bool told = false;
        if (!told)
            qCDebug(lcUpdate) << "no update server set in" << UpdateServer::settingsFile() << "- no update checks";
        told = true;
    }
}

void updatesettingpage::httpFinished()
{
    // Cleared before the outcome is known, so notes remain only if this check found new firmware.
    // The version, by contrast, stays as it was after a failed check or a foreign product.
    releaseNotes.clear();
    // Without a connection the label keeps the "Online Upgrade" text that updateParameterInfo()
    // gave it, while the stored values are still updated.
    const bool connected = link && link->isConnected();
    const UpdateConfig &config = updateCheck->config();
    switch (updateCheck->outcome()) {
    case UpdateCheck::Outcome::Failed:
        // What the last check that succeeded learned is kept, but it is not shown as this check's answer.
        if (connected)
            ui->labelUpdateFirmware->setText(tr("Update check failed"));
        break;
    case UpdateCheck::Outcome::ForeignProduct:
        break;
    case UpdateCheck::Outcome::NoUpdate:
        latestVersion = config.version;
        if (connected)
            ui->labelUpdateFirmware->setText(tr("No Update"));
        break;
    case UpdateCheck::Outcome::NewFirmware:
        latestVersion = config.version;
        if (connected)
            ui->labelUpdateFirmware->setText(tr("New firmware available!"));
        if (config.hasFirmwareName) {
            latestFirmwareName = config.firmwareName;
            latestFirmwareSize = config.firmwareSize;
        }
        releaseNotes = config.notes;
        break;
    }
}

// ---- the installed software package

void updatesettingpage::readSoftwareVersion()
{
    QFile file(QCoreApplication::applicationDirPath() + QStringLiteral("/Packages.xml"));
    // A missing, unreadable or malformed file, or one with another root element, leaves the
    // version label as it was.
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return;
    QDomDocument document;
    if (!document.setContent(&file))
        return;
    file.close();
    const QDomElement root = document.documentElement();
    if (root.tagName() != QLatin1String("Packages"))
        return;
    // Each package writes to the same label, so with several of them the last Version element in
    // the file is the one shown.
    for (QDomElement package = root.firstChildElement(QStringLiteral("Package")); !package.isNull();
         package = package.nextSiblingElement(QStringLiteral("Package")))
        showPackageVersion(package);
}

void updatesettingpage::showPackageVersion(const QDomNode &package)
{
    for (QDomNode node = package.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement element = node.toElement();
        if (!element.isNull() && element.tagName() == QLatin1String("Version"))
            ui->labelSoftwareVersion->setText(element.text());
    }
}
