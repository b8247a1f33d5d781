#!/usr/bin/env bash
# The soak run of the test bed: an echo server, a chaos proxy (30 % loss, 10 % duplication,
# 20 % reordering by 0-40 ms in both directions), three clients that each send 2,000 reliable
# payloads of 1..6,000 bytes on two channels and 2,000 unreliable ones and then disconnect with
# data 5, and a fourth client that is killed with SIGKILL. Passes when every client saw all its
# echoes exactly once, in order and intact, the server saw no unreliable payload twice or out of
# order, the three disconnects arrived with data 5 and the killed client was reported
# (data 0) within 10 s. Everything runs on 127.0.0.1; stragglers are killed by their pid.
#   net_soak.sh BIN_DIR WORK_DIR [RELIABLE_COUNT] [CHAOS]
# (CHAOS as udp_chaos_proxy's --both; the defaults are the figures above.)
set -u
bin=$(cd "$1" && pwd)
work=$2
count=${3:-2000}
chaos=${4:-loss=0.3,dup=0.1,reorder=0.2,delay=40}
mkdir -p "$work"
cd "$work" || exit 2
rm -f ./*.json ./*.log

server_port=$((20000 + ($$ * 7) % 20000))
proxy_port=$((server_port + 1))
pids=()
cleanup() {
  for pid in "${pids[@]}"; do
    kill -9 "$pid" 2>/dev/null
  done
}
trap cleanup EXIT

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
done
"$bin/net_peer" --client "127.0.0.1:$proxy_port" --soak 1000000 --seed 9 --deadline 88 >victim.json 2>victim.log &
victim=$!
pids+=("$victim")
sleep 3
kill -9 "$victim"
killed_at=$(date +%s%3N)

status=0
for i in 0 1 2; do
  if ! wait "${clients[$i]}"; then
    echo "client $((i + 1)) failed: $(cat "client$((i + 1)).json")"
    status=1
  fi
done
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
zero_at=$(grep -o '"data":0,"epochMs":[0-9]*' server.json | head -n 1 | grep -o '[0-9]*$')
if [ -z "$zero_at" ]; then
  echo "the killed client was never reported disconnected"
  status=1
elif [ $((zero_at - killed_at)) -gt 10000 ]; then
  echo "the killed client was reported $((zero_at - killed_at)) ms after the kill"
  status=1
else
  echo "killed client reported after $((zero_at - killed_at)) ms"
fi
exit $status
