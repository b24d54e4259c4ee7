#pragma once

#include <QDialog>

namespace Ui {
class DialogCalibRcNotice;
}

// Tells the user how to hold the sticks before the RC calibration starts; "OK" accepts.
class DialogCalibRcNotice : public QDialog
{
    Q_OBJECT

public:
    explicit DialogCalibRcNotice(QWidget *parent = nullptr);
    ~DialogCalibRcNotice() override;

private:
    Ui::DialogCalibRcNotice *ui;
};
