#pragma once

#include "PortNames.h"

#include <QWidget>

class QLabel;

// The status bar along the bottom of the main window: the last message on the left, the link state on the
// right. It turns the link's status pairs into these two texts.
class statusWidget : public QWidget
{
    Q_OBJECT

public:
    explicit statusWidget(QWidget *parent = nullptr);
    ~statusWidget() override;

    void setMessageText(const QString &text);
    void setStateText(const QString &text);

    QString messageText() const;
    QString stateText() const;
    // The line under the message: why the port did not open and what the user can do; empty otherwise.
    QString detailText() const;

    // The line under "COM port open failed" for `failure`, in the user's language.
    static QString openFailureText(const PortNames::OpenFailure &failure);

    // The left label's text for status code `text1`; a null string leaves the label unchanged.
    static QString messageFor(quint16 text1);
    // The right label's text for link state `textIndex2`; a null string leaves the label unchanged.
    static QString stateFor(quint16 textIndex2);

public Q_SLOTS:
    void statusTextChanged(quint16 text1, quint16 textIndex2);
    void statusTextChanged(QString str);
    void onDisplayCloseCOMPort();
    // How far the controller's block has been read (BlockRead): the message says so while it is read.
    void blockReadChanged(quint8 state);
    // A read has followed an upload that did not complete.
    void uploadIncomplete();
    // Why the port did not open; shown under the message of the status pair (3, 1) that follows.
    void portOpenFailed(const PortNames::OpenFailure &failure);

private:
    // Every change of the left label goes through here: a detail belongs to its message only.
    void showMessage(const QString &text, const QString &detail = QString());

    QLabel *messageLabel;
    QLabel *linkStateLabel;
    QLabel *detailLabel;
    QString pendingOpenFailure;  // the detail for the next "COM port open failed"
};
