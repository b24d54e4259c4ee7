#pragma once

#include "FirmwareInfo.h"

#include <QString>
#include <QWidget>

class FlashRun;
class QDomNode;
class UpdateCheck;
class Vexlink;

namespace Ui {
class updatesettingpage;
}

// The firmware and software update page (row 4 of the page stack): which device is connected and which
// firmware it runs, the update check against the update server, the firmware dialog for the supported
// controller, flashing a local "*.qfwb" file with a log of the job, the installed package's version and the
// external updater. Its refresh reads the device from the link, not from the parameter block. The update
// check and the flashing job are the ones the firmware dialog runs too (UpdateCheck, FlashRun); the page
// shows them.
class updatesettingpage : public QWidget
{
    Q_OBJECT

public:
    updatesettingpage(QWidget *parent, Vexlink *link);
    ~updatesettingpage() override;

    // Called by the page container: device and version from the link, package version, a new update check.
    void updateParameterInfo();

    // What the last update checks learned about the latest firmware.
    FirmwareInfo latestFirmware() const;

Q_SIGNALS:
    // The page has taken the link's serial port for a flashing job; the bars show the disconnected state.
    void displayCloseCOMPort();

private Q_SLOTS:
    void startUpgrade();
    void cancelUpgrade();
    void openFirmwareFile();
    // The update check has ended.
    void httpFinished();
    void updateFirmware();
    void updateSoftware();

protected:
    bool event(QEvent *e) override;

private:
    void checkForUpdates();
    void readSoftwareVersion();
    void showPackageVersion(const QDomNode &package);
    void appendPlainLine(const QString &text);

    Vexlink *link = nullptr;
    Ui::updatesettingpage *ui = nullptr;
    FlashRun *flashRun = nullptr;
    QString firmwareFilePath;
    UpdateCheck *updateCheck = nullptr;
    quint16 currentVersion = 0;
    QString latestFirmwareName;
    QString releaseNotes;
    quint16 latestVersion = 0;
    bool deviceSupported = false;
    bool logSnapshotTaken = false;
    bool upgrading = false;
    QString logSnapshot;
    QString helpBaseUrl;
    qint64 latestFirmwareSize = FirmwareInfo::NoSize;
};
