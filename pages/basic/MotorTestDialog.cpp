/*
 * Offers test buttons for the motors of the current airframe and turns a click into a link
 * command. The constructor looks up uavParam.modelType once in the airframe table, which gives
 * both the picture and how many buttons can become active. The click slots all run through
 * testMotor(), which checks the link and the edit gate before it sends. Closing ends in done(),
 * which replaces a motor command that is still pending with Idle.
 */
#include "MotorTestDialog.h"

#include "EditGate.h"
#include "Vexlink.h"
#include "ui_MotorTestDialog.h"

namespace {

// Airframes by ModelType: the top view and how many motors it has.
struct Airframe
{
    qint8 modelType;
    const char *picture;
    int motors;
};

const Airframe airframes[] = {
    {ModelType::QuadRotorI, "://images/aircraft_type/4m.png", 4},
    {ModelType::QuadRotorX, "://images/aircraft_type/4mx.png", 4},
    {ModelType::HexaRotorI, "://images/aircraft_type/6m.png", 6},
    {ModelType::HexaRotorV, "://images/aircraft_type/6mx.png", 6},
    {ModelType::HexaRotorIY, "://images/aircraft_type/y6.png", 6},
    {ModelType::HexaRotorY, "://images/aircraft_type/y6x.png", 6},
    {ModelType::OctoRotorX, "://images/aircraft_type/8mudx.png", 8},
    {ModelType::OctoRotorI, "://images/aircraft_type/8m.png", 8},
    {ModelType::OctoRotorV, "://images/aircraft_type/8mx.png", 8},
};

// Relies on MotorTest1 to MotorTest8 being consecutive values, as testMotor() does when it adds
// the motor number.
bool isMotorTest(quint8 command)
{
    return command >= LinkCommand::MotorTest1 && command <= LinkCommand::MotorTest8;
}

} // namespace

MotorTestDialog::MotorTestDialog(Vexlink *link, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::MotorTestDialog)
    , link(link)
{
    ui->setupUi(this);
    connect(ui->pushButtonClose, &QPushButton::clicked, this, &QDialog::accept);

    QPushButton *const motorButtons[] = {
        ui->pushButtonMotorTest1, ui->pushButtonMotorTest2, ui->pushButtonMotorTest3, ui->pushButtonMotorTest4,
        ui->pushButtonMotorTest5, ui->pushButtonMotorTest6, ui->pushButtonMotorTest7, ui->pushButtonMotorTest8,
    };
    // Stays 0 when no table row matches the model type; the label then gets no picture and the
    // loop below disables all eight buttons.
    int motors = 0;
    for (const Airframe &a : airframes) {
        if (a.modelType != uavParam.modelType)
            continue;
        aircraftPicture.load(QLatin1String(a.picture));
        ui->labelImage->setPixmap(aircraftPicture);
        ui->labelImage->setFixedSize(aircraftPicture.size());
        motors = a.motors;
        break;
    }
    // A motor of the airframe can be tested while the controller's block is read whole; the others never.
    for (int i = 0; i < 8; ++i) {
        // The index counts from 0: with 6 motors, i = 0 to 5 go to the gate, and i = 6 and 7, the
        // buttons of motors 7 and 8, are switched off.
        if (i >= motors)
            motorButtons[i]->setEnabled(false);
        else
            EditGate::bind(link, motorButtons[i]);
    }

    connect(ui->pushButtonMotorTest1, &QPushButton::clicked, this, &MotorTestDialog::onMotorTest1);
    connect(ui->pushButtonMotorTest2, &QPushButton::clicked, this, &MotorTestDialog::onMotorTest2);
    connect(ui->pushButtonMotorTest3, &QPushButton::clicked, this, &MotorTestDialog::onMotorTest3);
    connect(ui->pushButtonMotorTest4, &QPushButton::clicked, this, &MotorTestDialog::onMotorTest4);
    connect(ui->pushButtonMotorTest5, &QPushButton::clicked, this, &MotorTestDialog::onMotorTest5);
    connect(ui->pushButtonMotorTest6, &QPushButton::clicked, this, &MotorTestDialog::onMotorTest6);
    connect(ui->pushButtonMotorTest7, &QPushButton::clicked, this, &MotorTestDialog::onMotorTest7);
    connect(ui->pushButtonMotorTest8, &QPushButton::clicked, this, &MotorTestDialog::onMotorTest8);

    // The keyboard starts on "Close": a stray Space or Return must not start a motor.
    ui->pushButtonClose->setFocus();
}

MotorTestDialog::~MotorTestDialog()
{
    delete ui;
}

// QDialog's accept() and reject() both end here, so the Close button, Escape and the window's own
// close button take the same path. Other pending commands are left alone.
void MotorTestDialog::done(int result)
{
    // A motor command the controller has not answered yet would still be sent after the window is gone.
    if (link && isMotorTest(link->polling().pendingCommand))
        link->setCommand(LinkCommand::Idle);
    QDialog::done(result);
}

// Counts motors from 1, so motor 3 sends MotorTest1 + 2. The null test must stay first because
// isConnected() is called on the link; when a check fails, the click is dropped without a message.
void MotorTestDialog::testMotor(int motor)
{
    if (!link || !EditGate::allowCommand(link) || !link->isConnected())
        return;
    link->setCommand(quint8(LinkCommand::MotorTest1 + motor - 1));
}

void MotorTestDialog::onMotorTest1() { testMotor(1); }
void MotorTestDialog::onMotorTest2() { testMotor(2); }
void MotorTestDialog::onMotorTest3() { testMotor(3); }
void MotorTestDialog::onMotorTest4() { testMotor(4); }
void MotorTestDialog::onMotorTest5() { testMotor(5); }
void MotorTestDialog::onMotorTest6() { testMotor(6); }
void MotorTestDialog::onMotorTest7() { testMotor(7); }
void MotorTestDialog::onMotorTest8() { testMotor(8); }
