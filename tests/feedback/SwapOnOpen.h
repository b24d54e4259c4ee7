#pragma once

#include "LastResort.h"

#include <QString>

// A file swapped for another between the moment a program looks at it and the moment it opens it.
//
// Linking SwapOnOpen.cpp into a program replaces the C library's open() and open64() for the whole process:
// once armed, the first opening of `path` first renames `replacement` (a FIFO, say) over it, then opens what
// is there now. Every other opening goes to the C library unchanged.
namespace SwapOnOpen {

// Arms the swap until it has happened once; lets a reader held on a FIFO go after `seconds` (from another
// thread, by opening it for writing once), so that code under test that waits for a writer is not held for
// good but found out (see timedOut()).
class Guard
{
public:
    Guard(const QString &path, const QString &replacement, int seconds = 3);
    ~Guard();
    Guard(const Guard &) = delete;
    Guard &operator=(const Guard &) = delete;

    // Whether the file was swapped, that is whether something opened it.
    bool swapped() const;
    // Whether a reader of the FIFO had to be let go.
    bool timedOut() const { return readerFreed; }

private:
    std::atomic<bool> readerFreed{false};
    LastResort timer;
};

} // namespace SwapOnOpen
