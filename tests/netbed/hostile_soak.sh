#!/usr/bin/env bash
# The hostile-peer soak of the test bed: an echo server, a client alone for half the run's
# seconds, then the same client beside a hostile peer (support/HostilePeer.h: a spoofed request
# from port 0, a request flood from 200 ports, descending and held one-byte reliable messages,
# fragment runs that announce 256 KiB and carry one byte) for the run's seconds, and a client
# that connects halfway through the attack. Passes when the server survives it all, every
# client saw all its echoes intact, the client beside the hostile peer kept at least 80 % of its
# echo rate alone, the late client got in, and the server's heap grew by less than 8 MiB.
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

# Four disconnects end the server: the three clients' and the hostile peer's.
"$bin/net_peer" --echo $codec --port "$port" --clients 4 --deadline $((seconds * 2 + 40)) >server.json 2>server.log &
server=$!
pids+=("$server")
sleep 0.3

status=0
if ! "$bin/net_peer" --client "127.0.0.1:$port" $codec --seconds $((seconds / 2)) --seed 1 --deadline $((seconds + 20)) \
  >alone.json 2>alone.log; then
  echo "the client alone failed: $(cat alone.json)"
  status=1
fi
"$bin/net_peer" --hostile "127.0.0.1:$port" --seconds "$seconds" --rate "$rate" >hostile.json 2>hostile.log &
hostile=$!
pids+=("$hostile")
sleep 0.5
"$bin/net_peer" --client "127.0.0.1:$port" $codec --seconds "$seconds" --seed 2 --deadline $((seconds + 20)) \
  >beside.json 2>beside.log &
beside=$!
pids+=("$beside")
sleep $((seconds / 2))
if ! "$bin/net_peer" --client "127.0.0.1:$port" $codec --soak 200 --seed 3 --deadline 15 >late.json 2>late.log; then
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
cat server.json hostile.json alone.json beside.json late.json

figure() {
  grep -o "\"$1\":[0-9]*" "$2" | head -n 1 | grep -o '[0-9]*$'
}
alone=$(figure echoesPerSecond alone.json)
beside=$(figure echoesPerSecond beside.json)
if [ -z "$alone" ] || [ -z "$beside" ] || [ $((beside * 100)) -lt $((alone * 80)) ]; then
  echo "echo rate beside the hostile peer ${beside:-?}/s, alone ${alone:-?}/s: below 80 %"
  status=1
else
  echo "echo rate beside the hostile peer $beside/s, alone $alone/s"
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
