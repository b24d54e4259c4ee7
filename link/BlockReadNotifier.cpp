/*
 * Supplies just the constructor; Qt's moc generates the signal bodies.
 */
#include "BlockReadNotifier.h"

BlockReadNotifier::BlockReadNotifier(QObject *parent)
    : QObject(parent)
{
}
