#!/usr/bin/env bash
# One attack of the test bed (net_attack, Attacks.h) on an echo server, beside an honest soak
# client that must keep its connection and get every echo back intact whatever the attack does.
# Passes when the client passed, the server counted and logged what it refused for the attack's
# reason (and logged no reason from one source more than once a minute), and the attack's own
# rule holds:
#   leak        none of the bytes echoed to the attacker are the client's payload bytes, and the
#               attacker's connection still echoes a plain payload
#   blind       the server never connected the blind remote (one connect in all, no disconnect
#               with its data 0xB11D)
#   disconnect  the server reported no disconnect with the forged data 0xD15C (nor did the
#               client: it passed)
#   halfopen    a client from the attacked address connects beside the locking requests, and a
#               second one during the flood; both pass within 15 s (the requests' lock lasted
#               32 s)
#   acks        the probe gets a slot within 80 s of the attackers' silence: the give-up rule
#               takes 30 to 65 s with time-outs up to 5 s (the attackers' acknowledgements once
#               made them 22.5 minutes)
#   queue       the server's heap grew by less than 32 MiB (its queue for the attacker grew
#               without bound)
#   huffman     the server decoded at most 32 MiB of compressed datagrams in all: none of those
#               without a connection, and from the connection no more than its decode budget
#               lets through in the attack's 5 s (about 20 MB of Huffman-coded ones at most; the
#               honest client sends uncompressed)
# Everything runs in a network namespace of its own with only its loopback up, so that forged
# sources need no privilege beyond it and no port is shared with another run; where no namespace
# can be made the attack is skipped (exit 77). Stragglers are killed by their pid.
#   attack_soak.sh BIN_DIR WORK_DIR ATTACK
set -u
if [ -z "${NETBED_NAMESPACE:-}" ]; then
  command -v ip >/dev/null || { echo "no ip command to bring a namespace's loopback up: skipped"; exit 77; }
  for enter in "unshare -n" "unshare -rn"; do
    if $enter true 2>/dev/null; then
      NETBED_NAMESPACE=1 exec $enter bash -c 'ip link set lo up && exec "$0" "$@"' "$0" "$@"
    fi
  done
  echo "no network namespace can be made here: skipped"
  exit 77
