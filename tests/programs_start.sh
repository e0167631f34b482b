#!/usr/bin/env bash
# Each built program starts in a copy of the demo folder and maps its
# borderless 1024 x 768 window under the application's title.
set -euo pipefail
game=$1 editor=$2 demo=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$demo"/. "$work"/
cd "$work"

check() {
  local prog=$1 title=$2 id="" pid
  "$prog" >"$work/out.txt" 2>&1 &
  pid=$!
  for _ in $(seq 1 150); do
    id=$(xwininfo -root -tree 2>/dev/null | grep -F "\"$title\"" | grep -F '1024x768' | awk '{print $1}' | head -n1 || true)
    [ -n "$id" ] && break
    kill -0 "$pid" 2>/dev/null || { echo "$title ended early:"; cat "$work/out.txt"; exit 1; }
    sleep 0.1
  done
  if [ -z "$id" ]; then
    echo "no 1024x768 window titled $title"; xwininfo -root -tree | head -40; kill "$pid"; exit 1
  fi
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$title: window $id 1024x768"
}

check "$game" Torvane
check "$editor" Torvane-Editeur
