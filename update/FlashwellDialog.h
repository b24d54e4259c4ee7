#pragma once

#include "FirmwareInfo.h"

#include <QDialog>
#include <QString>

class FirmwareDownload;
class FlashRun;
class UpdateCheck;
struct UpdateFailure;
class Vexlink;

namespace Ui {
class FlashwellDialog;
}

// Which download runs: the update check or the firmware.
namespace DownloadKind {
enum Value : quint8 { None = 0, UpdateConfig = 1, Firmware = 2 };
}

// What a press of the dialog's download button does.
namespace DownloadButtonState {
enum Value : quint8 { Download = 0, StartUpgrade = 1, StopUpgrade = 2 };
}

// The frameless, modal firmware dialog: shows what the update page knows of the latest firmware, checks the
// update server again on Refresh, downloads the firmware into "firmware" in the current directory, flashes
// it through the link's serial port and gives the port back to the link when the job has ended. The update
// check and the flashing job are the ones the update page runs too (UpdateCheck, FlashRun), the download
// is a FirmwareDownload; the dialog shows them.
//
// While its flashing job runs the dialog cannot be closed and Refresh is off: the job uses the dialog and
// the downloaded file until its Exit event, and the link gets its port back only then.
class FlashwellDialog : public QDialog
{
    Q_OBJECT

public:
    explicit FlashwellDialog(QWidget *parent = nullptr);
    ~FlashwellDialog() override;

    void setVexlink(Vexlink *link);
    void setCurrentVersion(quint16 version);
    void setLatestFirmware(FirmwareInfo info);

    // The standard dialog keys and the window's close do nothing while a job runs.
    void reject() override;

private Q_SLOTS:
    void refreshXml();
    // The running download (the check or the firmware) has ended.
    void httpFinished();
    void updateDataReadProgress(qint64 bytesRead, qint64 totalBytes);
    void downloadFirmware();

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void startFlashJob();
    void showUpdateCheck();
    void showFirmwareDownload();
    void abandonDownload();
    void setJobRunning(bool running);
    void appendLine(const QString &text);
    // Why a check or a download failed, as a line of its own.
    void appendReason(const UpdateFailure &failure);

    Ui::FlashwellDialog *ui = nullptr;
    UpdateCheck *updateCheck = nullptr;
    FirmwareDownload *firmwareDownload = nullptr;
    quint16 currentVersion = 100;
    QString latestFirmwareName;
    QString releaseNotes;
    quint16 latestVersion = 0;
    quint8 downloadKind = DownloadKind::None;
    FlashRun *flashRun = nullptr;
    Vexlink *link = nullptr;
    quint8 buttonState = DownloadButtonState::Download;
    // The size the server gives for latestFirmwareName (a FirmwareInfo size).
    qint64 latestFirmwareSize = FirmwareInfo::NoSize;
    // The file the last successful download wrote: the one a job flashes.
    QString downloadedFirmwarePath;
};
