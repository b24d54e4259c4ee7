#pragma once

#include <QtGlobal>

#include <sys/types.h>

// What each helper program of the feedback program (the picture decoder, the file reader) does on its side.
namespace HelperSide {

// Has this process killed when the feedback program that started it, `parent`, ends, however it ends; false
// when it has ended already (nobody waits for the helper then). Set first, before the helper opens the user's
// file: a read that never ends is killed with the program.
bool tieToParent(pid_t parent);

// Writes all `count` bytes to descriptor `fd`, going on after a signal; false where the reader has gone.
bool writeAll(int fd, const char *bytes, qint64 count);

} // namespace HelperSide
