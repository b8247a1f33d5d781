#!/usr/bin/env bash
# The soak run of the test bed: an echo server, a chaos proxy (30 % loss, 10 % duplication,
# 20 % reordering by 0-40 ms in both directions), three clients that each send 2,000 reliable
# payloads of 1..6,000 bytes on two channels and 2,000 unreliable ones and then disconnect with
# data 5, and a fourth client that ends itself with SIGKILL once 1,000 echoes came back (so the
# server's round-trip estimate has settled on real traffic). Passes when every client saw all its
# echoes exactly once, in order and intact, the server saw no unreliable payload twice or out of
# order, the three disconnects arrived with data 5 and the killed client was reported (data 0)
# in time. Everything runs on 127.0.0.1; stragglers are killed by their pid.
#   net_soak.sh BIN_DIR WORK_DIR [RELIABLE_COUNT] [CHAOS]
# (CHAOS as udp_chaos_proxy's --both; the defaults are the figures above.)
#
# "In time" is the give-up rule of a silent peer: with T the longest time-out a message in flight
# got at its first send (round-trip time + 4 x variance; the server reports it), the resend
# checks of a message come at T, 3T, 7T, ... (2^k - 1)T after its send, and the peer is given up
# at the first check at least 5 s after it once the time-out reached 32 T (or 30 s after it).
# That is within 10 s + T while 63 T < 5 s, and 63 T up to 30 s: the allowance is the larger of
# the two plus 1 s for scheduling. A settled estimate on loopback has T well under 100 ms.
#
# At the default 30 % loss each way a round trip fails with p = 0.51 and the same rule gives a
# peer up when one message fails 6 to 8 times running (p = 0.5 % .. 1.8 % per message): with
# thousands of fragments per client the clients are given up within a minute, which the script
# reports as such. The rule allows about 5 % loss each way at these counts (see CMakeLists.txt).
set -u
source "$(dirname "$0")/stragglers.sh"
bin=$(cd "$1" && pwd)
work=$2
count=${3:-2000}
chaos=${4:-loss=0.3,dup=0.1,reorder=0.2,delay=40}
mkdir -p "$work"
cd "$work" || exit 2
rm -f ./*.json ./*.log

server_port=$((20000 + ($$ * 7) % 20000))
proxy_port=$((server_port + 1))

"$bin/net_peer" --echo --port "$server_port" --clients 4 --deadline 95 >server.json 2>server.log &
server=$!
pids+=("$server")
"$bin/udp_chaos_proxy" --listen "$proxy_port" --server "$server_port" \
  --both "$chaos" --seed 7 --deadline 100 >proxy.json 2>proxy.log &
pids+=($!)
sleep 0.3

clients=()
for seed in 1 2 3; do
  "$bin/net_peer" --client "127.0.0.1:$proxy_port" --soak "$count" --unreliable "$count" --seed "$seed" \
    --disconnect-data 5 --deadline 88 >"client$seed.json" 2>"client$seed.log" &
  clients+=($!)
  pids+=($!)
  # One handshake at a time: attempts arriving together through the proxy can evict each other,
  # leaving a client that believes it is connected to a server that never admitted it.
  sleep 0.3
done
"$bin/net_peer" --client "127.0.0.1:$proxy_port" --soak 1000000 --crash-after 1000 --seed 9 --deadline 88 \
  >victim.json 2>victim.log &
victim=$!
pids+=("$victim")

status=0
for i in 0 1 2; do
  if ! wait "${clients[$i]}"; then
    result=$(cat "client$((i + 1)).json")
    if [[ $result == *'"disconnected":true,"disconnectData":0,'* ]]; then
      echo "client $((i + 1)) was given up by the time-out rule: $result"
    else
      echo "client $((i + 1)) failed: $result"
    fi
    status=1
  fi
done
wait "$victim" 2>/dev/null
killed_at=$(grep -o '"crashedAtEpochMs":[0-9]*' victim.json | grep -o '[0-9]*$')
if ! wait "$server"; then
  echo "server failed: $(cat server.json)"
  status=1
fi
kill -TERM "${pids[1]}" 2>/dev/null
wait "${pids[1]}" 2>/dev/null

cat server.json proxy.json client1.json client2.json client3.json
fives=$(grep -o '"data":5,' server.json | wc -l)
if [ "$fives" -ne 3 ]; then
  echo "expected three disconnects with data 5, saw $fives"
  status=1
fi
# The latest time after the kill at which the give-up rule reports a silent peer whose messages
# in flight got first-send time-outs up to $1 ms.
give_up_bound() {
  local slow=$((63 * $1)) fast=$((10000 + $1))
  echo $((slow > fast ? slow : fast))
}
zero=$(grep -o '"data":0,"epochMs":[0-9]*,"timeoutMs":[0-9]*' server.json | head -n 1)
if [ -z "$killed_at" ]; then
  echo "the client to be killed never got its 1,000 echoes: $(cat victim.json)"
  status=1
elif [ -z "$zero" ]; then
  echo "the killed client was never reported disconnected"
  status=1
else
  zero_at=$(echo "$zero" | grep -o '"epochMs":[0-9]*' | grep -o '[0-9]*$')
  timeout=$(echo "$zero" | grep -o '[0-9]*$')
  allowed=$(($(give_up_bound "$timeout") + 1000))
  if [ $((zero_at - killed_at)) -gt "$allowed" ]; then
    echo "the killed client was reported $((zero_at - killed_at)) ms after the kill, allowed $allowed (time-out $timeout ms)"
    status=1
  else
    echo "killed client reported after $((zero_at - killed_at)) ms, allowed $allowed (time-out $timeout ms)"
  fi
fi
exit $status
