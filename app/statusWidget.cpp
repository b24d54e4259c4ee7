/*
 * Turns status codes and port errors into translated text on three labels. A status pair is looked
 * up by messageFor and stateFor, and each half changes its own label or leaves it alone. Once the
 * widget is built, new messages pass through showMessage, which sets the detail line in the same
 * step. The reason for a failed open has to arrive first, through portOpenFailed; it waits in
 * pendingOpenFailure until the PortOpenFailed status displays it and clears it.
 */
#include "statusWidget.h"

#include "LinkPolling.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>

#include <iterator>

namespace {

// Blanks empty the label visibly but are not null strings, so statusTextChanged applies them; a
// null string would keep the old message.
const char Blank18[] = "                  ";  // 18 spaces
const char Blank10[] = "          ";          // 10 spaces

// The message each status code puts on the left label; codes missing here leave the label as it is.
struct StatusMessage
{
    quint16 code;
    const char *text;
};
// QT_TRANSLATE_NOOP only marks a text for translation; the lookup happens in messageFor, so the
// table stays valid when the language changes. The context given here has to equal the class name,
// because tr() searches under that name.
const StatusMessage StatusMessages[] = {
    {StatusText::LinkLost, Blank18},
    {1, Blank18},
    {StatusText::PortOpened, Blank18},
    {StatusText::PortOpenFailed, QT_TRANSLATE_NOOP("statusWidget", "COM port open failed")},
    {StatusText::LinkEstablished, Blank18},
    {StatusText::PortClosed, Blank18},
    {StatusText::ParametersUploaded, QT_TRANSLATE_NOOP("statusWidget", "Parameters uploaded OK")},
    {StatusText::Uploading, QT_TRANSLATE_NOOP("statusWidget", "Uploading...")},
    {StatusText::WriteFlashOk, QT_TRANSLATE_NOOP("statusWidget", "Save parameters to flash OK")},
    {StatusText::CalibRcNeutralOk, QT_TRANSLATE_NOOP("statusWidget", "Calibrate RC Neu. OK")},
    {StatusText::StartCalibRcScaleOk, QT_TRANSLATE_NOOP("statusWidget", "Start calibrate RC scale...")},
    {StatusText::StopCalibRcScaleOk, QT_TRANSLATE_NOOP("statusWidget", "Stop calibrate RC scale OK")},
    {StatusText::CalibAccelerometerOk, QT_TRANSLATE_NOOP("statusWidget", "Accelerometer calibrated OK")},
    {StatusText::CalibGyroscopeOk, QT_TRANSLATE_NOOP("statusWidget", "Gyroscope calibrated OK")},
    {StatusText::CalibVoltageOk, QT_TRANSLATE_NOOP("statusWidget", "Voltage calibrated OK")},
    {StatusText::WriteFlashError, QT_TRANSLATE_NOOP("statusWidget", "Save parameters to flash error")},
    {StatusText::CalibRcNeutralError, QT_TRANSLATE_NOOP("statusWidget", "Calibrate RC Neu. error")},
    {StatusText::StartCalibRcScaleError, QT_TRANSLATE_NOOP("statusWidget", "Start calibrate RC scale error")},
    {StatusText::StopCalibRcScaleError, QT_TRANSLATE_NOOP("statusWidget", "Stop calibrate RC scale error")},
    {StatusText::CalibAccelerometerError, QT_TRANSLATE_NOOP("statusWidget", "Accelerometer calibrated error")},
    {StatusText::CalibGyroscopeError, QT_TRANSLATE_NOOP("statusWidget", "Gyroscope calibrated error")},
    {StatusText::CalibVoltageError, QT_TRANSLATE_NOOP("statusWidget", "Voltage calibrated error")},
    {StatusText::BindDsmOk, QT_TRANSLATE_NOOP("statusWidget", "DSM Binded OK")},
    {StatusText::BindDsmError, QT_TRANSLATE_NOOP("statusWidget", "DSM Binded error")},
};

} // namespace

statusWidget::statusWidget(QWidget *parent)
    : QWidget(parent)
    , messageLabel(new QLabel(this))
    , linkStateLabel(new QLabel(this))
    , detailLabel(new QLabel(this))
{
    QFont f(QStringLiteral("Arial"));
    f.setWeight(QFont::Bold);
    setFont(f);

    // The message, with a second line under it while there is more to say (why a port did not open).
    auto *messageLines = new QVBoxLayout;
    messageLines->setContentsMargins(0, 0, 0, 0);
    messageLines->setSpacing(0);
    // The stretches above and below keep the message vertically centred; the detail line takes no
    // room while it is hidden.
    messageLines->addStretch();
    messageLines->addWidget(messageLabel);
    messageLines->addWidget(detailLabel);
    messageLines->addStretch();
    QFont detailFont(QStringLiteral("Arial"));
    detailFont.setWeight(QFont::Normal);
    detailLabel->setFont(detailFont);
    detailLabel->setContentsMargins(5, 0, 0, 0);
    detailLabel->hide();

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(messageLines);
    layout->addStretch();
    layout->addWidget(linkStateLabel);

    messageLabel->setText(tr(Blank18));
    messageLabel->setContentsMargins(5, 0, 0, 0);
    linkStateLabel->setText(tr("Unconnected"));
    linkStateLabel->setContentsMargins(0, 0, 20, 0);
    setFixedHeight(40);
}

