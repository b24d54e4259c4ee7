#include "FlashwellDialog.h"

#include "ui_FlashwellDialog.h"

#include "FlashRun.h"
#include "PlainTextLog.h"
#include "UpdateConfig.h"
#include "UpdateDownload.h"
#include "UpdateLog.h"
#include "UpdateServer.h"
#include "UpgradeEvent.h"
#include "Vexlink.h"

#include <QBitmap>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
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
    networkManager = new QNetworkAccessManager(this);
    ui->pushButtonDownloadFirmware->setEnabled(false);
}

FlashwellDialog::~FlashwellDialog()
{
    // Stops a running job and waits for its end, so the job never uses the dialog after this.
    delete flashRun;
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
    ui->label_3->setText(QString::number(version / 100.0, 'f', 2));
}

void FlashwellDialog::setLatestFirmware(FirmwareInfo info)
{
    latestVersion = info.version;
    latestFirmwareName = info.name;
    releaseNotes = info.notes;
    latestFirmwareSize = info.size;
    if (latestVersion <= 99) {
        ui->textEdit->clear();
        ui->pushButtonDownloadFirmware->setEnabled(false);
        return;
    }
    ui->pushButtonDownloadFirmware->setEnabled(true);
    ui->textEdit->setPlainText(tr("The latest firmware version: ") + QString::number(latestVersion / 100.0, 'f', 2));
    appendPlainParagraph(ui->textEdit, tr("Update:") + QStringLiteral("\r\n") + releaseNotes);
}

void FlashwellDialog::reject()
{
    if (buttonState == DownloadButtonState::StopUpgrade)
        return;
    QDialog::reject();
}

// ---- downloads

void FlashwellDialog::refreshXml()
{
    if (buttonState == DownloadButtonState::StopUpgrade)
        return;
    abandonDownload();
    downloadKind = DownloadKind::UpdateConfig;
    ui->pushButtonDownloadFirmware->setText(tr("Download"));
    buttonState = DownloadButtonState::Download;
    ui->textEdit->setPlainText(tr("Checking for firmware updates..."));

    if (!UpdateServer::isConfigured()) {
        qCWarning(lcUpdate) << "no update server set in" << UpdateServer::settingsFile();
        ui->textEdit->setPlainText(tr("Server error: Can Not Check Update Information!"));
        return;
    }
    const QUrl url = UpdateServer::updateConfigUrl();
    if (url.fileName().isEmpty()) {
        ui->textEdit->setPlainText(tr("State error:#001!"));
        return;
    }
    QFile *file = UpdateConfig::createDownloadCopy(url);
    if (!file)
        return;
    configFile = file;
    configFilePath = file->fileName();
    startRequest(url, UpdateConfig::MaxFileSize);
}

void FlashwellDialog::startRequest(const QUrl &url, qint64 limit)
{
    qCDebug(lcUpdate) << "downloading" << url.toDisplayString(QUrl::RemoveUserInfo);
    reply = UpdateDownload::get(networkManager, url, limit);
    connect(reply, &QNetworkReply::finished, this, &FlashwellDialog::httpFinished);
    connect(reply, &QIODevice::readyRead, this, &FlashwellDialog::httpReadyRead);
    connect(reply, &QNetworkReply::downloadProgress, this, &FlashwellDialog::updateDataReadProgress);
}

void FlashwellDialog::abandonDownload()
{
    UpdateDownload::abandon(reply, this);
    UpdateDownload::discard(configFile);
    if (firmwareFile) {
        UpdateDownload::discard(firmwareFile);
        ui->progressBar->hide();
        // The download is over: the button may start another.
        ui->pushButtonDownloadFirmware->setEnabled(true);
    }
}

