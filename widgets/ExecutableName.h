#pragma once

#include <QString>

// Names of the programs the assistant starts. A program is named by its base name ("QuellanOpinara");
// the system's suffix is added here (".exe" on Windows, nothing elsewhere).
QString executableFileName(const QString &baseName);

// The program `baseName` in the directory of the running application.
QString applicationProgramPath(const QString &baseName);
