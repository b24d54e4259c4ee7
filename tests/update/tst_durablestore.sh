#!/usr/bin/env bash
# A finished firmware download survives a power loss whole or not at all: its bytes reach the disk before
# it takes the firmware's name, and the folder's new name reaches the disk after. The firmware download
# test's case that replaces an earlier file runs under strace, and the store's system calls are checked in
# their order.
set -euo pipefail

usage() {
    cat <<'TEXT'
Usage: tst_durablestore.sh TST_FIRMWAREDOWNLOAD

Runs one case of the firmware download test program TST_FIRMWAREDOWNLOAD under strace and checks that the
downloaded file is flushed (fsync) before it is renamed to the firmware's name, and its folder after.
Exit status 0 when it is, 1 when not, 77 (skipped) where strace cannot trace. Makes nothing but a
temporary folder for the trace, removed at the end.
TEXT
}
case ${1:-} in
--help | -h) usage; exit 0 ;;
'') echo "tst_durablestore.sh: no test program named" >&2; usage >&2; exit 2 ;;
-*) echo "tst_durablestore.sh: unknown option $1" >&2; usage >&2; exit 2 ;;
esac
binary=$1

if ! strace -f -o /dev/null true 2>/dev/null; then
    echo "SKIP: strace cannot trace processes here"
    exit 77
fi
# LeakSanitizer cannot run under ptrace; the test program's own run checks for leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
trace=$(mktemp -d)
trap 'rm -rf "$trace"' EXIT
strace -f -qq -e trace=openat,fsync,rename,renameat,renameat2 -o "$trace/log" \
    "$binary" earlierFileIsReplacedNotWrittenThrough

python3 - "$trace/log" <<'PY'
import re, sys

calls = []                     # (pid, name, arguments, result), in the order they ended
pending = {}
for line in open(sys.argv[1]):
    pid, rest = line.split(None, 1)
    if rest.endswith("<unfinished ...>\n"):
        pending[pid] = rest[:-len("<unfinished ...>\n")]
        continue
    resumed = re.match(r"<\.\.\. \w+ resumed>(.*)", rest)
    if resumed:
        rest = pending.pop(pid, "") + resumed.group(1)
    call = re.match(r"(\w+)\((.*)\)\s+=\s+(-?\d+)", rest)
    if call:
        calls.append((pid, call.group(1), call.group(2), int(call.group(3))))

opened = {}                    # (pid's process, fd) -> path; threads share descriptors, so key by fd only
synced = set()
steps = []
for pid, name, args, result in calls:
    paths = re.findall(r'"([^"]*)"', args)
    if name == "openat" and result >= 0 and paths:
        opened[result] = (paths[0], "O_DIRECTORY" in args)
    elif name == "fsync" and result == 0:
        fd = int(args)
        if fd in opened:
            synced.add(opened[fd])
            steps.append(("fsync", opened[fd]))
    elif name.startswith("rename") and result == 0 and len(paths) == 2 and paths[1].endswith("/firmware/fw.qfwb"):
        steps.append(("rename", (paths[0], paths[1])))

renames = [i for i, step in enumerate(steps) if step[0] == "rename"]
if not renames:
    sys.exit("no download was renamed to firmware/fw.qfwb:\n" + "\n".join(map(str, steps)))
for i in renames:
    part, target = steps[i][1]
    before = [s for s in steps[:i] if s == ("fsync", (part, False))]
    folder = target.rsplit("/", 1)[0]
    after = [s for s in steps[i + 1:] if s == ("fsync", (folder, True))]
    if not before:
        sys.exit("%s was renamed without being flushed first" % part)
    if not after:
        sys.exit("the folder %s was not flushed after the rename" % folder)
print("flushed, renamed, folder flushed: %d download(s)" % len(renames))
PY
