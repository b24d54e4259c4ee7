/*
 * Shows the picture of the stick position from the Qt resources and lets a click on OK close the
 * dialog as accepted.
 */
#include "DialogCalibRcNotice.h"

#include "ui_DialogCalibRcNotice.h"

#include <QPixmap>

DialogCalibRcNotice::DialogCalibRcNotice(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DialogCalibRcNotice)
{
    ui->setupUi(this);
    ui->labelImg->setPixmap(QPixmap(QStringLiteral("://images/rc_calib.png")));
    connect(ui->pushButtonOK, &QPushButton::clicked, this, &QDialog::accept);
}

DialogCalibRcNotice::~DialogCalibRcNotice()
{
    delete ui;
}
