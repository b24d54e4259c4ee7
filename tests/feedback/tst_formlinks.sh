#!/usr/bin/env bash
# The feedback program links no picture decoder: neither its built program nor the command that links it
# names libjpeg, giflib or the decoders' library (OpinaraPictures), while the picture decoder's do, so that
# the check sees them where they are.
#   tst_formlinks.sh <QuellanOpinara> <QuellanPictureDecoder> <build folder>
set -euo pipefail
form=$1 decoder=$2 build=$3
source "$(dirname "$0")/../common/script_checks.sh"

decoders='libjpeg|libgif|OpinaraPictures'

# The libraries a built program needs, as its dynamic section lists them.
needed() {
    readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'
}

# The libraries the build links a program with: Ninja's build file, or the Makefiles' link command.
link_line() {
    local program=$1 relative
    relative=$(realpath --relative-to="$build" "$program")
    if [[ -f "$build/build.ninja" ]]; then
        awk -v target="build $relative:" '
            index($0, target) == 1 { inside = 1; next }
            inside && /^build / { exit }
            inside && /^  LINK_LIBRARIES = / { print; exit }' "$build/build.ninja"
    else
        cat "$(find "$build" -path "*/$(basename "$program").dir/link.txt" | head -n 1)"
    fi
}

for program in "$form" "$decoder"; do
    [[ -x "$program" ]] || fail "$program has not been built"
done
needed_form=$(needed "$form")
link_form=$(link_line "$form")
[[ -n "$link_form" ]] || fail "no link command of $form in $build"
if grep -Eq "$decoders" <<<"$needed_form"; then
    fail "$form needs a decoder library: $(grep -E "$decoders" <<<"$needed_form" | tr '\n' ' ')"
fi
if grep -Eq "$decoders" <<<"$link_form"; then
    fail "$form is linked with a decoder: $(grep -Eo "[^ ]*($decoders)[^ ]*" <<<"$link_form" | sort -u | tr '\n' ' ')"
fi
# The decoder itself: both libraries, in its dynamic section and in its link command.
for library in libjpeg libgif; do
    grep -q "$library" <<<"$(needed "$decoder")" || fail "$decoder does not name $library: the check would not see it"
done
grep -q OpinaraPictures <<<"$(link_line "$decoder")" || fail "no link command of $decoder names OpinaraPictures"

if ((failures > 0)); then
    echo "$failures failures"
    exit 1
fi
echo "The feedback program links no picture decoder."
