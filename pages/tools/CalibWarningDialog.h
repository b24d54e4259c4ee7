#pragma once

#include <QDialog>

namespace Ui {
class CalibWarningDialog;
}

// Asks whether to calibrate a sensor now: "Yes" accepts, "No" or closing the window rejects.
class CalibWarningDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CalibWarningDialog(QWidget *parent = nullptr);
    ~CalibWarningDialog() override;

private:
    Ui::CalibWarningDialog *ui;
};
