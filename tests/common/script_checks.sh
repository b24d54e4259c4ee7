# What the tests written as shell scripts share; sourced by them.

# fail <what>: counts a failure and names it on standard error (or on the descriptor in `errors`, where the
# test keeps the shell's own notes off standard error).
failures=0
fail() {
    echo "FAIL: $*" >&"${errors:-2}"
    failures=$((failures + 1))
}

# until_true <what> <seconds> <command...>: waits for the command to succeed, for at most that many seconds;
# a failure that names <what> when it does not.
until_true() {
    local what=$1 seconds=$2
    shift 2
    for _ in $(seq $((seconds * 10))); do
        "$@" && return 0
        sleep 0.1
    done
    fail "no $what"
    return 1
}
