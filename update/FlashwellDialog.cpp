/*
 * Leads the user from an update check through the download to the flashing, with one button whose
 * meaning is buttonState: Download fetches the firmware, StartUpgrade flashes the stored file,
 * StopUpgrade ends the job, and the job's Exit event leads back to Download. The check and the
 * download both report to httpFinished(), where downloadKind says whose result to show, so it is
 * set before either starts and after abandonDownload() has given up what still runs. The job
 * reports through posted events, which event() passes to the FlashRun.
 */
#include "FlashwellDialog.h"

#include "ui_FlashwellDialog.h"

#include "FirmwareDownload.h"
#include "FlashRun.h"
#include "PlainTextLog.h"
#include "UpdateCheck.h"
#include "UpdateLog.h"
#include "UpdateServer.h"
#include "UpgradeEvent.h"
#include "Vexlink.h"

#include <QBitmap>
#include <QPainter>

#include <climits>

FlashwellDialog::FlashwellDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::FlashwellDialog)
{
    ui->setupUi(this);
    connect(ui->pushButtonClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->pushButtonRefresh, &QPushButton::clicked, this, &FlashwellDialog::refreshXml);
    connect(ui->pushButtonDownloadFirmware, &QPushButton::clicked, this, &FlashwellDialog::downloadFirmware);
    setWindowFlags(Qt::FramelessWindowHint);
    ui->progressBar->hide();
    // The dialog gives the port back to the link when its job has ended.
    flashRun = new FlashRun(this, "FlashwellDialog", FlashRun::PortAfterJob::GivenBack);
    updateCheck = new UpdateCheck(this);
    connect(updateCheck, &UpdateCheck::finished, this, &FlashwellDialog::httpFinished);
    firmwareDownload = new FirmwareDownload(this);
    connect(firmwareDownload, &FirmwareDownload::finished, this, &FlashwellDialog::httpFinished);
    connect(firmwareDownload, &FirmwareDownload::progress, this, &FlashwellDialog::updateDataReadProgress);
    // No firmware is known yet: setLatestFirmware() or a check that ends without failing enables
    // the button first.
    ui->pushButtonDownloadFirmware->setEnabled(false);
}

FlashwellDialog::~FlashwellDialog()
{
    // Stops a running job and waits for its end, so the job never uses the dialog after this.
    delete flashRun;
    // Still hides the progress bar and enables the button when a download runs, so it has to come
    // before `ui` is deleted.
    abandonDownload();
    link = nullptr;
    delete ui;
}

void FlashwellDialog::setVexlink(Vexlink *vexlink)
{
    link = vexlink;
}

void FlashwellDialog::setCurrentVersion(quint16 version)
{
    currentVersion = version;
    // Versions are stored times 100, and two decimals are kept: 110 shows as 1.10.
    ui->label_3->setText(QString::number(version / 100.0, 'f', 2));
}

void FlashwellDialog::setLatestFirmware(FirmwareInfo info)
{
    latestVersion = info.version;
    latestFirmwareName = info.name;
    releaseNotes = info.notes;
    latestFirmwareSize = info.size;
    // Anything below 1.00 counts as no firmware, also the 0 of a FirmwareInfo that was never
    // filled in: the text is emptied and nothing can be downloaded.
    if (latestVersion <= 99) {
        ui->textEdit->clear();
        ui->pushButtonDownloadFirmware->setEnabled(false);
        return;
    }
    ui->pushButtonDownloadFirmware->setEnabled(true);
    ui->textEdit->setPlainText(tr("The latest firmware version: ") + QString::number(latestVersion / 100.0, 'f', 2));
    appendPlainParagraph(ui->textEdit, tr("Update:") + QStringLiteral("\r\n") + releaseNotes);
}

// Escape ends up here and not at the Close button, so disabling that button is not enough to keep
// the dialog open while a job runs.
void FlashwellDialog::reject()
{
    if (buttonState == DownloadButtonState::StopUpgrade)
        return;
    QDialog::reject();
}

// ---- downloads

void FlashwellDialog::refreshXml()
{
    // Going on would set buttonState back to Download under a running job, and the button could no
    // longer stop it.
    if (buttonState == DownloadButtonState::StopUpgrade)
        return;
    abandonDownload();
    downloadKind = DownloadKind::UpdateConfig;
    ui->pushButtonDownloadFirmware->setText(tr("Download"));
    // A firmware file downloaded before is no longer offered for flashing: after a refresh the
    // button downloads again.
    buttonState = DownloadButtonState::Download;
    ui->textEdit->setPlainText(tr("Checking for firmware updates..."));
    if (!updateCheck->start(currentVersion)) {
        qCWarning(lcUpdate) << "no update server set in" << UpdateServer::settingsFile();
        ui->textEdit->setPlainText(tr("Server error: Can Not Check Update Information!"));
    }
}

