/*
 * Ties the availability of controls, and the permission to change or send, to one condition: the
 * link's block state is Whole. A change of that state reaches onBlockReadChanged(), which
 * refreshes the bound controls and then announces a real change of openness. Requests ask isOpen()
 * directly, so they do not depend on that signal having arrived.
 */
#include "EditGate.h"

#include "Vexlink.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QWidget>

EditGate *EditGate::of(Vexlink *link)
{
    if (!link)
        return nullptr;
    // The gate is stored nowhere but among the link's direct children, so it is found again here
    // and is destroyed with the link.
    EditGate *gate = link->findChild<EditGate *>(QString(), Qt::FindDirectChildrenOnly);
    if (!gate)
        gate = new EditGate(link);
    return gate;
}

// The open member only remembers the last known state, so that openChanged() is emitted on a
// change; decisions go through isOpen().
EditGate::EditGate(Vexlink *link)
    : QObject(link)
    , link(link)
    , open(link->blockReadState() == BlockRead::Whole)
{
    connect(link->blockReadNotifier(), &BlockReadNotifier::blockReadChanged, this, &EditGate::onBlockReadChanged);
}

// A null link has no gate and counts as allowed, so callers must still test the link before using
// it.
bool EditGate::allowChange(Vexlink *link)
{
    EditGate *gate = of(link);
    return !gate || gate->allowChange();
}

bool EditGate::allowCommand(Vexlink *link)
{
    EditGate *gate = of(link);
    return !gate || gate->allowCommand();
}

void EditGate::bind(Vexlink *link, QWidget *control, std::function<bool()> alsoWhen)
{
    if (EditGate *gate = of(link))
        gate->bind(control, std::move(alsoWhen));
}

void EditGate::bind(Vexlink *link, const QList<QWidget *> &controls)
{
    if (EditGate *gate = of(link)) {
        for (QWidget *control : controls)
            gate->bind(control);
    }
}

namespace {
constexpr qreal UnavailableOpacity = 0.4;
}

void EditGate::setAvailable(QWidget *control, bool available)
{
    control->setEnabled(available);
    if (available) {
        // Only an opacity effect is removed, and Qt deletes it then; an effect of another kind
        // stays, and such a control is disabled without fading.
        if (qobject_cast<QGraphicsOpacityEffect *>(control->graphicsEffect()))
            control->setGraphicsEffect(nullptr);
    } else if (!control->graphicsEffect()) {
        auto *fade = new QGraphicsOpacityEffect(control);
        fade->setOpacity(UnavailableOpacity);
        control->setGraphicsEffect(fade);
    }
}

QList<QWidget *> EditGate::controlsIn(QWidget *container)
{
    QList<QWidget *> controls;
    // The search is recursive, so controls in nested containers are found too.
    for (QWidget *w : container->findChildren<QWidget *>()) {
        if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w))
            controls.append(w);
    }
    return controls;
}

bool EditGate::isOpen() const
{
    // Asked of the link each time, so that a link whose state was set without a signal (a test's) counts.
    return link->blockReadState() == BlockRead::Whole;
}

void EditGate::bind(QWidget *control, std::function<bool()> alsoWhen)
{
    if (!control)
        return;
    // Controls are held by QPointer, which turns null when a page deletes them; their entries are
    // dropped here.
    bindings.removeIf([](const Binding &b) { return b.control.isNull(); });
    bindings.append({control, std::move(alsoWhen)});
    const Binding &b = bindings.constLast();
    setAvailable(control, isOpen() && (!b.alsoWhen || b.alsoWhen()));
}

void EditGate::apply()
{
    const bool openNow = isOpen();
    for (const Binding &b : std::as_const(bindings)) {
        if (b.control)
            setAvailable(b.control, openNow && (!b.alsoWhen || b.alsoWhen()));
    }
}

bool EditGate::allowChange()
{
    if (isOpen())
        return true;
    Q_EMIT refused(changeRefusedNotice());
    return false;
}

bool EditGate::allowCommand()
{
    if (isOpen())
        return true;
    Q_EMIT refused(commandRefusedNotice());
    return false;
}

QString EditGate::changeRefusedNotice()
{
    return tr("Change not made: the controller is not connected, or its parameters are still being read.");
}

QString EditGate::commandRefusedNotice()
{
    return tr("Command not sent: the controller is not connected, or its parameters are still being read.");
}

void EditGate::onBlockReadChanged(quint8 state)
{
    const bool openNow = state == BlockRead::Whole;
    // Controls are refreshed before the signal, so its receivers find them in the new state.
    // apply() asks the link again, so the link must already hold the new state when it notifies.
    apply();
    if (openNow != open) {
        open = openNow;
        Q_EMIT openChanged(open);
    }
}
