#!/usr/bin/env bash
# Runs a command on a virtual display of its own, with a window manager, so window tests can
# run side by side. The display is on a free number, already serving clients, and does not reset
# between them (scripts/ready-display).
set -uo pipefail

work=$(mktemp -d)
# Without key repeat (-r): a test's key press is released by a second request, and a loaded machine
# can hold that request back past the repeat delay, so the server would type the key again.
"$(dirname "$0")/../../scripts/ready-display" -screen 0 1600x1000x24 -r 3>"$work/display" \
    >/dev/null 2>&1 &
xvfb=$!
wm=""
cleanup() {
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# ready-display bounds each of its own steps; it ends if one fails.
while [ ! -s "$work/display" ] && kill -0 "$xvfb" 2>/dev/null; do
    sleep 0.1
done
if [ ! -s "$work/display" ]; then
    echo "with-display: no display became ready" >&2
    exit 1
fi
export DISPLAY=":$(head -n1 "$work/display")"
openbox >/dev/null 2>&1 &
wm=$!
# The window manager must own the screen before windows are mapped.
for _ in $(seq 50); do
    timeout 5 wmctrl -m >/dev/null 2>&1 && break
    sleep 0.1
done

"$@"
