#pragma once

#include <QString>

// fsync() as a file system or a slow disk may answer it, for the tests of how a download is stored. A test
// program that links this has an fsync() of its own, which comes before the C library's for every call in the
// process; it passes each call on, unless told here to fail or hold it.
namespace FsyncFault {

// From now on, every fsync() of a folder fails with `error`.
void failFolders(int error);
// From now on, every fsync() of a file whose name ends in ".part" fails with `error`.
void failPartFiles(int error);
// From now on, an fsync() of a part file whose name begins with `prefix` waits until clear().
void holdPartFiles(const QString &prefix);
// Ends every failure and lets every held call go on.
void clear();
// How many calls failed or were held since the last clear().
int hits();

} // namespace FsyncFault
