#pragma once

#include "UavParamBlock.h"

#include <QList>

// The values the program holds for every field of the parameter block: what "Restore Default Settings"
// puts into the controller.
class DefaultParameterSet
{
public:
    struct Value
    {
        const char *field;
        int value;
    };

    // The fields whose default is not 0, in block order; every other field defaults to 0.
    static const QList<Value> &nonZeroValues();

    // Replaces the whole of `block` by the default set.
    static void fill(UavParamBlock &block);
};
