/*
 * Polls for the active modal widget from a timer, which still fires inside a dialog's nested event
 * loop, so a test blocked in that dialog gets its answer. What each dialog showed is recorded
 * before it is closed.
 */
#include "ModalDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

ModalDriver::ModalDriver()
{
    timer.setInterval(10);
    connect(&timer, &QTimer::timeout, this, &ModalDriver::poll);
    timer.start();
}

void ModalDriver::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
        ++fileDialogs;
        dialogTitles << dialog->windowTitle();
        // An empty queue means cancel; dequeuing without this check would be invalid.
        if (paths.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(paths.dequeue());
        // As if the user typed the name and pressed Open, without the dialog's own checks.
        static_cast<QDialog *>(dialog)->done(QDialog::Accepted);
    } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        messages << box->text();
        messageTitles << box->windowTitle();
        box->button(QMessageBox::Ok)->click();
    }
}
