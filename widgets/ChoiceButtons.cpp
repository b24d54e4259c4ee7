#include "ChoiceButtons.h"

#include <QAbstractButton>

void showChoice(const QList<Choice> &choices, int value)
{
    for (const Choice &c : choices) {
        if (c.value == value) {
            c.button->setChecked(true);  // an exclusive button unchecks the others itself
            return;
        }
    }
    for (const Choice &c : choices) {
        if (!c.button->isChecked())
            continue;
        // The checked button of an exclusive set cannot be unchecked while it is exclusive.
        const bool exclusive = c.button->autoExclusive();
        c.button->setAutoExclusive(false);
        c.button->setChecked(false);
        c.button->setAutoExclusive(exclusive);
    }
}
