#pragma once

#include <QDialog>
#include <QPixmap>

class Vexlink;

namespace Ui {
class MotorTestDialog;
}

// One button per motor of the airframe in uavParam.modelType, beside a top view of that airframe.
// A click asks the controller to spin that motor briefly. Motors are never started while the link is
// down, Return or Enter only closes the dialog, and closing it withdraws a motor command the controller
// has not answered yet.
class MotorTestDialog : public QDialog
{
    Q_OBJECT

public:
    MotorTestDialog(Vexlink *link, QWidget *parent = nullptr);
    ~MotorTestDialog() override;

    void done(int result) override;

private Q_SLOTS:
    void onMotorTest1();
    void onMotorTest2();
    void onMotorTest3();
    void onMotorTest4();
    void onMotorTest5();
    void onMotorTest6();
    void onMotorTest7();
    void onMotorTest8();

private:
    void testMotor(int motor);

    Ui::MotorTestDialog *ui;
    Vexlink *link;
    QPixmap aircraftPicture;
};