// The labels are children of this widget. Deleting one here also takes it out of the parent's
// child list, so the QWidget destructor does not delete it again.
statusWidget::~statusWidget()
{
    delete detailLabel;
    delete linkStateLabel;
    delete messageLabel;
}

// Scans the table from the top, so the first entry with a matching code wins.
QString statusWidget::messageFor(quint16 text1)
{
    for (const StatusMessage &m : StatusMessages) {
        if (m.code == text1)
            return tr(m.text);
    }
    return QString();
}

QString statusWidget::stateFor(quint16 textIndex2)
{
    switch (textIndex2) {
    case LinkState::Unconnected:
        return tr("Unconnected");
    case LinkState::Connected:
        return tr("Connected");
    default:
        return QString();
    }
}

QString statusWidget::openFailureText(const PortNames::OpenFailure &failure)
{
    using PortNames::OpenFailure;
    switch (failure.kind) {
    // With the group "dialout", arg() fills both %1 marks and the command reads sudo usermod -aG
    // dialout $USER. Without a group no command is offered.
    case OpenFailure::PermissionDenied:
        // Joining the node's group helps only where that group may read and write it.
        if (!failure.group.isEmpty())
            return tr("Permission denied: add yourself to the group \"%1\" (sudo usermod -aG %1 $USER), then log in "
                      "again.").arg(failure.group);
        return tr("Permission denied: the port is closed to users. An administrator can open it to a group with a "
                  "udev rule.");
    case OpenFailure::Busy:
        return tr("Device or resource busy: another program, such as ModemManager, holds the port. Close it and "
                  "connect again.");
    case OpenFailure::NotFound:
        return tr("No such file or directory: the port is gone. Plug the controller in and choose its port again.");
    case OpenFailure::NotSerialDevice:
        return tr("Not a serial port: choose the port of the controller.");
    // Leaves the switch for the general text below, which quotes the system's own reason.
    case OpenFailure::OtherFailure:
        break;
    }
    return tr("The system says: %1").arg(failure.reason);
}

void statusWidget::showMessage(const QString &text, const QString &detail)
{
    messageLabel->setText(text);
    detailLabel->setText(detail);
    // An empty detail hides the second line, so a call with a message alone also removes the
    // detail of the message before it.
    detailLabel->setVisible(!detail.isEmpty());
}

void statusWidget::portOpenFailed(const PortNames::OpenFailure &failure)
{
    // Nothing changes on screen yet. A second failure reported before the status arrives replaces
    // the first.
    pendingOpenFailure = openFailureText(failure);
}

// The two codes are handled independently: a message code missing from the table keeps the old
// message while the link state may still change, and the other way round.
void statusWidget::statusTextChanged(quint16 text1, quint16 textIndex2)
{
    const QString message = messageFor(text1);
    // If no reason is waiting, the message appears without a detail line. Clearing the reason
    // after use keeps it from turning up under a later failure that brought none of its own.
    if (text1 == StatusText::PortOpenFailed) {
        showMessage(message, pendingOpenFailure);
        pendingOpenFailure.clear();
    } else if (!message.isNull()) {
        showMessage(message);
    }
    const QString state = stateFor(textIndex2);
    if (!state.isNull())
        linkStateLabel->setText(state);
}

void statusWidget::statusTextChanged(QString str)
{
    showMessage(str);
}

void statusWidget::onDisplayCloseCOMPort()
{
    // Blanks the message and drops its detail; the link state on the right stays until something
    // else sets it.
    showMessage(tr(Blank10));
}

void statusWidget::blockReadChanged(quint8 state)
{
    const QString reading = tr("Reading parameters...");
    if (state == BlockRead::Reading)
        showMessage(reading);
    else if (messageLabel->text() == reading)
        showMessage(tr(Blank18));
}

void statusWidget::uploadIncomplete()
{
    showMessage(tr("The last change may not have reached the controller: the pages show what it holds now."));
}

void statusWidget::setMessageText(const QString &text)
{
    showMessage(text);
}

void statusWidget::setStateText(const QString &text)
{
    linkStateLabel->setText(text);
}

QString statusWidget::messageText() const
{
    // A blanked message reads back as spaces, not as an empty string.
    return messageLabel->text();
}

QString statusWidget::stateText() const
{
    return linkStateLabel->text();
}

QString statusWidget::detailText() const
{
    return detailLabel->text();
}
