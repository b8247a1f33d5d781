# Sourced by the executable's tests: copies of the game folder $game under the folder $work.
# fresh makes a new copy with its own instance lock, so runs of other programs don't refuse it,
# and without the logs of earlier runs, which would announce a start-up too early; run runs the
# game in the copy with the arguments given, ended after a minute.

fresh() {
    rm -rf "$work/game" "$work/run"
    cp -r "$game" "$work/game"
    rm -f "$work/game/"*.log
    mkdir -m 700 "$work/run"
}

run() {
    (cd "$work/game" && XDG_RUNTIME_DIR="$work/run" timeout 60 ./skidrail "$@")
}
