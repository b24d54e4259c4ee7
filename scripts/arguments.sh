# What the scripts share in reading their arguments; sourced by them, not run.
# Each script sets `script` (how it is started, such as scripts/test.sh) and defines help(), which prints
# its --help text.

# usage_error <what is wrong>: names it, points to --help and ends the script with status 2, before anything
# is installed, built, started or made.
usage_error() {
    echo "${script#scripts/}: $1" >&2
    echo "See: bash $script --help" >&2
    exit 2
}

# read_arguments <what the one argument is, or nothing when there is none> <arguments...>: --help (-h) prints
# the help and ends the script; an unknown option, or an argument more (a plain word where the script takes
# none), is refused. Sets `argument` to the one argument given, or to nothing.
read_arguments() {
    local what=$1
    shift
    argument=""
    local given=0
    while (($#)); do
        case "$1" in
            -h|--help) help; exit 0 ;;
            -*) usage_error "unknown option: $1" ;;
            *)
                [[ -n "$what" ]] || usage_error "unexpected argument: $1"
                ((!given)) || usage_error "one $what only, not also $1"
                argument=$1
                given=1
                ;;
        esac
        shift
    done
}