void FlashwellDialog::abandonDownload()
{
    updateCheck->abandon();
    // FirmwareDownload::abandon() sends no finished(), so showFirmwareDownload() will not run and
    // the bar and the button are put right here. With no download running both are left as they
    // are.
    if (firmwareDownload->isRunning()) {
        firmwareDownload->abandon();
        ui->progressBar->hide();
        // The download is over: the button may start another.
        ui->pushButtonDownloadFirmware->setEnabled(true);
    }
}

void FlashwellDialog::updateDataReadProgress(qint64 bytesRead, qint64 totalBytes)
{
    if (downloadKind != DownloadKind::Firmware)
        return;
    if (totalBytes <= 0) {
        // A range from 0 to 0 makes the bar a busy indicator without a percentage.
        ui->progressBar->setRange(0, 0);  // the server gave no length
        return;
    }
    // The bar counts in bytes here, so 51200 of 204800 shows as 25%. QProgressBar takes int, hence
    // the cap at INT_MAX for both numbers.
    ui->progressBar->setMaximum(int(qMin<qint64>(totalBytes, INT_MAX)));
    ui->progressBar->setValue(int(qMin<qint64>(bytesRead, INT_MAX)));
}

void FlashwellDialog::httpFinished()
{
    switch (downloadKind) {
    case DownloadKind::UpdateConfig:
        showUpdateCheck();
        break;
    case DownloadKind::Firmware:
        showFirmwareDownload();
        break;
    default:
        break;
    }
}

void FlashwellDialog::showUpdateCheck()
{
    releaseNotes.clear();
    const UpdateConfig &config = updateCheck->config();
    switch (updateCheck->outcome()) {
    case UpdateCheck::Outcome::Failed:
        ui->textEdit->setPlainText(tr("Server error: Can Not Check Update Information!"));
        appendReason(updateCheck->failure());
        // Returns before the button is enabled at the end: after a failed check it stays as it
        // was, while the other outcomes enable it.
        return;
    case UpdateCheck::Outcome::ForeignProduct:
        // Nothing in the file counts; the check has not found out what the server offers.
        ui->textEdit->setPlainText(tr("Server error: Can Not Check Update Information!"));
        break;
    case UpdateCheck::Outcome::NoUpdate:
        ui->textEdit->setPlainText(tr("No updates available!"));
        break;
    case UpdateCheck::Outcome::NewFirmware:
        // The 'g' format drops trailing zeros: 105 gives 1.05, and 110 gives 1.1.
        ui->textEdit->setPlainText(
            tr("The latest firmware version: %1").arg(QString::number(config.version / 100.0, 'g', 6)));
        // Name and size change together, because FirmwareDownload checks the file it fetches
        // against this size. A configuration without a name leaves the earlier pair in use.
        if (config.hasFirmwareName) {
            latestFirmwareName = config.firmwareName;
            latestFirmwareSize = config.firmwareSize;
        }
        releaseNotes = config.notes;
        appendPlainParagraph(ui->textEdit, tr("Update:") + QStringLiteral("\r\n") + releaseNotes);
        break;
    }
    ui->pushButtonDownloadFirmware->setEnabled(true);
}

void FlashwellDialog::showFirmwareDownload()
{
    ui->progressBar->hide();
    // Undoes the disabling in downloadFirmware(), for failures too, so that the user can try
    // again. After a failure buttonState is still Download.
    ui->pushButtonDownloadFirmware->setEnabled(true);
    switch (firmwareDownload->outcome()) {
    case FirmwareDownload::Outcome::Ok:
        downloadedFirmwarePath = firmwareDownload->filePath();
        appendLine(tr("Download firmware file OK!"));
        ui->pushButtonDownloadFirmware->setText(tr("Start Upgrade"));
        buttonState = DownloadButtonState::StartUpgrade;
        return;
    case FirmwareDownload::Outcome::SizeWrong:
        appendLine(tr("Download failed! The file size does not match."));
        break;
    case FirmwareDownload::Outcome::NameError:
        appendLine(tr("Download firmware file name error!"));
        break;
    case FirmwareDownload::Outcome::FolderError:
        appendLine(tr("Do not exsit right file folder!"));
        break;
    case FirmwareDownload::Outcome::FileOpenError:
        appendLine(tr("Firmware file open failed!"));
        break;
    case FirmwareDownload::Outcome::Failed:
        appendLine(tr("Download failed!"));
        break;
    }
    appendReason(firmwareDownload->failure());
}

