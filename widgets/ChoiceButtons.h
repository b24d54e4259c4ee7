#pragma once

#include <QList>

class QAbstractButton;

// A button that stands for one value of a field: an airframe, a motor idle level, one of two radio buttons.
struct Choice
{
    QAbstractButton *button;
    int value;
};

// Checks the button of `value` among mutually exclusive buttons. A value no button stands for (from an erased
// or a newer controller) leaves none of them checked, so no earlier choice stays marked for it.
void showChoice(const QList<Choice> &choices, int value);
