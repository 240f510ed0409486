#!/usr/bin/env bash
# Runs a command on a virtual X display of its own, so that window tests which read pixels
# back or send keys need not wait for each other: no other test's window can cover theirs or
# take their keys. The X server picks a free display number itself (-displayfd), so any
# number of these can start at once. Without Xvfb the command runs on the display it has.
set -uo pipefail

if ! command -v Xvfb > /dev/null; then
  exec "$@"
fi

fdfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3> "$fdfile" 2> /dev/null &
server=$!
# The server writes its display number once it accepts clients.
for _ in $(seq 1 400); do
  if [ -s "$fdfile" ] || ! kill -0 "$server" 2> /dev/null; then
    break
  fi
  sleep 0.025
done
display=$(tr -dc '0-9' < "$fdfile")
rm -f "$fdfile"
if [ -z "$display" ]; then
  kill "$server" 2> /dev/null
  echo "own_display.sh: Xvfb gave no display; running on ${DISPLAY:-none}" >&2
  exec "$@"
fi

DISPLAY=":$display" "$@"
status=$?
kill "$server" 2> /dev/null
wait "$server" 2> /dev/null
exit "$status"
