#!/usr/bin/env bash
# The executable's exit status, as shells, launchers and CI read it: 0 after a quit from a
# script, after SIGTERM and after SIGINT; non-zero, with its log line, when the render device
# can't be created. Runs copies of the game folder given as $1, headless.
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

# A fresh game folder with its own instance lock, so runs of other programs don't refuse it,
# and without the logs of earlier runs, which would announce a start-up too early.
fresh() {
    rm -rf "$work/game" "$work/run"
    cp -r "$game" "$work/game"
    rm -f "$work/game/"*.log
    mkdir -m 700 "$work/run"
}

run() {
    (cd "$work/game" && XDG_RUNTIME_DIR="$work/run" timeout 60 ./skidrail "$@")
}

fresh
echo 'GET_GLOBAL_OBJECT("console"):executeCommand("/quit")' >>"$work/game/data/scripts/core.lua"
run
status=$?
[ "$status" -eq 0 ] || fail "/quit from a script: status $status"

for signal in TERM INT; do
    fresh
    (cd "$work/game" && exec env XDG_RUNTIME_DIR="$work/run" ./skidrail) &
    pid=$!
    for _ in $(seq 1 120); do
        grep -q "Engine inited in" "$work/game/Skidrail.log" 2>/dev/null && break
        sleep 0.25
    done
    kill -s "$signal" "$pid"
    wait "$pid"
    status=$?
    [ "$status" -eq 0 ] || fail "SIG$signal: status $status"
done

fresh
SDL_VIDEODRIVER=no-such-driver run
status=$?
[ "$status" -ne 0 ] || fail "a device that can't be created: status 0"
grep -q "ERROR! Application::init -- cannot create device" "$work/game/Skidrail.log" ||
    fail "a device that can't be created: no log line"

[ "$failures" -eq 0 ] && echo "exit status: all cases passed"
exit $((failures != 0))
