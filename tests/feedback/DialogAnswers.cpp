/*
 * Registers answer() with the base class as the handler of modal dialogs. It tells the two kinds
 * apart by type and notes title and text before closing them, so that a test can check them
 * afterwards.
 */
#include "DialogAnswers.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>

DialogAnswers::DialogAnswers()
{
    otherwise([this](QDialog *modal) { answer(modal); });
}

void DialogAnswers::answer(QDialog *modal)
{
    if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
        // Counted before the choice between path and cancel, so cancelled dialogs are included.
        ++fileDialogs;
        dialogTitles << dialog->windowTitle();
        if (paths.isEmpty()) {
            dialog->reject();
            return;
        }
        // Typed into the name field, nothing selected in the listing (which loads on a thread of its own).
        for (QAbstractItemView *view : dialog->findChildren<QAbstractItemView *>())
            view->clearSelection();
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(paths.dequeue());
        // done() is protected in QFileDialog but public in QDialog, hence the cast; being virtual,
        // the call still runs the file dialog's own version.
        static_cast<QDialog *>(dialog)->done(QDialog::Accepted);
    } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        messages << box->text();
        messageTitles << box->windowTitle();
        box->button(QMessageBox::Ok)->click();
    }
}
