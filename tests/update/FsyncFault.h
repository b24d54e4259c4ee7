#pragma once

#include <QString>

// fsync() as a file system may answer it, for the tests of how a download is stored. A test program that
// links this has an fsync() of its own, which comes before the C library's for every call in the process; it
// passes each call on, unless told here to fail it.
namespace FsyncFault {

// From now on, every fsync() of a folder fails with `error`.
void failFolders(int error);
// From now on, every fsync() of a file whose name ends in ".part" fails with `error`.
void failPartFiles(int error);
// Ends every failure.
void clear();
// How many calls failed since the last clear().
int hits();

} // namespace FsyncFault
