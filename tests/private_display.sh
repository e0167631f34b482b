#!/usr/bin/env bash
# Runs a test program on an X server of its own. Tests that activate windows
# and wait for the keyboard focus cannot share a server with the tests running
# beside them: without a window manager, the window activated last anywhere
# on the server takes the focus.
set -u
dir=$(mktemp -d)
server=
stop() {
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$dir"
}
trap 'stop; exit 143' TERM INT
# -displayfd: the server takes the first free display itself (no race between
# servers starting together) and writes its number once it accepts clients.
# -noreset: a server resets when its last client leaves, and a client
# connecting during the reset fails.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
  3>"$dir/display" 2>"$dir/log" &
server=$!
for _ in $(seq 1 500); do
  [ "$(wc -l <"$dir/display")" -ge 1 ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.02
done
if [ "$(wc -l <"$dir/display")" -lt 1 ]; then
  echo "Xvfb did not start:" >&2
  cat "$dir/log" >&2
  stop
  exit 1
fi
DISPLAY=:$(head -n1 "$dir/display")
export DISPLAY
"$@"
rc=$?
stop
exit "$rc"
