// QuellanAssistant: configures the flight controller over its serial link.

#include "AssistantMain.h"
#include "ProgramStart.h"
#include "SingleInstance.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // Before the application object, which takes the system's locale and looks for the runtime folder.
    ProgramStart::prepare(argv[0]);
    // The pictures and the style sheet are linked in as resource objects that register themselves.
    QApplication app(argc, argv);
    return runAssistant(app, SingleInstance::defaultKey());
}
