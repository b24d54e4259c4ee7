#pragma once

#include <QDialog>

namespace Ui {
class RcBoundingWarningDialog;
}

// Asks whether to bind a DSM receiver now: "Yes" accepts, "No" or closing rejects.
class RcBoundingWarningDialog : public QDialog
{
    Q_OBJECT

public:
    explicit RcBoundingWarningDialog(QWidget *parent = nullptr);
    ~RcBoundingWarningDialog() override;

private:
    Ui::RcBoundingWarningDialog *ui;
};
