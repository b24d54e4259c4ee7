#pragma once

#include "ParameterFile.h"

#include <QMutex>
#include <QString>
#include <QWidget>

class QDialog;
class Vexlink;

namespace Ui {
class ToolSettingPage;
}

// The tools page: the controller's live sensor read-outs, the accelerometer and gyroscope calibrations,
// export and import of the parameter block as a "*.conf" file, and the default parameter set. DSM binding
// and writing to flash are slots for other code; no control of the page starts them.
class ToolSettingPage : public QWidget
{
    Q_OBJECT

public:
    ToolSettingPage(QWidget *parent, Vexlink *link);
    ~ToolSettingPage() override;

    // The page shows no field of the parameter block, so there is nothing to refill.
    void updateParameterInfo();

Q_SIGNALS:
    // A parameter file has been read into the block; the page container refreshes the pages and uploads.
    void configurationLoaded();
    void noticeStatusChanged(QString str);

public Q_SLOTS:
    void exportParameters();
    void improtParameters();
    void restoreDefaultSettings();
    void writeToFlash();
    void updateTelemetryInfo();
    void calibSensor();
    void calibGyro();
    void onDSMBinding();

private:
    // Asks with `question` and, if the user agrees while the controller stays connected, sends `command`
    // and shows `notice` in the status bar.
    void confirmAndSend(QDialog &question, uchar command, const QString &notice);
    void showRefusal(const QString &text);
    // Why a parameter file was not loaded, in one sentence.
    QString refusalReason(const ParameterFile::Result &result) const;

    Vexlink *link;
    Ui::ToolSettingPage *ui;
    QMutex mutex;  // held while the default set is written into the block
    QString helpBaseUrl;
};