void FlashwellDialog::httpReadyRead()
{
    if (!reply)
        return;
    // Neither download may grow beyond what it can be: the update configuration beyond its limit, the
    // firmware beyond the size the server gave for it. Such a download is stopped at once and fails.
    if (configFile && downloadKind == DownloadKind::UpdateConfig
        && !UpdateDownload::take(reply, configFile, UpdateConfig::MaxFileSize)) {
        qCWarning(lcUpdate) << "the update configuration is larger than" << UpdateConfig::MaxFileSize
                            << "bytes; check stopped";
        UpdateDownload::abandon(reply, this);
        finishConfigDownload(true);
    }
    if (firmwareFile && downloadKind == DownloadKind::Firmware
        && !UpdateDownload::take(reply, firmwareFile, expectedDownloadSize)) {
        UpdateDownload::abandon(reply, this);
        finishFirmwareDownload(false, true);
    }
}

void FlashwellDialog::updateDataReadProgress(qint64 bytesRead, qint64 totalBytes)
{
    if (downloadKind != DownloadKind::Firmware)
        return;
    if (totalBytes <= 0) {
        ui->progressBar->setRange(0, 0);  // the server gave no length
        return;
    }
    ui->progressBar->setMaximum(int(qMin<qint64>(totalBytes, INT_MAX)));
    ui->progressBar->setValue(int(qMin<qint64>(bytesRead, INT_MAX)));
}

void FlashwellDialog::httpFinished()
{
    const bool failed = !reply || reply->error() != QNetworkReply::NoError;
    if (reply && failed)
        qCDebug(lcUpdate) << "download failed:" << reply->errorString();
    switch (downloadKind) {
    case DownloadKind::UpdateConfig:
        finishConfigDownload(failed);
        break;
    case DownloadKind::Firmware:
        finishFirmwareDownload(failed);
        break;
    default:
        break;
    }
}

void FlashwellDialog::finishConfigDownload(bool failed)
{
    if (configFile) {
        if (!failed && reply)
            failed = !UpdateDownload::take(reply, configFile, UpdateConfig::MaxFileSize);
        configFile->flush();
        configFile->close();
        if (failed)
            configFile->remove();
        delete configFile;
        configFile = nullptr;
    }
    if (reply) {
        reply->deleteLater();
        reply = nullptr;
    }
    if (failed) {
        ui->textEdit->setPlainText(tr("Server error: Can Not Check Update Information!"));
        return;
    }
    parseUpdateConfig();
}

void FlashwellDialog::finishFirmwareDownload(bool failed, bool oversized)
{
    QString path;
    bool sizeWrong = false;
    if (firmwareFile) {
        if (!failed && reply)
            oversized = oversized || !UpdateDownload::take(reply, firmwareFile, expectedDownloadSize);
        failed = !firmwareFile->flush() || failed || firmwareFile->error() != QFileDevice::NoError;
        firmwareFile->close();
        path = firmwareFile->fileName();
        // The server's size for the file is the one check a download can get: a copy cut short, grown or
        // replaced on the way is not offered for flashing.
        sizeWrong = !failed
            && (oversized || (expectedDownloadSize >= 0 && QFileInfo(path).size() != expectedDownloadSize));
        if (failed || sizeWrong)
            firmwareFile->remove();
        delete firmwareFile;
        firmwareFile = nullptr;
    } else {
        failed = true;
    }
    if (reply) {
        reply->deleteLater();
        reply = nullptr;
    }
    ui->progressBar->hide();
    ui->pushButtonDownloadFirmware->setEnabled(true);
    if (failed || sizeWrong) {
        if (sizeWrong)
            qCWarning(lcUpdate) << path << (oversized ? "goes beyond" : "is not") << "the" << expectedDownloadSize
                                << "bytes the server gave";
        appendLine(sizeWrong ? tr("Download failed! The file size does not match.") : tr("Download failed!"));
        return;
    }
    downloadedFirmwarePath = path;
    appendLine(tr("Download firmware file OK!"));
    ui->pushButtonDownloadFirmware->setText(tr("Start Upgrade"));
    buttonState = DownloadButtonState::StartUpgrade;
}

