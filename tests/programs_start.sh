#!/usr/bin/env bash
# Each built program starts in a copy of the demo folder and maps its
# borderless 1024 x 768 window under the application's title. There is no
# window manager here: the game's window activates itself and shows the first
# level's mission (a 472 x 352 dialog).
set -euo pipefail
game=$1 editor=$2 demo=$3
# Where both programs look for their media module, relative to themselves.
for prog in "$game" "$editor"; do
  module=$(dirname "$prog")/../lib/libtorvane_media.so
  [ -f "$module" ] || { echo "no media module at $module" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$demo"/. "$work"/
cd "$work"

# The id of a mapped window of this title and size, once there is one
# (waits up to two minutes: a loaded machine, a sanitizer build).
mapped() {
  local title=$1 size=$2 pid=$3 id
  for _ in $(seq 1 1200); do
    for id in $(xwininfo -root -tree 2>/dev/null | grep -F "\"$title\"" | grep -F "$size" | awk '{print $1}' || true); do
      if xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
        echo "$id"
        return 0
      fi
    done
    kill -0 "$pid" 2>/dev/null || { echo "$title ended early:" >&2; cat "$work/out.txt" >&2; return 1; }
    sleep 0.1
  done
  echo "no $size window titled $title" >&2
  xwininfo -root -tree | head -40 >&2
  return 1
}

check() {
  local prog=$1 title=$2 id pid
  shift 2
  "$prog" >"$work/out.txt" 2>&1 &
  pid=$!
  id=$(mapped "$title" 1024x768 "$pid") || { kill "$pid" 2>/dev/null; exit 1; }
  echo "$title: window $id 1024x768"
  # Qt Multimedia comes with the first media played, not at start.
  if grep -q libQt6Multimedia "/proc/$pid/maps"; then
    echo "$title loaded Qt Multimedia at start" >&2
    kill "$pid"
    exit 1
  fi
  for size in "$@"; do
    id=$(mapped "$title" "$size" "$pid") || { kill "$pid" 2>/dev/null; exit 1; }
    echo "$title: window $id $size"
  done
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

check "$game" Torvane 472x352
check "$editor" Torvane-Editeur
