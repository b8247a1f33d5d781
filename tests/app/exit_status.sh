#!/usr/bin/env bash
# The executable's exit status, as shells, launchers and CI read it: 0 after a quit from a
# script, after SIGTERM and after SIGINT (also while a script never ends, and after a script
# stopped at its time limit); non-zero, with its log line, when the render device can't be
# created. Runs copies of the game folder given as $1, headless.
set -uo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
export LIBGL_ALWAYS_SOFTWARE=1
# In the sanitizer build the GL driver, unloaded with the last context, leaves blocks that the
# leak checker would report against the executable; the exit status is what is tested here.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

source "$(dirname "$0")/game_copy.sh"

fresh
echo 'GET_GLOBAL_OBJECT("console"):executeCommand("/quit")' >>"$work/game/data/scripts/core.lua"
run
status=$?
[ "$status" -eq 0 ] || fail "/quit from a script: status $status"

# Starts the game in the background (its id in pid), waits for the log line, then sends the
# signal and takes the exit status; a game that does not end within a minute is killed.
signal_after() {
    local line=$1 signal=$2 watchdog
    (cd "$work/game" && exec env XDG_RUNTIME_DIR="$work/run" ./skidrail) &
    pid=$!
    # The watchdog writes to no stream of the test: ctest waits until every writer closes its
    # output, and the watchdog's sleep outlives the kill below.
    (sleep 60 && kill -KILL "$pid") >/dev/null 2>&1 &
    watchdog=$!
    for _ in $(seq 1 120); do
        grep -q "$line" "$work/game/Skidrail.log" 2>/dev/null && break
        sleep 0.25
    done
    sleep 0.5
    kill -s "$signal" "$pid"
    wait "$pid"
    status=$?
    kill "$watchdog" 2>/dev/null
    wait "$watchdog" 2>/dev/null
}

for signal in TERM INT; do
    fresh
    signal_after "Engine inited in" "$signal"
    [ "$status" -eq 0 ] || fail "SIG$signal: status $status"
done

# A script that never ends: SIGINT and SIGTERM end the game as they do outside scripts.
for signal in INT TERM; do
    fresh
    echo 'while true do end' >>"$work/game/data/scripts/core.lua"
    signal_after "core.lua: scripting ready" "$signal"
    [ "$status" -eq 0 ] || fail "SIG$signal in an endless script: status $status"
    grep -q "Script error: .*the game is quitting" "$work/game/Skidrail.log" ||
        fail "SIG$signal in an endless script: no script error line"
done

# Past its time limit the script fails with its line and the game goes on.
fresh
echo 'while true do end' >>"$work/game/data/scripts/core.lua"
sed -i -e 's|[[:space:]]scriptTimeLimit="[^"]*"||' -e 's|<config|<config scriptTimeLimit="1"|' "$work/game/data/config.cfg"
signal_after "Engine inited in" TERM
[ "$status" -eq 0 ] || fail "a script past its time limit: status $status"
grep -q 'Script error: \[string "data\\scripts\\core.lua"\]:[0-9]*: the script ran past its time limit' \
    "$work/game/Skidrail.log" || fail "a script past its time limit: no script error line"

fresh
SDL_VIDEODRIVER=no-such-driver run
status=$?
[ "$status" -ne 0 ] || fail "a device that can't be created: status 0"
grep -q "ERROR! Application::init -- cannot create device" "$work/game/Skidrail.log" ||
    fail "a device that can't be created: no log line"

[ "$failures" -eq 0 ] && echo "exit status: all cases passed"
exit $((failures != 0))
