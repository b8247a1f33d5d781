#!/usr/bin/env bash
# Builds the fuzz project (build COMPILER) or runs one of its targets for a number of seconds
# (run NAME SECONDS) and prints libFuzzer's run count. Called by ctest with the fuzz build folder,
# which may also be given relative to the working folder. The file readers' targets start from
# the repository's demo files of their kind (the game's readers also from the hostile inputs in
# seeds/) and give up an input after 20 s: no file may take the reader longer.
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
    # A datagram is at most 4,096 bytes; a session of the host target holds many. The file
    # targets' limits leave room above their largest demo file.
    max_len=4096
    seeds=()
    case "$name" in
      host_datagram) max_len=65536 ;;
      game_packets) seeds=("$source_dir"/seeds/game_packets/*.bin) ;;
      game_server | game_client) seeds=("$source_dir"/seeds/"$name"/*.bin) ;;
      level_load) seeds=("$source_dir"/../../data/maps/*.ssl) max_len=16384 ;;
      gam_model) seeds=("$source_dir"/../../data/models/*/*.gam) max_len=32768 ;;
      draft_model) seeds=("$source_dir"/../../data/models/*/*.sam) max_len=32768 ;;
      camera_paths) seeds=("$source_dir"/../../data/maps/*/camera_paths.xml) ;;
      particle_file) seeds=("$source_dir"/../../data/models/particles/*.xml) ;;
      prototypes) seeds=("$source_dir"/../../data/gamedata/objects/*.xml "$source_dir"/seeds/prototypes/*.xml) max_len=32768 ;;
      profile) seeds=("$source_dir"/../../data/profiles/*/profile.xml "$source_dir"/seeds/profile/*.xml) max_len=16384 ;;
      live_world) seeds=("$source_dir"/../../data/maps/*/DynamicScene.xml "$source_dir"/seeds/live_world/*.xml) max_len=16384 ;;
      map_passage) seeds=("$source_dir"/../../data/maps/*/DynamicScene.xml "$source_dir"/seeds/map_passage/*.xml) max_len=16384 ;;
    esac
    options=(-max_total_time="$seconds" -max_len="$max_len" -len_control=0 -print_final_stats=1)
    seed_dir="$build_dir/seeds/$name"
    if ((${#seeds[@]})); then
      rm -rf "$seed_dir"
      mkdir -p "$seed_dir"
      # Seeds of one name in several folders (each level's camera paths) keep their folder's name.
      for seed in "${seeds[@]}"; do
        cp "$seed" "$seed_dir/$(basename "$(dirname "$seed")")_$(basename "$seed")"
      done
      options+=(-timeout=20)
    fi
    cd "$build_dir"
    status=0
    "./fuzz_$name" "${options[@]}" "$corpus" ${seeds[@]:+"$seed_dir"} >"$log" 2>&1 || status=$?
    grep -E "^Done [0-9]+ runs|ERROR|SUMMARY" "$log" || true
    if ((status != 0)); then
      tail -n 40 "$log"
    fi
    exit "$status"
    ;;
esac
