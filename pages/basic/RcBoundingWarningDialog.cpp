/*
 * Turns the Yes and No buttons into the accepted or rejected result; the dialog itself sends no
 * bind command to the controller.
 */
#include "RcBoundingWarningDialog.h"

#include "ui_RcBoundingWarningDialog.h"

RcBoundingWarningDialog::RcBoundingWarningDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::RcBoundingWarningDialog)
{
    ui->setupUi(this);
    connect(ui->pushButtonYes, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->pushButtonNo, &QPushButton::clicked, this, &QDialog::reject);
}

RcBoundingWarningDialog::~RcBoundingWarningDialog()
{
    delete ui;
}
