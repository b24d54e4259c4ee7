#pragma once

#include <QByteArray>
#include <QString>

// Sets what HelperHooks.cpp, preloaded into every program this test starts from now on (the feedback
// program's helpers among them), does to a file when a helper opens or reads it, and to its memory. The test itself is not
// touched: the settings go into its environment, which only programs started afterwards read.
namespace HelperHooks {

// Preloads the hooks into the programs started from now on. A sanitizer build's programs are told not to
// insist on being the first library loaded.
void preload();
// The first opening of `path` renames `replacement` over it first; an empty `replacement` removes it.
void swapOnOpen(const QString &path, const QString &replacement);
// A file whose path holds `mark`, opened while the file `whileExists` exists, never answers a read; such a
// read first writes the file `stalled`.
void stallReads(const QByteArray &mark, const QString &whileExists, const QString &stalled);
// calloc() of more than `bytes` fails, as memory past the picture decoder's bound does.
void refuseCallocAbove(qint64 bytes);
// Nothing is done to any file or memory any more.
void clear();

} // namespace HelperHooks
