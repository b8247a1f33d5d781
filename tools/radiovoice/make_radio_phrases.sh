#!/usr/bin/env bash
# Speaks the demo radio phrases with espeak-ng and writes them, band-limited like a radio, as
# small mono Ogg Vorbis files under data/sounds/radio. Run by hand when a phrase changes (needs
# espeak-ng and sox); the files are checked in, so no build or test step runs this.
# Argument: the source tree (default: this script's tree).
set -euo pipefail
source_dir=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
out=$source_dir/data/sounds/radio
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# file name, voice, text (as in RadioSamples.xml)
phrases=(
  "got_you|en+m3|Got you, rust bucket!"
  "scrap_metal|en+m3|You are scrap metal now."
  "going_down|en+m7|I'm hit! I'm going down!"
  "careful|en+f3|Careful out there, driver."
  "burned_out|en+f3|Another one burned out on the road."
  "stop_shooting|en+f3|Hey! Stop shooting at me!"
)
mkdir -p "$out"
for phrase in "${phrases[@]}"; do
  IFS='|' read -r name voice text <<< "$phrase"
  espeak-ng -v "$voice" -s 165 -w "$work/$name.wav" "$text"
  sox "$work/$name.wav" -r 22050 -c 1 -C 0 "$out/$name.ogg" highpass 300 lowpass 3400 gain -n -3
done