fi
source "$(dirname "$0")/stragglers.sh"
bin=$(cd "$1" && pwd)
work=$2/$3
attack=$3
mkdir -p "$work"
cd "$work" || exit 2
rm -f ./*.json ./*.log

port=27960
server=127.0.0.1:$port
status=0

figure() {
  grep -o "\"$1\":-\?[0-9]*" "$2" | head -n 1 | grep -o -- '-\?[0-9]*$'
}
fail() {
  echo "$1"
  status=1
}
start_server() {
  "$bin/net_peer" --echo --port "$port" --deadline 150 >server.json 2>server.log &
  server_pid=$!
  pids+=("$server_pid")
  sleep 0.3
}
# An honest soak client in the background: its name, then net_peer's client options.
start_client() {
  local name=$1
  shift
  "$bin/net_peer" --client "$server" "$@" >"$name.json" 2>"$name.log" &
  eval "${name}_pid=$!"
  pids+=($!)
}
finish_client() {
  local pid_name="${1}_pid"
  wait "${!pid_name}" || fail "the client $1 failed: $(cat "$1.json")"
}
# Runs the attack in the foreground; its figures go to attack.json.
run_attack() {
  "$bin/net_attack" "$attack" --server "$server" "$@" >>attack.json 2>attack.log
  local result=$?
  if [ "$result" -eq 77 ]; then
    echo "raw sockets are not allowed here: skipped"
    exit 77
  fi
  [ "$result" -eq 0 ] || fail "the attack could not run: $(cat attack.log)"
}
stop_server() {
  kill -TERM "$server_pid" 2>/dev/null
  wait "$server_pid"
}

start_server
case "$attack" in
leak)
  start_client victim --seconds 12 --seed 1 --deadline 40
  sleep 2
  run_attack --victim-seed 1
  finish_client victim
  ;;
blind)
  # Long enough for the blind attempt's lifetime to end meanwhile.
  start_client victim --seconds 10 --seed 1 --deadline 40
  sleep 1
  run_attack
  finish_client victim
  ;;
disconnect)
  start_client victim --bind 40100 --seconds 15 --seed 1 --deadline 45
  sleep 1.5
  run_attack --victim 127.0.0.1:40100 --rate 100000
  finish_client victim
  ;;
halfopen)
  "$bin/net_attack" halfopen --server "$server" --seconds 10 --rate 20000 >attack.json 2>attack.log &
  flood=$!
  pids+=("$flood")
  sleep 0.5
  start_client beside --soak 100 --seed 1 --deadline 15
  sleep 5
  start_client flooded --soak 100 --seed 2 --deadline 15
  finish_client beside
  finish_client flooded
  wait "$flood"
  [ $? -eq 77 ] && { echo "raw sockets are not allowed here: skipped"; exit 77; }
  echo "connected beside the locking requests after $(figure connectMs beside.json) ms, during the flood after $(figure connectMs flooded.json) ms"
  ;;
acks)
  # The victim keeps its slot past the probe's last try, then ends its sending (it would send
  # flat out for the probe's 80 s even when a slot comes free at once).
  start_client victim --seconds 90 --seed 1 --deadline 130
  sleep 1
  run_attack --seconds 80
  kill -TERM "$victim_pid"
  finish_client victim
  ;;
queue)
  start_client victim --seconds 25 --seed 1 --deadline 60
  sleep 1
  run_attack --seconds 20 --rate 2500
  finish_client victim
  ;;
huffman)
  start_client victim --no-compression --seconds 14 --seed 1 --deadline 45
  sleep 2
  run_attack --seconds 10 --rate 20000
  finish_client victim
  ;;
*)
  echo "unknown attack $attack"
  exit 2
  ;;
esac
stop_server

# The server counted at least so many of what it refused for the reason, and logged it.
expect_refused() {
  local count
  count=$(figure "$1" server.json)
  [ "${count:-0}" -ge "$2" ] || fail "the server counted ${count:-no} of \"$1\", expected at least $2"
  grep -q "net: $1, from " net_peer.log 2>/dev/null || fail "the server logged no \"$1\""
}
case "$attack" in
leak)
  leaked=$(figure victimBytes attack.json)
  [ "${leaked:-1}" -eq 0 ] || fail "the attacker got $leaked bytes of the victim's payloads back"
  grep -q '"controlEchoed":true' attack.json || fail "the attacker's plain payload was not echoed"
  expect_refused "malformed datagram" 20
  ;;
blind)
  grep -q '"data":45341,' server.json && fail "the blind remote was connected: $(grep -o '{"data":45341,[^}]*}' server.json)"
  [ "$(figure connects server.json)" = 1 ] || fail "the server counted $(figure connects server.json) connects, not 1"
  expect_refused "wrong session or token" 1
  expect_refused "attempt expired" 1
  ;;
disconnect)
  grep -q '"data":53596,' server.json && fail "the server took a forged disconnect"
  expect_refused "wrong session or token" 10000
  ;;
halfopen)
  expect_refused "attempt evicted" 10
  ;;
acks)
  after=$(figure probeConnectedAfterMs attack.json)
  [ "${after:--1}" -ge 0 ] || fail "no slot came free within 80 s of the attackers' silence"
  expect_refused "acknowledged time never sent" 7
  ;;
queue)
  start=$(figure heapStartBytes server.json)
  peak=$(figure heapPeakBytes server.json)
  [ -n "$peak" ] && [ $((peak - start)) -lt $((32 << 20)) ] || fail "the server's heap grew from ${start:-?} to ${peak:-?} bytes"
  expect_refused "outgoing queue past its bound" 1
  ;;
huffman)
  decoded=$(figure compressedBytesReceived server.json)
  [ -n "$decoded" ] && [ "$decoded" -le $((32 << 20)) ] || fail "the server decoded ${decoded:-?} bytes of compressed datagrams"
  expect_refused "compressed without a connection" 1000
  expect_refused "over the decode budget" 1
  ;;
esac
# A reason from one source gets a line a minute at most: two in a run of under two minutes.
most=$(grep -o 'net: .*, from [0-9.]*' net_peer.log 2>/dev/null | sort | uniq -c | sort -rn | head -n 1 | awk '{print $1}')
[ "${most:-0}" -le 2 ] || fail "the server logged one reason from one source $most times"
cat attack.json server.json victim.json beside.json flooded.json 2>/dev/null
exit $status
