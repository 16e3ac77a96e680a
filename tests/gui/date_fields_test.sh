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
PAGE_PID=""
cleanup() {
    [ -n "$PAGE_PID" ] && kill "$PAGE_PID" 2>/dev/null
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

# --- The program, on a locale that is not Spanish. WebKit's remote inspector lets the test read
# the page's state (its route, the focused field, where a control is drawn) to wait for it.
inspector=127.0.0.1:$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
WEBKIT_INSPECTOR_HTTP_SERVER=$inspector LANG=C.UTF-8 LC_ALL=C.UTF-8 \
    "$program" >"$home/program.out" 2>"$home/program.err" &
program_pid=$!
wid=""
check "the window appears" wait_for 60 find_window "$title"
[ -n "$wid" ] || exit 1
# --sync can wait for ever when the window manager never reports the activation.
timeout 10 xdotool windowactivate --sync "$wid" 2>/dev/null || timeout 5 xdotool windowfocus "$wid"

coproc PAGE { exec node --experimental-websocket "$(dirname "$0")/page_state.mjs" "$inspector"; }
exec {page_in}>&"${PAGE[1]}" {page_out}<&"${PAGE[0]}"
# The value of the JavaScript expression $1 in the page; fails when the page cannot say.
page_value() {
    local line
    printf '%s\n' "${1//$'\n'/ }" >&"$page_in"
    IFS= read -r -t 30 line <&"$page_out" && [[ $line != '!'* ]] && printf '%s\n' "$line"
}
# The focused element as "role|name": its role (or tag), then its own label and the labels it
# refers to, which for a part of a date field name the part and the field.
focused() {
    page_value '(() => {
        const element = document.activeElement;
        const others = (element.getAttribute("aria-labelledby") ?? "")
            .split(" ")
            .filter((id) => id && id !== element.id)
            .map((id) => document.getElementById(id)?.textContent ?? "");
        const name =
            [element.getAttribute("aria-label"), ...others].filter(Boolean).join(" ") ||
            element.labels?.[0]?.textContent || element.textContent;
        const role = element.getAttribute("role") ?? element.tagName.toLowerCase();
        return role + "|" + name.replace(/\s+/g, " ").trim();
    })()'
}
focus_is() { [ "$(focused)" = "$1" ]; }
route_is() { [ "$(page_value 'location.pathname')" = "$1" ]; }
# The centre of the link or button named $1 as "x y" in the window, once it is drawn.
drawn_at() {
    page_value "(() => {
        const found = [...document.querySelectorAll('a, button')].find(
            (element) => element.textContent.trim() === '$1');
        const box = found?.getBoundingClientRect();
        return box && box.width > 0 ? Math.round(box.x + box.width / 2) + ' ' + Math.round(box.y + box.height / 2) : '';
    })()"
}
# Ends the test, telling where the page was: after a step that did not happen, anything typed
# could land on another page and in the doctor's records.
stop() {
    echo "FAILED: $1 (the focus is on '$(focused)', showing '$(page_value 'document.activeElement.textContent')'; route $(page_value 'location.pathname'))"
    exit 1
}
# Goes on only once the page is in the state the command checks (within $within seconds).
must() { # description, command...
    local what=$1
    shift
    wait_for "${within:-30}" "$@" || stop "$what"
    echo "ok: $what"
}

