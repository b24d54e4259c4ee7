/*
 * Keeps the hook library's settings in this process's environment, which child processes started
 * later inherit by default. Each setter overwrites its own variables, and they stay in force until
 * clear() unsets them.
 */
#include "HelperHooks.h"

#include <QFile>
#include <QtGlobal>

namespace HelperHooks {

void preload()
{
    qputenv("LD_PRELOAD", QUELLAN_HELPER_HOOKS_LIBRARY);
    QByteArray options = qgetenv("ASAN_OPTIONS");
    // An existing mention of the option wins; otherwise it is appended after a colon: "a=1"
    // becomes "a=1:verify_asan_link_order=0". Without it, AddressSanitizer may refuse to start
    // behind a preloaded library.
    if (!options.contains("verify_asan_link_order"))
        qputenv("ASAN_OPTIONS", options + (options.isEmpty() ? "" : ":") + "verify_asan_link_order=0");
}

void swapOnOpen(const QString &path, const QString &replacement)
{
    qputenv("QUELLAN_HOOK_SWAP_PATH", QFile::encodeName(path));
    qputenv("QUELLAN_HOOK_SWAP_WITH", QFile::encodeName(replacement));
}

void stallReads(const QByteArray &mark, const QString &whileExists, const QString &stalled)
{
    qputenv("QUELLAN_HOOK_STALL_MARK", mark);
    qputenv("QUELLAN_HOOK_STALL_WHILE", QFile::encodeName(whileExists));
    qputenv("QUELLAN_HOOK_STALLED", QFile::encodeName(stalled));
}

void refuseCallocAbove(qint64 bytes)
{
    qputenv("QUELLAN_HOOK_CALLOC_ABOVE", QByteArray::number(bytes));
}

void clear()
{
    // ASAN_OPTIONS is not listed, so it keeps what preload() appended.
    for (const char *name : {"LD_PRELOAD", "QUELLAN_HOOK_SWAP_PATH", "QUELLAN_HOOK_SWAP_WITH", "QUELLAN_HOOK_STALL_MARK",
                             "QUELLAN_HOOK_STALL_WHILE", "QUELLAN_HOOK_STALLED", "QUELLAN_HOOK_CALLOC_ABOVE"})
        qunsetenv(name);
}

} // namespace HelperHooks
