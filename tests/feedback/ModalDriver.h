#pragma once

#include <QObject>
#include <QQueue>
#include <QStringList>
#include <QTimer>

// Answers the modal dialogs that a test makes the program open, as a user would: a file dialog gets
// the next queued path (or is cancelled when none is queued), a message box is read and closed with OK.
class ModalDriver : public QObject
{
public:
    ModalDriver();

    // The answer to the next file dialog.
    void choose(const QString &path) { paths.enqueue(path); }

    int fileDialogs = 0;
    QStringList dialogTitles;
    QStringList messages;
    QStringList messageTitles;

private:
    void poll();

    QTimer timer;
    QQueue<QString> paths;
};