keys() { timeout 10 xdotool key --delay 60 "$@"; }
typed() { timeout 30 xdotool type --delay 80 "$1"; }
# Types $1 into the focused text field and waits until the field holds it.
typed_text() {
    local text=$1
    typed "$text"
    must "\"$text\" is in the field" eval '[ "$(page_value "document.activeElement.value")" = "$text" ]'
}
# Types a date or a time part by part (pairs: the part that must have the focus, its digits). A
# full part moves the focus on by itself; the next part is typed only once it has.
typed_parts() {
    local part digits
    while [ $# -gt 0 ]; do
        part=$1 digits=$2
        shift 2
        must "the focus is on '$part'" focus_is "$part"
        typed "$digits"
    done
    must "the last part shows $digits" eval '[ "$(page_value "document.activeElement.textContent")" = "$digits" ]'
}
sql() { timeout 10 sqlite3 -cmd '.timeout 2000' "$db" "$1"; }
click_on() { # name of a drawn link or button, without quotes
    local name=$1 at=""
    must "\"$name\" is drawn" eval 'at=$(drawn_at "$name"); [ -n "$at" ]'
    # shellcheck disable=SC2086 # "x y"
    timeout 10 xdotool mousemove --window "$wid" $at click 1
}
# Presses Tab until the focus is on $1; each press waits for the focus to move.
tab_to() {
    local before
    for _ in $(seq 8); do
        before=$(focused)
        keys Tab
        wait_for 30 eval '[ "$(focused)" != "$before" ]' || stop "Tab moves the focus on from '$before'"
        focus_is "$1" && return
    done
    must "Tab reaches '$1'" focus_is "$1"
}
stored() { # query, expected value
    [ "$(sql "$1")" = "$2" ]
}
check_stored() { # description, query, expected value
    wait_for 30 stored "$2" "$3"
    check "$1 (was $(sql "$2"))" stored "$2" "$3"
}
shot() { timeout 10 import -window "$wid" "$shots/$1.png"; }

# The page has its data: a form opened while the page still loads is drawn again, empty, once the
# data comes.
loaded() { [ "$(page_value 'document.body.textContent.includes("Cargando…")')" = false ]; }
new_patient() {
    click_on Pacientes
    must "the patient list is shown" route_is /pacientes
    must "the patient list has loaded" loaded
    click_on "Nuevo paciente"
    must "the new patient form has the focus in Apellido" focus_is "input|Apellido *"
}
birth_date() { # day, month, year
    typed_parts "spinbutton|día, Fecha de nacimiento" "$1" "spinbutton|mes, Fecha de nacimiento" "$2" \
        "spinbutton|año, Fecha de nacimiento" "$3"
}

# --- A new patient with a birth date typed into the empty field.
within=60 must "the page has started" eval '[ -n "$(drawn_at Pacientes)" ]'
new_patient
typed_text "Mamani"
tab_to "input|Nombre *"
typed_text "Luis"
tab_to "spinbutton|día, Fecha de nacimiento"
shot birth-date-empty
birth_date 15 03 1980
tab_to "input|C.I."
keys Return # Enter in C.I. sends the form
check_stored "the birth date typed 15031980 is stored as 1980-03-15" \
    "select fecha_nacimiento from pacientes where apellido='Mamani'" 1980-03-15

# --- A birth date that does not exist is refused; the focus goes back to it and the mended date
# is stored.
new_patient
typed_text "Perez"
tab_to "input|Nombre *"
typed_text "Eva"
tab_to "spinbutton|día, Fecha de nacimiento"
birth_date 31 02 2026
tab_to "input|C.I."
keys Return
must "the refused date takes the focus back" focus_is "spinbutton|día, Fecha de nacimiento"
shot impossible-date
check "31/02/2026 is not stored" stored "select count(*) from pacientes where apellido='Perez'" 0
# Typed over the refused date in one go, as a doctor mends it.
typed "28022026"
must "the mended date shows 2026 in its last part" \
    eval '[ "$(page_value "document.activeElement.textContent")" = 2026 ]'
tab_to "input|C.I."
keys Return
check_stored "the date mended to 28022026 is stored alone as 2026-02-28" \
    "select group_concat(fecha_nacimiento) from pacientes where apellido='Perez'" 2026-02-28

# --- A new appointment: the empty date, its calendar, then 17122026 and 1530 over the hour 09:00.
click_on Agenda
must "the agenda is shown" route_is /agenda
must "the agenda has loaded" loaded
click_on "Nueva cita"
must "the appointment form has the focus in the patient search" focus_is "input|Buscar paciente…"
tab_to "listbox|Paciente *"
option() { page_value "document.activeElement.querySelector('[role=option]${1-}')?.textContent ?? ''"; }
must "the patients are listed" eval '[ -n "$(option)" ]'
keys Down
must "Down chooses the first patient" eval '[ "$(option "[aria-selected=true]")" = "$(option)" ]'
tab_to "spinbutton|día, Fecha *"
shot appointment-empty-date
keys alt+Down
must "the calendar opens" eval '[ "$(page_value "document.querySelector(\"[role=dialog][aria-label=Calendario]\") !== null")" = true ]'
# Escape closes the calendar alone only once the calendar holds the focus.
must "the calendar takes the focus" \
    eval '[ "$(page_value "document.activeElement.closest(\"[aria-label=Calendario]\") !== null")" = true ]'
shot calendar-open
keys Escape
typed_parts "spinbutton|día, Fecha *" 17 "spinbutton|mes, Fecha *" 12 "spinbutton|año, Fecha *" 2026
tab_to "spinbutton|hora, Hora *"
typed_parts "spinbutton|hora, Hora *" 15 "spinbutton|minuto, Hora *" 30
shot appointment-typed
tab_to "input|Motivo"
keys Return # Enter in Motivo sends the form
check_stored "17122026 and 1530 are stored as 2026-12-17T15:30:00" \
    "select group_concat(fecha_hora) from citas" 2026-12-17T15:30:00

echo "$failures failed"
[ "$failures" -eq 0 ]
