#pragma once

#include <QString>

class UpgradeEvent;

// The log line of each flashing event: one table shared by the update page and the firmware dialog. A line
// is a small HTML heading, black for information and red for an error; the whole fragment is the text the
// consumer translates in its own context ("updatesettingpage" or "FlashwellDialog").
namespace UpgradeEventLines {

// The untranslated fragment of `code`, or null when the code has no line. The two port codes hold "%1".
const char *sourceText(int code);

// The fragments of the port codes when the port has no COM number (ttyUSB0, /dev/pts/4): "%1" is the name.
const char *namedPortSourceText(int code);

// The translated line of an event in `context`, with the port filled in; an empty string when the code
// has no line. A port named "COM" + number is shown as the COM line, any other port by its name.
QString line(const char *context, const UpgradeEvent &event);
QString line(const char *context, int code, int portNumber, const QString &portName = QString());

} // namespace UpgradeEventLines
