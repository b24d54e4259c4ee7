/*
 * Connects the two answer buttons to the dialog's result, so the caller learns from accepted or
 * rejected whether the user agreed.
 */
#include "MotorTestWarningDialog.h"

#include "ui_MotorTestWarningDialog.h"

MotorTestWarningDialog::MotorTestWarningDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::MotorTestWarningDialog)
{
    ui->setupUi(this);
    connect(ui->pushButtonAgree, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->pushButtonRefuse, &QPushButton::clicked, this, &QDialog::reject);
}

MotorTestWarningDialog::~MotorTestWarningDialog()
{
    delete ui;
}
