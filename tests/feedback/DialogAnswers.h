#pragma once

#include "ModalDriver.h"

#include <QQueue>
#include <QStringList>

// Answers the modal dialogs that a test makes the feedback program open, as a user would: a file dialog gets
// the next queued path (or is cancelled when none is queued), a message box is read and closed with OK.
class DialogAnswers : public ModalDriver
{
public:
    DialogAnswers();

    // The answer to the next file dialog.
    void choose(const QString &path) { paths.enqueue(path); }

    int fileDialogs = 0;
    QStringList dialogTitles;
    QStringList messages;
    QStringList messageTitles;

private:
    void answer(QDialog *modal);

    QQueue<QString> paths;
};
