#!/usr/bin/env bash
# Date and time fields in the real window (run through with-display.sh), typed with real key
# presses: the values stored in the database are those the doctor meant, in dd/mm/aaaa and HH:MM
# order, and a date that does not exist is refused. Pictures of the empty field and of the open
# calendar are left in $VURNA_SHOTS when it is set.
set -uo pipefail

program=$1
testhost=$2
title="Vurna — Sistema Médico"
home=$(mktemp -d)
shots=${VURNA_SHOTS:-$home/shots}
mkdir -p "$shots"
source "$(dirname "$0")/checks.sh"
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache"
db="$XDG_DATA_HOME/vurna/vurna.db"

program_pid=""
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$home"
}
trap cleanup EXIT

# --- The doctor's profile and one patient, stored through the test host on the same database.
"$testhost" >"$home/host.out" 2>"$home/host.err" &
host_pid=$!
wait_for 30 grep -q '^VURNA_TESTHOST ' "$home/host.out"
url=$(sed -n 's/^VURNA_TESTHOST url=\([^ ]*\) key=.*/\1/p' "$home/host.out")
key=$(sed -n 's/^VURNA_TESTHOST .* key=\(.*\)$/\1/p' "$home/host.out")
host_command() { # name, JSON arguments
    curl -sf -X POST -H "Vurna-Invoke-Key: $key" --data "$2" "${url}ipc/$1" >/dev/null
}
host_command upsert_medico_perfil '{"data":{"nombre":"Ana","apellido":"Quispe","especialidad":"Medicina General","matricula_ministerio_salud":"MSP-12345","telefono":null,"email":null,"direccion_consultorio":null,"ciudad":"La Paz","membrete_tipo":"texto","membrete_imagen_path":null}}'
host_command create_paciente '{"data":{"nombre":"Ana","apellido":"Quispe","fecha_nacimiento":null,"sexo":null,"ci":null,"telefono":null,"email":null,"direccion":null,"ocupacion":null,"contacto_emergencia":null,"telefono_emergencia":null}}'
kill "$host_pid"
wait "$host_pid" 2>/dev/null

# --- The program, on a locale that is not Spanish.
LANG=C.UTF-8 LC_ALL=C.UTF-8 "$program" >"$home/program.out" 2>"$home/program.err" &
program_pid=$!
window_id() { xdotool search --name "^${title}\$" 2>/dev/null | head -n1; }
has_window() { [ -n "$(window_id)" ]; }
check "the window appears" wait_for 30 has_window
wid=$(window_id)
# --sync can wait for ever when the window manager never reports the activation.
timeout 10 xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
sleep 3

keys() { xdotool key --delay 60 "$@"; sleep 0.4; }
typed() { xdotool type --delay 80 "$1"; sleep 0.4; }
tabs() { for _ in $(seq "$1"); do keys Tab; done; }
sql() { sqlite3 "$db" "$1"; }

# A click on the sidebar's header starts the keyboard's walk there: its links come first.
from_top() {
    xdotool mousemove --window "$wid" 100 30 click 1
    sleep 0.5
}
shot() { sleep 1 && import -window "$wid" "$shots/$1.png"; }

# --- A new patient with a birth date typed into the empty field.
from_top
tabs 2 && keys Return && sleep 1 # Pacientes
tabs 5 && keys Return && sleep 1 # Nuevo paciente
typed "Mamani" && keys Tab && typed "Luis" && keys Tab
shot birth-date-empty
typed "15031980"
tabs 2 && keys Return && sleep 1.5 # Enter in C.I. sends the form
stored=$(sql "select fecha_nacimiento from pacientes where apellido='Mamani'")
check "the birth date typed 15031980 is stored as 1980-03-15 (was $stored)" test "$stored" = 1980-03-15

# --- A birth date that does not exist is refused; the focus goes back to it and the mended date
# is stored.
from_top
tabs 2 && keys Return && sleep 1
tabs 5 && keys Return && sleep 1
typed "Perez" && keys Tab && typed "Eva" && keys Tab && typed "31022026"
tabs 2 && keys Return
shot impossible-date
check "31/02/2026 is not stored" test "$(sql "select count(*) from pacientes where apellido='Perez'")" = 0
typed "28022026"
tabs 2 && keys Return && sleep 1.5
stored=$(sql "select group_concat(fecha_nacimiento) from pacientes where apellido='Perez'")
check "the date mended to 28022026 is stored alone as 2026-02-28 (was $stored)" test "$stored" = 2026-02-28

# --- A new appointment: the empty date, its calendar, then 17122026 and 1530 over the hour 09:00.
from_top
tabs 3 && keys Return && sleep 1 # Agenda
tabs 7 && keys Return && sleep 1 # Nueva cita; the focus is in the patient search
keys Tab Down Tab                 # the first patient, then the date's first part
shot appointment-empty-date
keys alt+Down
shot calendar-open
keys Escape
typed "17122026" && keys Tab && typed "1530"
shot appointment-typed
keys Tab Return && sleep 1.5 # Enter in Motivo sends the form
stored=$(sql "select group_concat(fecha_hora) from citas")
check "17122026 and 1530 are stored as 2026-12-17T15:30:00 (was $stored)" test "$stored" = 2026-12-17T15:30:00

echo "$failures failed"
[ "$failures" -eq 0 ]
