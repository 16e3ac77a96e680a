# Shared by the shell-script tests: named checks that count failures, and waiting for a state.
# Source it; the test ends with `echo "$failures failed"; [ "$failures" -eq 0 ]`.
failures=0

check() { # description, command...
    local what=$1
    shift
    if "$@"; then
        echo "ok: $what"
    else
        echo "FAILED: $what"
        failures=$((failures + 1))
    fi
}

# Waits up to $1 seconds for a command to succeed. The wait is measured on the clock, not in
# tries, so a command that is slow under load does not stretch it.
wait_for() {
    local end=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.1
    done
}

# Sets $wid to the window titled $1 once X knows it. xdotool answers nothing when a window
# vanishes while it searches, and an X tool given an empty id waits for a mouse click instead, so
# only an id that X still describes is kept.
find_window() {
    local found
    found=$(timeout 5 xdotool search --name "^$1\$" 2>/dev/null | head -n1)
    [ -n "$found" ] && timeout 5 xwininfo -id "$found" >/dev/null 2>&1 || return 1
    wid=$found
}

# The names of the database's tables, one line; nothing while the file is missing or locked.
# Read-only, so that asking never creates the file.
tables_of() {
    [ -f "$1" ] && timeout 5 sqlite3 -readonly "$1" \
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name" \
        2>/dev/null | paste -sd' '
}
