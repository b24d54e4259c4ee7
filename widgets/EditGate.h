#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;
class Vexlink;

// Whether the pages may change the parameter block and send commands. They may only while the
// controller's block has been read whole since the port was opened or the link was last found again: an
// edit of a block still being read would be overwritten in part by the pieces read after it, and what went
// up would mix two configurations; a command sent while the link is lost is dropped by the new read.
//
// There is one gate per link object (EditGate::of), which owns it. Pages bind the controls that change
// parameters or send commands; those are unavailable while the gate is closed. Every path that writes the
// block or sends a command asks the gate first; a request that still arrives while it is closed (from a
// file dialog, a question or a dialog opened before the read began) is refused, and the gate emits a
// notice for the status bar. The block is left as it is.
class EditGate : public QObject
{
    Q_OBJECT

public:
    // The gate of `link`, made on first use; null for a null link.
    static EditGate *of(Vexlink *link);

    // For a page whose link may be null (a page without a link has nothing to guard): as the members.
    static bool allowChange(Vexlink *link);
    static bool allowCommand(Vexlink *link);
    static void bind(Vexlink *link, QWidget *control, std::function<bool()> alsoWhen = {});
    static void bind(Vexlink *link, const QList<QWidget *> &controls);

    // Makes `control` available or not. An unavailable control is also shown faded: the pages' style sheets
    // give many controls (picture buttons, the blue buttons) no look of their own for the disabled state.
    static void setAvailable(QWidget *control, bool available);

    // The buttons, check boxes, radio buttons, combo boxes and spin boxes inside `container`.
    static QList<QWidget *> controlsIn(QWidget *container);

    bool isOpen() const;

    // Keeps `control` unavailable while the gate is closed. With `alsoWhen`, the control is available only
    // while that holds too: the page's own reason to disable it (call apply() when that reason changes).
    void bind(QWidget *control, std::function<bool()> alsoWhen = {});
    // Sets every bound control available or not, by the gate and its own condition.
    void apply();

    // True when the block may be changed now; otherwise emits refused() with the notice for changes.
    bool allowChange();
    // True when a command may be sent now; otherwise emits refused() with the notice for commands.
    bool allowCommand();

    static QString changeRefusedNotice();
    static QString commandRefusedNotice();

Q_SIGNALS:
    // After the pages' refresh at the end of a read, and when a read begins or the link goes away.
    void openChanged(bool open);
    // A request refused: the notice, translated, for the status bar.
    void refused(const QString &notice);

private:
    explicit EditGate(Vexlink *link);
    void onBlockReadChanged(quint8 state);

    struct Binding
    {
        QPointer<QWidget> control;
        std::function<bool()> alsoWhen;
    };

    Vexlink *link;
    QList<Binding> bindings;
    bool open = false;
};
