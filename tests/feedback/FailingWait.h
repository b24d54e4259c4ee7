#pragma once

// A system that fails a wait, for the tests of how the upload reports a failure of libcurl itself.
//
// Linking FailingWait.cpp into a program replaces the C library's poll() for the whole process (libcurl
// included). Once armed, the next poll() that waits (timeout above 0) for a socket on a thread named
// "FtpClient" (the upload's worker) fails with ENOMEM, as the kernel's does when it has no memory for the
// wait; every other call goes to the C library unchanged.
namespace FailingWait {

void armOnce();
// Whether the armed failure has been given.
bool failed();

} // namespace FailingWait