void FlashwellDialog::parseUpdateConfig()
{
    releaseNotes.clear();
    if (configFilePath.isEmpty())
        return;
    const UpdateConfig config = UpdateConfig::read(configFilePath);
    QFile::remove(configFilePath);
    if (!config.parsed)
        return;
    if (config.forThisProduct) {
        if (config.latestVersion() > currentVersion) {
            ui->textEdit->setPlainText(
                tr("The latest firmware version: %1").arg(QString::number(config.latestVersion() / 100.0, 'g', 6)));
            if (config.hasFirmwareName) {
                latestFirmwareName = config.firmwareName;
                latestFirmwareSize = config.firmwareSize;
            }
            releaseNotes = config.notes;
            appendPlainParagraph(ui->textEdit, tr("Update:") + QStringLiteral("\r\n") + releaseNotes);
        } else {
            ui->textEdit->setPlainText(tr("No updates available!"));
        }
    }
    ui->pushButtonDownloadFirmware->setEnabled(true);
}

// ---- the button

void FlashwellDialog::downloadFirmware()
{
    switch (buttonState) {
    case DownloadButtonState::StartUpgrade:
        startFlashJob();
        return;
    case DownloadButtonState::StopUpgrade:
        flashRun->stop();
        return;
    default:
        break;
    }

    abandonDownload();  // a check still running
    downloadKind = DownloadKind::Firmware;
    // The name comes from the server: only a plain file name below the firmware folder is taken, and the
    // copy always lands in "firmware" under that name.
    const QString localName = UpdateServer::localFirmwareName(latestFirmwareName);
    if (localName.isEmpty()) {
        qCWarning(lcUpdate) << "refused firmware name from the server:" << latestFirmwareName;
        appendLine(tr("Download firmware file name error!"));
        return;
    }
    const QString folder = UpdateServer::firmwareFolder();
    if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder)) {
        appendLine(tr("Do not exsit right file folder!"));
        return;
    }
    const QString path = folder + QLatin1Char('/') + localName;
    // An earlier file of that name is replaced by a new one, never written through (a link, say).
    QFile::remove(path);
    firmwareFile = new QFile(path);
    if (!firmwareFile->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        qCDebug(lcUpdate) << "cannot write" << path << firmwareFile->errorString();
        appendLine(tr("Firmware file open failed!"));
        delete firmwareFile;
        firmwareFile = nullptr;
        return;
    }
    expectedDownloadSize = latestFirmwareSize;
    ui->pushButtonDownloadFirmware->setEnabled(false);
    startRequest(UpdateServer::firmwareUrl(latestFirmwareName), expectedDownloadSize);
    ui->progressBar->setRange(0, 100);
    ui->progressBar->setValue(0);
    ui->progressBar->show();
}

// ---- the flashing job

void FlashwellDialog::startFlashJob()
{
    if (flashRun->start(link, downloadedFirmwarePath) == FlashRun::Start::PortNameError) {
        appendLine(tr("Port name error!"));
        return;
    }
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
    if (!upgrade)
        return true;
    const FlashRun::Step step = flashRun->takeEvent(*upgrade);
    if (step.ended) {
        ui->textEdit->append(step.line);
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
        ui->progressBar->setRange(0, 100);
        ui->progressBar->setValue(0);
        ui->progressBar->show();
        break;
    case UpgradeEventCode::LoadOk:
        ui->textEdit->append(step.line);
        ui->progressBar->hide();
        break;
    default:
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

void FlashwellDialog::paintEvent(QPaintEvent *e)
{
    // The frameless window takes the shape of its group box: corners of radius 8.
    QBitmap shape(size());
    shape.fill(Qt::color0);
    QPainter painter(&shape);
    painter.setBrush(QBrush(Qt::color1, Qt::SolidPattern));
    painter.drawRoundedRect(shape.rect(), 8.0, 8.0, Qt::AbsoluteSize);
    painter.end();
    setMask(shape);
    QDialog::paintEvent(e);
}
