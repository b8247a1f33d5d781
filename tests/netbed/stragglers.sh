# Sourced by the test bed's scripts: the processes they start in the background go into pids,
# and whatever of them still runs when the script ends is killed by its pid.
pids=()
cleanup() {
  for pid in "${pids[@]}"; do
    kill -9 "$pid" 2>/dev/null
  done
}
trap cleanup EXIT
