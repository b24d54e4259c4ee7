#pragma once

// A name server that swallows every query, for the tests that must not wait for a name lookup.
//
// Linking BlockingLookup.cpp into a program replaces the C library's getaddrinfo() for the whole process
// (libcurl's resolver thread included): a lookup of BlockingLookup::Name is held until release() and then
// fails as a timed-out lookup does (EAI_AGAIN); every other name goes to the C library unchanged. The lookup
// really blocks in the thread that asked, as with a resolver that never gets an answer.
#include "LastResort.h"

namespace BlockingLookup {

inline constexpr char Name[] = "lookup-never-answers.test";

// Lookups of Name begun so far (held or released).
int started();
// Lookups of Name still held.
int held();
// Lets every held lookup, and any later one, fail at once.
void release();
// True once release() has run.
bool released();

// Releases the lookups when it goes out of scope, or after `seconds` from another thread, so that a test
// whose code under test waits for a held lookup fails (see timedOut()) instead of hanging for good.
class Guard
{
public:
    explicit Guard(int seconds = 60);
    ~Guard();
    Guard(const Guard &) = delete;
    Guard &operator=(const Guard &) = delete;
    // True when the lookups had to be released by the time limit.
    bool timedOut() const { return timer.fired(); }

private:
    LastResort timer;
};

} // namespace BlockingLookup
