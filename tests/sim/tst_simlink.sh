#!/usr/bin/env bash
# The simulator's --link PATH: it never removes what it did not make. Anything already at PATH is refused,
# named, and left whole, save a link to a pseudo-terminal that is gone (an earlier simulator's, ended by
# kill -9), which it takes over. Its own link goes when it ends, by "quit" or by a signal, but not a file
# that has taken the link's place meanwhile.
#   tst_simlink.sh <QuellanSim>
set -euo pipefail
sim=$1

scratch=$(mktemp -d)
sim_pid=""
trap '[[ -z "$sim_pid" ]] || kill -KILL "$sim_pid" 2>/dev/null || true; rm -rf "$scratch"' EXIT

# The failures go to standard error as it is here; the shell's own note on a simulator ended by a signal
# ("Hangup") is kept out.
exec {errors}>&2
source "$(dirname "$0")/../common/script_checks.sh"

# refused <case> <how to make what is at the path> <how to check it is still there, as it was>
refused() {
    local name=$1 make=$2 check=$3
    local path="$scratch/port" out="$scratch/out" status=0
    rm -rf "$path" "$scratch/target"
    $make "$path"
    # Refused at once; a simulator that starts instead is stopped by the time-out (status 124).
    timeout 5 "$sim" --link "$path" --quiet </dev/null >"$out" 2>&1 || status=$?
    [[ $status == 1 ]] || fail "$name: QuellanSim ended with $status, not 1"
    grep -qF "$path exists already; it is left as it is" "$out" || fail "$name: the message does not name $path"
    ! grep -q "^PTY " "$out" || fail "$name: a pseudo-terminal was made"
    $check "$path" || fail "$name: $path was not left as it was"
    if ((failures)); then cat "$out" >&2; fi
}

make_file() { printf 'a file of the user\n' >"$1"; }
file_whole() { [[ -f "$1" && ! -L "$1" && $(cat "$1") == "a file of the user" ]]; }
make_folder() { mkdir "$1"; touch "$1/inside"; }
folder_whole() { [[ -d "$1" && -f "$1/inside" ]]; }
make_link_to_file() { make_file "$scratch/target"; ln -s "$scratch/target" "$1"; }
link_to_file_whole() { [[ $(readlink "$1") == "$scratch/target" ]] && file_whole "$scratch/target"; }
make_dangling_link() { ln -s "$scratch/nothing" "$1"; }
dangling_link_whole() { [[ $(readlink "$1") == "$scratch/nothing" ]]; }
make_fifo() { mkfifo "$1"; }
fifo_whole() { [[ -p "$1" ]]; }

refused "a regular file" make_file file_whole
refused "a folder" make_folder folder_whole
refused "a link to a file" make_link_to_file link_to_file_whole
refused "a link to nothing" make_dangling_link dangling_link_whole
refused "a FIFO" make_fifo fifo_whole

# start_sim <path> [input]: starts the simulator with its link at <path>, standard input from [input]
# (/dev/null), and waits for its pseudo-terminal; sets sim_pid and pty.
pty=""
start_sim() {
    local path=$1 input=${2:-/dev/null}
    : >"$scratch/out"
    "$sim" --link "$path" --quiet <"$input" >"$scratch/out" 2>&1 &
    sim_pid=$!
    until_true "pseudo-terminal" 20 grep -q "^PTY " "$scratch/out" || { cat "$scratch/out" >&2; return 1; }
    pty=$(sed -n 's/^PTY //p' "$scratch/out")
    [[ -L "$path" && $(readlink "$path") == "$pty" ]] || fail "$path is no link to $pty"
}

# end_sim <case> <expected status>: waits for the simulator's end, for at most 20 s, and checks its status.
end_sim() {
    local name=$1 expected=$2 status=0
    {
        until_true "end of the simulator ($name)" 20 eval '! kill -0 "$sim_pid"' || kill -KILL "$sim_pid"
        wait "$sim_pid" || status=$?
    } 2>/dev/null
    sim_pid=""
    [[ $status == "$expected" ]] || fail "$name: QuellanSim ended with $status, not $expected"
}

# A link an earlier simulator left: to a pseudo-terminal that no longer exists. Taken over.
gone=/dev/pts/999999
[[ ! -e $gone ]] || { echo "FAIL: $gone exists" >&2; exit 1; }
rm -rf "$scratch/port"
ln -s "$gone" "$scratch/port"
if start_sim "$scratch/port"; then
    kill -TERM "$sim_pid"
    end_sim "taken over" 143
fi

# Its own link goes however it ends.
for how in TERM INT HUP quit; do
    path="$scratch/port-$how"
    input=/dev/null
    if [[ $how == quit ]]; then
        mkfifo "$scratch/in"
        input="$scratch/in"
        exec 3<>"$scratch/in"
    fi
    start_sim "$path" "$input" || continue
    if [[ $how == quit ]]; then
        echo quit >&3
        end_sim "$how" 0
        exec 3>&-
    else
        kill "-$how" "$sim_pid"
        end_sim "SIG$how" $((128 + $(kill -l "$how")))
    fi
    [[ ! -e "$path" && ! -L "$path" ]] || fail "$how: the link $path is left"
done

# What has taken the link's place is not the simulator's.
path="$scratch/port-replaced"
if start_sim "$path"; then
    rm "$path"
    make_file "$path"
    kill -TERM "$sim_pid"
    end_sim "replaced" 143
    file_whole "$path" || fail "the file that took the link's place was removed"
fi

((failures == 0)) && echo "PASS: the simulator removes its own link alone"
exit $((failures > 0))
