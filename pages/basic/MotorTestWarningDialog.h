#pragma once

#include <QDialog>

namespace Ui {
class MotorTestWarningDialog;
}

// The safety notes shown before the motor test: "Agree" accepts, "Decline" or closing rejects.
class MotorTestWarningDialog : public QDialog
{
    Q_OBJECT

public:
    explicit MotorTestWarningDialog(QWidget *parent = nullptr);
    ~MotorTestWarningDialog() override;

private:
    Ui::MotorTestWarningDialog *ui;
};
