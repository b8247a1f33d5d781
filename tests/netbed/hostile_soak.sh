#!/usr/bin/env bash
# The hostile-peer soak of the test bed: an echo server and a hostile peer connected to it
# (support/HostilePeer.h: a spoofed request from port 0, a request flood from 200 ports,
# descending and held one-byte reliable messages, fragment runs that announce 256 KiB and carry
# one byte). First come rounds that time a client's echoes alone (the hostile peer stopped) and
# beside the hostile peer, alternately; then the attack itself: a client beside the hostile
# peer for the run's seconds and a client that connects halfway through. Passes when the server
# survives it all, every client saw all its echoes intact, the late client got in, the server's
# heap grew by less than 8 MiB, and the best round beside the hostile peer kept at least half
# the rate of the best round alone. The rounds alternate in the same run, so a load on the
# machine falls on both kinds alike, and only their best rounds are compared, which a passing
# load does not reach; the rates themselves are figures of bench/net_loopback.
# The hostile peer speaks from 127.0.0.2, the clients from 127.0.0.1; everything stays on
# loopback, and stragglers are killed by their pid.
#   hostile_soak.sh BIN_DIR WORK_DIR [SECONDS] [RATE] [COMPRESSION]
# (RATE: the hostile peer's datagrams per second, each carrying up to 32 messages. COMPRESSION
# "on" keeps net_lowLevelCompression on in the server and the clients; by default it is off,
# because coding the echoes of the clients' payloads of up to 6,000 bytes takes most of the
# server's processor time by itself, and the rate alone then measures the machine's load more
# than the hostile peer.)
set -u
source "$(dirname "$0")/stragglers.sh"
bin=$(cd "$1" && pwd)
work=$2
seconds=${3:-20}
rate=${4:-5000}
codec=--no-compression
if [ "${5:-off}" = on ]; then
  codec=
fi
mkdir -p "$work"
cd "$work" || exit 2
rm -f ./*.json ./*.log

port=$((20000 + ($$ * 11) % 20000))
rounds=3
round_seconds=2

# Every client and the hostile peer disconnect once: the rounds' clients, the hostile peer, the
# client beside it and the late client end the server.
"$bin/net_peer" --echo $codec --port "$port" --clients $((rounds * 2 + 3)) --deadline $((seconds * 3 + 60)) \
  >server.json 2>server.log &
server=$!
pids+=("$server")
sleep 0.3

status=0
# One client run: NAME SEED SECONDS; a failure is reported and fails the soak.
client() {
  if ! "$bin/net_peer" --client "127.0.0.1:$port" $codec --seconds "$3" --seed "$2" --deadline $(($3 + 20)) \
    >"$1.json" 2>"$1.log"; then
    echo "the client $1 failed: $(cat "$1.json")"
    status=1
  fi
}

# One hostile peer for the rounds and the attack. It is stopped (SIGSTOP) while a client runs
# alone and goes on beside the next; paced by the clock, it makes up the stopped time with a
# burst, so the rounds beside it see the attack at its full rate or above.
# Its run lasts beyond the rounds (two clients each, with their connections) and the attack.
"$bin/net_peer" --hostile "127.0.0.1:$port" --seconds $((rounds * (round_seconds + 1) * 2 + seconds + 2)) \
  --rate "$rate" >hostile.json 2>hostile.log &
hostile=$!
pids+=("$hostile")
sleep 1
for round in $(seq 1 $rounds); do
  kill -STOP "$hostile"
  client "alone$round" "$round" "$round_seconds"
  kill -CONT "$hostile"
  client "beside$round" $((round + 10)) "$round_seconds"
done

"$bin/net_peer" --client "127.0.0.1:$port" $codec --seconds "$seconds" --seed 21 --deadline $((seconds + 20)) \
  >beside.json 2>beside.log &
beside=$!
pids+=("$beside")
sleep $((seconds / 2))
if ! "$bin/net_peer" --client "127.0.0.1:$port" $codec --soak 200 --seed 22 --deadline 15 >late.json 2>late.log; then
  echo "the client that came during the attack failed: $(cat late.json)"
  status=1
fi
if ! wait "$beside"; then
  echo "the client beside the hostile peer failed: $(cat beside.json)"
  status=1
fi
if ! wait "$hostile"; then
  echo "the hostile peer never connected: $(cat hostile.json)"
  status=1
fi
if ! wait "$server"; then
  echo "the server failed: $(cat server.json)"
  status=1
fi
cat server.json hostile.json beside.json late.json

figure() {
  grep -o "\"$1\":[0-9]*" "$2" | head -n 1 | grep -o '[0-9]*$'
}
# The best echo rate of the rounds of a kind (NAME prefix).
best() {
  local top=0 rate
  for round in $(seq 1 $rounds); do
    rate=$(figure echoesPerSecond "$1$round.json")
    if [ -n "$rate" ] && [ "$rate" -gt "$top" ]; then
      top=$rate
    fi
  done
  echo "$top"
}
alone=$(best alone)
beside=$(best beside)
for round in $(seq 1 $rounds); do
  echo "round $round: alone $(figure echoesPerSecond "alone$round.json")/s, beside the hostile peer" \
    "$(figure echoesPerSecond "beside$round.json")/s"
done
if [ "$alone" -eq 0 ] || [ $((beside * 2)) -lt "$alone" ]; then
  echo "best echo rate beside the hostile peer $beside/s, alone $alone/s: below half"
  status=1
else
  echo "best echo rate beside the hostile peer $beside/s, alone $alone/s"
fi
start=$(figure heapStartBytes server.json)
peak=$(figure heapPeakBytes server.json)
if [ -z "$peak" ] || [ $((peak - start)) -ge $((8 << 20)) ]; then
  echo "the server's heap grew from ${start:-?} to ${peak:-?} bytes"
  status=1
else
  echo "the server's heap grew from $start to $peak bytes"
fi
exit $status
