#!/usr/bin/env bash
# The executable given a hostile XML file as its configuration, or a broken data-sources list
# beside a good one: each is refused at start-up (status 1, the line of that failure, the files
# left as they were) and none crashes it. Runs copies of the game folder given as $1, headless.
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

# Each file: a name and its bytes, put in place of the file named by its folder.
mkdir -p "$work/files/config.cfg" "$work/files/datasources.txt"
{ printf '<r><?p>'; repeat '<a>' 50000; } >"$work/files/config.cfg/processing-instruction"
{ repeat '</a>' 5000; repeat '<a>' 50000; } >"$work/files/config.cfg/top-level-end-tags"
printf '\xEF\xBB\xBF<a>x\xF0' >"$work/files/config.cfg/mark-and-cut-sequence"
printf '<?xml version="1.0"?><a>\xF0' >"$work/files/config.cfg/declaration-and-cut-sequence"
printf '\x00\xFF\x13garbage' >"$work/files/datasources.txt/garbage"
printf '1\nno\\such\\folder\n' >"$work/files/datasources.txt/wrong-folder"

expected_line() {
    case $1 in
    config.cfg) echo "ERROR! Application::init -- cannot parse cfg: data\\config.cfg (" ;;
    datasources.txt) echo "ERROR! Application::init -- cfg data\\config.cfg is not among the data sources of data\\datasources.txt" ;;
    esac
}

check() {
    local name=$1 line=$2 status=$3
    if [ "$status" -ne 1 ]; then
        echo "FAIL: $name: status $status"
        failures=$((failures + 1))
    fi
    if ! grep -qF "$line" "$work/game/Skidrail.log"; then
        echo "FAIL: $name: no line \"$line\""
        failures=$((failures + 1))
    fi
    if grep -v -F "$line" "$work/game/Skidrail.log" | grep -q "ERROR! Application::init -- "; then
        echo "FAIL: $name: another start-up error line"
        failures=$((failures + 1))
    fi
}

source "$(dirname "$0")/game_copy.sh"

for file in "$work/files/"*/*; do
    target=$(basename "$(dirname "$file")")
    name="$target/$(basename "$file")"
    fresh
    cp "$file" "$work/game/data/$target"
    before=$(md5sum <"$work/game/data/config.cfg")
    run
    status=$?
    check "$name" "$(expected_line "$target")" "$status"
    if ! cmp -s "$file" "$work/game/data/$target" || [ "$before" != "$(md5sum <"$work/game/data/config.cfg")" ]; then
        echo "FAIL: $name: a file was changed"
        failures=$((failures + 1))
    fi
done

fresh
rm "$work/game/data/config.cfg"
run
status=$?
check "no config.cfg" "ERROR! Application::init -- cannot open cfg: data\\config.cfg" "$status"

[ "$failures" -eq 0 ] && echo "hostile config: all cases passed"
exit $((failures != 0))
