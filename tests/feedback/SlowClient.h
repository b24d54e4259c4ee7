#pragma once

// A client on a loaded machine, for the tests that must see what the upload does when the server has
// answered before the client reads.
//
// Linking SlowClient.cpp into a program replaces the C library's send() for the whole process (libcurl
// included). While it is on, a thread that has sent a passive-mode command (EPSV or PASV) is held until
// the server's answer has arrived on that connection (at most 10 s), as a busy scheduler may set a thread
// aside for a moment. So the program finds the answer waiting when it reads next.
namespace SlowClient {

void setEnabled(bool on);
// How many passive-mode commands were held since it was turned on.
int heldCommands();

} // namespace SlowClient