// ---- the button

void FlashwellDialog::downloadFirmware()
{
    switch (buttonState) {
    case DownloadButtonState::StartUpgrade:
        startFlashJob();
        return;
    case DownloadButtonState::StopUpgrade:
        // The button keeps saying Stop Upgrade until the job's Exit event arrives; event() resets
        // it then.
        flashRun->stop();
        return;
    default:
        break;
    }

    abandonDownload();  // a check still running
    downloadKind = DownloadKind::Firmware;
    if (!firmwareDownload->start(latestFirmwareName, latestFirmwareSize)) {
        // A refused start sends no finished(), so its outcome is shown from here. Returning keeps
        // the button enabled and the bar hidden.
        showFirmwareDownload();
        return;
    }
    ui->pushButtonDownloadFirmware->setEnabled(false);
    ui->progressBar->setRange(0, 100);
    ui->progressBar->setValue(0);
    ui->progressBar->show();
}

// ---- the flashing job

void FlashwellDialog::startFlashJob()
{
    if (flashRun->start(link, downloadedFirmwarePath) == FlashRun::Start::PortNameError) {
        // buttonState stays StartUpgrade, so the next press tries the same file again without a
        // new download.
        appendLine(tr("Port name error!"));
        return;
    }
    // The job's events are posted to this dialog, so event() handles them only after this method
    // has set the state for the running job.
    buttonState = DownloadButtonState::StopUpgrade;
    ui->pushButtonDownloadFirmware->setText(tr("Stop Upgrade"));
    setJobRunning(true);
}

void FlashwellDialog::setJobRunning(bool running)
{
    ui->pushButtonRefresh->setEnabled(!running);
    ui->pushButtonClose->setEnabled(!running);
}

bool FlashwellDialog::event(QEvent *e)
{
    if (e->type() != UpgradeEvent::EventType)
        return QDialog::event(e);
    const auto *upgrade = dynamic_cast<const UpgradeEvent *>(e);
    // The event has the job's type number but is not an UpgradeEvent: it is consumed without any
    // effect.
    if (!upgrade)
        return true;
    const FlashRun::Step step = flashRun->takeEvent(*upgrade);
    if (step.ended) {
        ui->textEdit->append(step.line);
        // However the job ended, finished or stopped, the next flashing begins with a new
        // download. Closing and refreshing are possible again from here.
        buttonState = DownloadButtonState::Download;
        ui->pushButtonDownloadFirmware->setText(tr("Download"));
        setJobRunning(false);
        return true;
    }
    switch (step.code) {
    case UpgradeEventCode::Progress:
        ui->progressBar->setValue(step.progress);
        break;
    case UpgradeEventCode::LoadStart:
        ui->textEdit->append(step.line);
        // The download before may have left the range in bytes or as a busy indicator; the job's
        // progress comes in percent, so the range has to be 0 to 100 again.
        ui->progressBar->setRange(0, 100);
        ui->progressBar->setValue(0);
        ui->progressBar->show();
        break;
    case UpgradeEventCode::LoadOk:
        ui->textEdit->append(step.line);
        ui->progressBar->hide();
        break;
    default:
        // Codes without a text of their own would otherwise add blank paragraphs to the log.
        if (!step.line.isEmpty())
            ui->textEdit->append(step.line);
        break;
    }
    return true;
}

void FlashwellDialog::appendLine(const QString &text)
{
    appendPlainParagraph(ui->textEdit, text);
}

void FlashwellDialog::appendReason(const UpdateFailure &failure)
{
    if (failure.failed())
        appendLine(tr("Reason: %1").arg(failure.text()));
}

void FlashwellDialog::paintEvent(QPaintEvent *e)
{
    // The frameless window takes the shape of its group box: corners of radius 8.
    QBitmap shape(size());
    // In a mask color0 bits are cut away and color1 bits stay visible, so the bitmap starts out
    // fully cut and the rounded rectangle is drawn as the part to keep.
    shape.fill(Qt::color0);
    QPainter painter(&shape);
    painter.setBrush(QBrush(Qt::color1, Qt::SolidPattern));
    painter.drawRoundedRect(shape.rect(), 8.0, 8.0, Qt::AbsoluteSize);
    // The painter has to let go of the bitmap before setMask() reads it.
    painter.end();
    setMask(shape);
    QDialog::paintEvent(e);
}
