#!/usr/bin/env bash
# Builds the fuzz project (build COMPILER) or runs one of its targets for a number of seconds
# (run NAME SECONDS) and prints libFuzzer's run count. Called by ctest with the fuzz build folder,
# which may also be given relative to the working folder.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$1"
build_dir=$(cd "$1" && pwd)
action=$2
case "$action" in
  build)
    cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_CXX_COMPILER="$3" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build_dir" -j 3
    ;;
  run)
    name=$3
    seconds=$4
    corpus="$build_dir/corpus/$name"
    mkdir -p "$corpus"
    log="$build_dir/$name.log"
    # A datagram is at most 4,096 bytes; a session of the host target holds many.
    max_len=4096
    if [[ $name == host_datagram ]]; then
      max_len=65536
    fi
    cd "$build_dir"
    status=0
    "./fuzz_$name" -max_total_time="$seconds" -max_len="$max_len" -len_control=0 -print_final_stats=1 "$corpus" >"$log" 2>&1 || status=$?
    grep -E "^Done [0-9]+ runs|ERROR|SUMMARY" "$log" || true
    if ((status != 0)); then
      tail -n 40 "$log"
    fi
    exit "$status"
    ;;
esac
