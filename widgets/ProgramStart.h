#pragma once

// What both programs do first in main(), before the application object.
namespace ProgramStart {

// Makes the locale of the language saved in "sys.ini" beside the program (`argv0`) the process's own
// (Language::setProcessLocale), and gives the process a runtime folder where the session has none.
void prepare(const char *argv0);

// Where XDG_RUNTIME_DIR is not set (a root shell through su, a login without a session manager), sets it to
// the folder Qt would take in its place, <temporary folder>/runtime-<user>, made private (mode 0700) where it
// is missing. Qt still checks the folder as it checks any, and says so where it is not the user's own or not
// private; it only no longer warns of the missing variable, which tells a user of these programs nothing to
// do. A folder the session gives is kept.
void provideRuntimeFolder();

}
