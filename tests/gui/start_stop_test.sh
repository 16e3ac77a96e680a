#!/usr/bin/env bash
# The real program on a virtual display (run through with-display.sh): the first start creates
# the database, the window has its title and size and shows the page, closing it ends the
# process with status 0, and a database that cannot be opened ends it with status 101.
set -uo pipefail

program=$1
title="Vurna — Sistema Médico"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
source "$(dirname "$0")/checks.sh"

all_tables="antecedentes certificados citas consultas medico_perfil pacientes recetas"
# Exits with 0 when the process has ended within $2 seconds; its status is in $exit_status.
wait_exit() {
    local pid=$1 seconds=$2
    for _ in $(seq $((seconds * 10))); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid"
            exit_status=$?
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# --- First start: the database is created and the page is shown.
export HOME="$home/first" XDG_DATA_HOME="$home/first/data" XDG_CACHE_HOME="$home/first/cache"
mkdir -p "$HOME"
"$program" >"$home/first.out" 2>"$home/first.err" &
pid=$!
wid=""
check "the window appears" wait_for 60 find_window "$title"
# The database is made on its own thread: the window may be up before the schema is written.
schema_written() { test "$(tables_of "$XDG_DATA_HOME/vurna/vurna.db")" = "$all_tables"; }
check "the database file is created with the schema in it" wait_for 30 schema_written
check "the web view keeps its data in the application's folder" \
    wait_for 30 test -d "$XDG_DATA_HOME/com.vurna.medico"

if [ -n "$wid" ]; then
    geometry=$(timeout 5 xwininfo -id "$wid")
    width=$(awk '/^  Width:/ {print $2}' <<<"$geometry")
    height=$(awk '/^  Height:/ {print $2}' <<<"$geometry")
    check "the window is 1280 × 800 (was ${width} × ${height})" test "$width" = 1280 -a "$height" = 800
    hints=$(timeout 5 xprop -id "$wid" WM_NORMAL_HINTS WM_CLASS)
    check "the window is at least 960 × 600" grep -q 'minimum size: 960 by 600' <<<"$hints"
    check "the window carries the application identifier" grep -q com.vurna.medico <<<"$hints"

    # The page has drawn once the window's picture is no longer one flat colour.
    page_drawn() {
        timeout 10 import -window "$wid" "$home/window.png" 2>/dev/null || return 1
        local spread
        spread=$(timeout 10 convert "$home/window.png" -format '%[fx:standard_deviation]' info: 2>/dev/null)
        awk -v s="$spread" 'BEGIN { exit !(s > 0.02) }'
    }
    check "the window shows the page, not a blank view" wait_for 60 page_drawn
fi

timeout 5 wmctrl -c "$title"
if wait_exit "$pid" 20; then
    check "closing the window ends the process with status 0 (was $exit_status)" \
        test "$exit_status" -eq 0
else
    check "closing the window ends the process" false
    kill -9 "$pid" 2>/dev/null
fi
check "nothing was written to the standard error stream" test ! -s "$home/first.err"

# --- Second start on the same folder: the database is opened again.
"$program" >/dev/null 2>"$home/second.err" &
pid=$!
check "the second start shows the window" wait_for 60 find_window "$title"
timeout 5 wmctrl -c "$title"
wait_exit "$pid" 20 && check "the second start also ends with status 0" test "$exit_status" -eq 0

# --- A folder where the database file should be.
export HOME="$home/broken" XDG_DATA_HOME="$home/broken/data" XDG_CACHE_HOME="$home/broken/cache"
mkdir -p "$XDG_DATA_HOME/vurna/vurna.db"
"$program" >/dev/null 2>"$home/broken.err" &
pid=$!
if wait_exit "$pid" 30; then
    check "a database that cannot be opened ends with status 101 (was $exit_status)" \
        test "$exit_status" -eq 101
else
    check "a database that cannot be opened ends the process" false
    kill -9 "$pid" 2>/dev/null
fi
check "the report names the database error" \
    grep -q '^Error al inicializar la base de datos: ' "$home/broken.err"
sed 's/^/  stderr: /' "$home/broken.err"

echo "$failures failed"
[ "$failures" -eq 0 ]
