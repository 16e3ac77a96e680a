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

# Waits up to $1 seconds for a command to succeed.
wait_for() {
    local seconds=$1
    shift
    for _ in $(seq $((seconds * 10))); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
