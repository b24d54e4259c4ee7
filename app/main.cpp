// QuellanAssistant: configures the flight controller over its serial link.

#include "AssistantMain.h"
#include "SingleInstance.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // The pictures and the style sheet are linked in as resource objects that register themselves.
    QApplication app(argc, argv);
    return runAssistant(app, SingleInstance::defaultKey());
}
