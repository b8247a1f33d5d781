#!/usr/bin/env bash
# A LAN session of real processes on a private bridge (net_lan), each over the game folder's game
# logic without rendering: a death-match server with a password, two bots and a 1-minute time
# limit at 198.51.100.1; client 1 finds it through the LAN locator; client 2 first gives a wrong
# password, then the right one; client 3 joins through a chaos proxy with 5 % loss each way (the
# loss the net layer's give-up rule allows at these counts). Every process drives its own vehicle
# until 57 s after the script's start, then stands still (the server's bots too) until the game
# is over, 60 s after the server's level is up; 30 s into the game the server hits each playing
# client's vehicle. Every process ends by itself once the game is over; net_lan kills what still
# runs after 90 s, which fails. The server's output and log are kept in WORK_DIR as
# lan_session_server.txt and lan_session_server[.PID].log (the engine adds the process id when
# another instance runs).
#   lan_session.sh BIN_DIR WORK_DIR
# Passes when every process exited 0; the server opened its port, played the two bots and the
# three clients and saw the game over (66579); client 1's locator listed the server at its game
# port; client 2 was refused with "wrong password!" before it joined; and every client loaded the
# level, played, received vehicle states in some second and saw the game over; and at the game's
# end every client held every vehicle of the server, each within 0.5 units of the server's and
# with its health, one of them hit; and the network dummy the server spawned once the three
# clients played reached every client with its model.
set -u
bin=$(cd "$1" && pwd)
work=$2
mkdir -p "$work"
rm -f "$work"/node*.txt "$work"/lan_session_server.*
peer="$bin/net_peer"
server=198.51.100.1
port=23456
stand=$(( $(date +%s) + 57 ))
drive="--drive --stand-still-from $stand"

"$bin/net_lan" --limit 90 "$work" \
  -- "$peer" --game-server "$port" --password s3cret --bots 2 --time-limit 1 --deadline 85 $drive --damage-at 30 \
     --spawn-dummy 3 \
     --log "$work/lan_session_server.log" \
  -- "$peer" --game-find --password s3cret --deadline 80 $drive \
  -- sh -c "'$peer' --game-client $server:$port --password wrong --deadline 5 &&
            '$peer' --game-client $server:$port --password s3cret --deadline 75 $drive" \
  -- "$peer" --game-client "$server:$port" --password s3cret --via-proxy loss=0.05 --seed 7 --deadline 80 $drive \
  >"$work/lan_session.txt"
result=$?
[ "$result" -eq 77 ] && { cat "$work/lan_session.txt" >&2; exit 77; }
cp "$work/node0.txt" "$work/lan_session_server.txt" 2>/dev/null

failed=0
expect() {  # expect NODE TEXT
  if ! grep -qF -- "$2" "$work/node$1.txt"; then
    echo "lan_session: node $1 lacks: $2" >&2
    failed=1
  fi
}
[ "$result" -eq 0 ] || { echo "lan_session: a process failed or was killed (net_lan $result)" >&2; failed=1; }
expect 0 "net: server opened at port $port"
expect 0 "game over (66579)"
expect 0 "net: server is closing..."
# The bots: two rows without a peer beside the local player's (they join between the clients).
[ "$(grep -E "^  [1-9][0-9]* NS_SRV_PLAYING local or bot" "$work/node0.txt" | sort -u | wc -l)" -ge 2 ] ||
  { echo "lan_session: the server played fewer than two bots" >&2; failed=1; }
for client in 2 3 4; do
  expect 0 "NS_SRV_PLAYING 198.51.100.$client:"
done
expect 1 "locator: $server $server:$port \"net_peer game\" map mp_arena"
expect 2 "net_err: wrong password!"
for node in 1 2 3; do
  expect "$node" "setting up session..."
  expect "$node" "map mp_arena: level up"
  expect "$node" "  0 NS_CLT_PLAYING "
  expect "$node" "game over (66579)"
  expect "$node" "dummy: NetbedDummy model demo_barrel"
  if ! grep -qE "^streams: [1-9][0-9]* vehicle states" "$work/node$node.txt"; then
    echo "lan_session: node $node received no vehicle states" >&2
    failed=1
  fi
done
[ "$(grep -cF "setting up session..." "$work/node2.txt")" -eq 2 ] ||
  { echo "lan_session: client 2 did not connect twice" >&2; failed=1; }
# The vehicles at the game's end: each client's copy of each of the server's within 0.5 units
# and with the server's health.
grep -q "^damage: vehicle " "$work/node0.txt" || { echo "lan_session: the server hit no client's vehicle" >&2; failed=1; }
for node in 1 2 3; do
  awk -v node="$node" '
    FNR == NR { if ($1 == "vehicle") { x[$2] = $3; y[$2] = $4; z[$2] = $5; h[$2] = $7; n++ } next }
    $1 == "vehicle" {
      seen[$2] = 1
      if (!($2 in x)) { printf "lan_session: node %d holds vehicle %s, which the server lacks\n", node, $2; bad = 1; next }
      d = sqrt(($3 - x[$2]) ^ 2 + ($4 - y[$2]) ^ 2 + ($5 - z[$2]) ^ 2)
      printf "lan_session: node %d vehicle %s %.3f from the server'"'"'s, health %s (server %s)\n", node, $2, d, $7, h[$2]
      if (d > 0.5 || ($7 - h[$2]) ^ 2 > 0.0001) bad = 1
    }
    END {
      if (n == 0) { print "lan_session: the server listed no vehicles"; bad = 1 }
      for (id in x) if (!(id in seen)) { printf "lan_session: node %d lacks vehicle %s\n", node, id; bad = 1 }
      exit bad
    }' "$work/node0.txt" "$work/node$node.txt" >&2 || failed=1
done
expect 3 "net: connecting to 127.0.0.1..."
expect 3 "proxy: up received"
if [ "$failed" -ne 0 ]; then
  cat "$work/lan_session.txt" >&2
  exit 1
fi
echo "lan_session: passed; the server's output and log are in $work (lan_session_server.txt, lan_session_server*.log)"
