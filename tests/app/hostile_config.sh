#!/usr/bin/env bash
# The executable given a hostile XML file as its configuration: each one is refused at start-up
# (status 1, the cfg log line, the file left as it was) and none crashes it. Runs copies of the
# game folder given as $1, headless.
set -uo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
export LIBGL_ALWAYS_SOFTWARE=1
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
failures=0

repeat() {
    local i
    for ((i = 0; i < $2; ++i)); do printf '%s' "$1"; done
}

# Each file: a name and its bytes.
mkdir "$work/files"
{ printf '<r><?p>'; repeat '<a>' 50000; } >"$work/files/processing-instruction"
{ repeat '</a>' 5000; repeat '<a>' 50000; } >"$work/files/top-level-end-tags"
printf '\xEF\xBB\xBF<a>x\xF0' >"$work/files/mark-and-cut-sequence"
printf '<?xml version="1.0"?><a>\xF0' >"$work/files/declaration-and-cut-sequence"

for file in "$work/files/"*; do
    name=$(basename "$file")
    rm -rf "$work/game" "$work/run"
    cp -r "$game" "$work/game"
    rm -f "$work/game/"*.log
    mkdir -m 700 "$work/run"
    cp "$file" "$work/game/data/config.cfg"
    (cd "$work/game" && XDG_RUNTIME_DIR="$work/run" timeout 60 ./skidrail)
    status=$?
    if [ "$status" -ne 1 ]; then
        echo "FAIL: $name: status $status"
        failures=$((failures + 1))
    fi
    if ! grep -q "ERROR! Application::init -- cannot open cfg: " "$work/game/Skidrail.log"; then
        echo "FAIL: $name: no cfg log line"
        failures=$((failures + 1))
    fi
    if ! cmp -s "$file" "$work/game/data/config.cfg"; then
        echo "FAIL: $name: the file was changed"
        failures=$((failures + 1))
    fi
done

[ "$failures" -eq 0 ] && echo "hostile config: all cases passed"
exit $((failures != 0))
