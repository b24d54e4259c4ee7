/*
 * Maps the two buttons of the form to the dialog's result and frees the form object with the
 * dialog.
 */
#include "CalibWarningDialog.h"

#include "ui_CalibWarningDialog.h"

CalibWarningDialog::CalibWarningDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::CalibWarningDialog)
{
    ui->setupUi(this);
    connect(ui->pushButtonYes, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->pushButtonNo, &QPushButton::clicked, this, &QDialog::reject);
}

CalibWarningDialog::~CalibWarningDialog()
{
    delete ui;
}
