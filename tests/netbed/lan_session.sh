#!/usr/bin/env bash
# A LAN session of real processes on a private bridge (net_lan): a death-match server with a
# password, two bots and a 1-minute time limit at 198.51.100.1; client 1 finds it through the LAN
# locator; client 2 first gives a wrong password, then the right one; client 3 joins through a
# chaos proxy with 5 % loss each way (the loss the net layer's give-up rule allows at these
# counts). Every process ends by itself; net_lan kills what still runs after 90 s, which fails.
# The server's output and log are kept in WORK_DIR as lan_session_server.txt and
# lan_session_server[.PID].log (the engine adds the process id when another instance runs).
#   lan_session.sh BIN_DIR WORK_DIR
# Passes when every process exited 0, the server opened its port, client 1's locator listed the
# server at its game port, and every client connected and set up its session.
set -u
bin=$(cd "$1" && pwd)
work=$2
mkdir -p "$work"
rm -f "$work"/node*.txt "$work"/lan_session_server.*
peer="$bin/net_peer"
server=198.51.100.1
port=23456

"$bin/net_lan" --limit 90 "$work" \
  -- "$peer" --game-server "$port" --password s3cret --bots 2 --time-limit 1 --deadline 25 \
     --log "$work/lan_session_server.log" \
  -- "$peer" --game-find --password s3cret --deadline 15 \
  -- sh -c "'$peer' --game-client $server:$port --password wrong --deadline 5 &&
            '$peer' --game-client $server:$port --password s3cret --deadline 10" \
  -- "$peer" --game-client "$server:$port" --password s3cret --via-proxy loss=0.05 --seed 7 --deadline 15 \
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
expect 0 "net: server is closing..."
expect 1 "locator: $server $server:$port \"net_peer game\" map mp_arena"
for node in 1 2 3; do
  expect "$node" "setting up session..."
done
[ "$(grep -cF "setting up session..." "$work/node2.txt")" -eq 2 ] ||
  { echo "lan_session: client 2 did not connect twice" >&2; failed=1; }
expect 3 "net: connecting to 127.0.0.1..."
expect 3 "proxy: up received"
if [ "$failed" -ne 0 ]; then
  cat "$work/lan_session.txt" >&2
  exit 1
fi
echo "lan_session: passed; the server's output and log are in $work (lan_session_server.txt, lan_session_server*.log)"
