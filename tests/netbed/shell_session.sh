#!/usr/bin/env bash
# The shells of a LAN game, in real processes on a private bridge (net_lan): a death-match server
# at 198.51.100.1 whose participants drive the rocketHauler, a client that holds its fire buttons
# one second in two (its rocket launcher fires straight ahead) and a client that only watches.
# Every process counts the rockets it holds once a second (net_peer --count-rockets). The server
# and its output are kept in WORK_DIR as shell_session_server.txt.
#   shell_session.sh BIN_DIR WORK_DIR
# Passes when every process exited 0 without a "net_err: " line (but the refused logos); the shooter made rockets of its
# own and asked the server for them; the server made rockets on those requests; and the watcher,
# whose only news of the shooter's fire are the weapon updates the server relays, saw rockets of
# another vehicle (its copy of the shooter's launcher fired them). The server holds no fire.
set -u
bin=$(cd "$1" && pwd)
work=$2
mkdir -p "$work"
rm -f "$work"/node*.txt "$work"/shell_session_server.txt
peer="$bin/net_peer"
server=198.51.100.1
port=23456

"$bin/net_lan" --limit 60 "$work" \
  -- "$peer" --game-server "$port" --vehicle rocketHauler --count-rockets --deadline 24 \
  -- "$peer" --game-client "$server:$port" --hold-fire --count-rockets --deadline 20 \
  -- "$peer" --game-client "$server:$port" --count-rockets --deadline 20 \
  >"$work/shell_session.txt"
result=$?
[ "$result" -eq 77 ] && { cat "$work/shell_session.txt" >&2; exit 77; }
cp "$work/node0.txt" "$work/shell_session_server.txt" 2>/dev/null

failed=0
fail() {
  echo "shell_session: $1" >&2
  failed=1
}
# expect_count NODE FIELD: some "rockets: " line of the node has a count above 0 before FIELD.
expect_count() {
  grep -qE "^rockets: (.*, )?[1-9][0-9]* $2" "$work/node$1.txt" || fail "node $1 never counted $2"
}
[ "$result" -eq 0 ] || fail "a process failed or was killed (net_lan $result)"
# The game folder's headless processes have no vehicle skins: the server refuses every logo.
for node in 0 1 2; do
  errors=$(grep "net_err: " "$work/node$node.txt" | grep -v "its logo stays")
  [ -z "$errors" ] || fail "node $node reported an error: ${errors%%$'\n'*}"
done
expect_count 1 "of the local vehicle"
expect_count 0 "made on request"
grep -qE "shell requests [1-9]" "$work/node0.txt" || fail "the server received no shell request"
grep -qE "^rockets: 0 of the local vehicle, 0 made on request, [1-9][0-9]* of others" "$work/node2.txt" ||
  fail "the watcher saw no rocket of the shooter"
if [ "$failed" -ne 0 ]; then
  cat "$work/shell_session.txt" >&2
  exit 1
fi
echo "shell_session: passed; the server's output is $work/shell_session_server.txt"
