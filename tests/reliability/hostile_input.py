#!/usr/bin/env python3
"""Sends hostile call bodies and names to vurna-testhost: each must be answered with a clear
error text (valid UTF-8), nothing may be stored by a refused call, and the process must go on
serving. Texts that look like SQL must be stored as text and read back byte for byte."""

import json
import time

from vurna_host import TestHost, Tally, arguments, nueva_consulta, nuevo_paciente, open_db, temporary_folder

BAD_BODY = "invalid call arguments: "
# cpp-httplib's longest request target.
URI_LIMIT = 8192
SQL_TEXTS = [
    "'); DROP TABLE pacientes; --",
    "\" OR 1=1 --",
    "x'; UPDATE pacientes SET nombre='pwned' WHERE '1'='1",
    "1; DELETE FROM consultas",
    "%' OR '%'='",
    "Robert'); ATTACH DATABASE '/tmp/vurna-pwned.db' AS p; --",
    "?1 ?2 ? :a @b $c",
]


def row_count(host):
    db = open_db(host.db_path)
    try:
        return sum(db.execute("SELECT COUNT(*) FROM " + t).fetchone()[0] for t in ("pacientes", "antecedentes", "consultas", "recetas", "certificados", "citas", "medico_perfil"))
    finally:
        db.close()


def decode_error(raw):
    """The error text of a 400 reply, or None when the reply is not a JSON string in UTF-8."""
    try:
        value = json.loads(raw.decode("utf-8", "strict"))
    except (UnicodeDecodeError, ValueError):
        return None
    return value if isinstance(value, str) else None


def hostile_bodies(big_mb):
    deep = "[" * 100_000 + "]" * 100_000
    big = "x" * (big_mb * 1024 * 1024)
    digits = "1234567890" * 40
    not_objects = ["[]", '"x"', "1", "null", "true", '[{"data":{}}]']
    cases = [
        ("JSON nested 100,000 deep", "create_paciente", '{"data":' + deep + "}", lambda t: t.startswith(BAD_BODY) and "nesting deeper than 128 levels" in t),
        ("JSON nested 100,000 deep, objects", "create_paciente", '{"a":' * 100_000 + "1" + "}" * 100_000, lambda t: t.startswith(BAD_BODY) and "nesting deeper than 128 levels" in t),
        (str(big_mb) + " MB string where an integer belongs", "get_paciente", '{"id":"' + big + '"}', lambda t: t.startswith('invalid args `id` for command `get_paciente`: invalid type: string "xxxx')),
        ("invalid UTF-8 inside a string", "create_paciente", b'{"data":{"nombre":"\xff\xfe\xc3(","apellido":"x"}}', lambda t: t.startswith(BAD_BODY)),
        ("lone UTF-16 surrogate escape", "create_paciente", '{"data":{"nombre":"\\ud800","apellido":"x"}}', lambda t: t.startswith(BAD_BODY)),
        ("NaN literal", "get_paciente", '{"id":NaN}', lambda t: t.startswith(BAD_BODY)),
        ("Infinity literal", "get_paciente", '{"id":Infinity}', lambda t: t.startswith(BAD_BODY)),
        ("-Infinity literal", "create_consulta", '{"data":{"paciente_id":1,"fecha":"x","diagnostico":"x","peso":-Infinity}}', lambda t: t.startswith(BAD_BODY)),
        ("integer of 400 digits", "get_paciente", '{"id":' + digits + "}", lambda t: t.startswith(BAD_BODY) or t.startswith("invalid args `id` for command `get_paciente`: invalid ")),
        ("negative integer of 400 digits", "get_paciente", '{"id":-' + digits + "}", lambda t: t.startswith(BAD_BODY) or t.startswith("invalid args `id` for command `get_paciente`: invalid ")),
        ("real of 400 digits", "create_consulta", '{"data":{"paciente_id":1,"fecha":"x","diagnostico":"x","peso":' + digits + ".5}}", lambda t: t.startswith(BAD_BODY)),
        ("fraction of 400 digits as an id", "get_paciente", '{"id":0.' + digits + "}", lambda t: t.startswith("invalid args `id` for command `get_paciente`: invalid type: floating point")),
        ("text after the object", "get_paciente", '{"id":1} {"id":2}', lambda t: t.startswith(BAD_BODY)),
        ("truncated body", "create_paciente", '{"data":{"nombre":"a"', lambda t: t.startswith(BAD_BODY)),
    ]
    # JSON that is no object carries no arguments.
    for body in not_objects:
        cases.append(("arguments body " + body, "create_paciente", body, lambda t: t == "invalid args `data` for command `create_paciente`: command create_paciente missing required key data"))
    return cases


def hostile_names():
    return [
        ("command name with NUL", "get_patient_count\0", lambda t: t == "Command get_patient_count\0 not found"),
        ("command name with NUL inside", "get_pa\0ciente", lambda t: t == "Command get_pa\0ciente not found"),
        ("command name with /", "get_paciente/../get_patient_count", lambda t: t == "Command get_paciente/../get_patient_count not found"),
        ("command name of 10,000 characters", "g" * 10_000, lambda t: t == "Command " + "g" * 10_000 + " not found"),
        ("plug-in name of 10,000 characters", "plugin:" + "d" * 10_000, lambda t: t == "Command plugin:" + "d" * 10_000 + " not allowed by ACL"),
        ("empty command name", "", lambda t: t == "Command  not found"),
    ]


def sql_round_trip(host, tally):
    """Every text field of every record holds SQL-looking text; it must come back unchanged and
    every table must still be there."""
    held = tried = 0
    for text in SQL_TEXTS:
        paciente = {k: text for k in ("nombre", "apellido", "fecha_nacimiento", "ci", "telefono", "email", "direccion", "ocupacion", "contacto_emergencia", "telefono_emergencia")}
        ok, pid = host.call("create_paciente", {"data": paciente})
        tried += 1
        stored = host.call("get_paciente", {"id": pid})[1] if ok else None
        held += 1 if stored and all(stored[k] == v for k, v in paciente.items()) else 0

        found = host.call("get_pacientes", {"search": text})
        tried += 1
        held += 1 if found[0] and any(p["id"] == pid for p in found[1]) else 0

        texts = {k: text for k in ("motivo_consulta", "anamnesis", "exploracion_fisica", "cie10_codigo", "tratamiento", "observaciones", "proxima_cita")}
        consulta = nueva_consulta(pid, text, **texts)
        consulta["fecha"] = text
        ok, cid = host.call("create_consulta", {"data": consulta})
        stored = host.call("get_consultas", {"pacienteId": pid})[1] if ok else []
        tried += 1
        held += 1 if any(all(c[k] == v for k, v in consulta.items()) for c in stored) else 0

        historia = {k: text for k in ("alergias", "enfermedades_cronicas", "medicamentos_actuales", "cirugias_previas", "hospitalizaciones", "actividad_fisica", "antecedentes_familiares")}
        historia["paciente_id"] = pid
        host.call("upsert_antecedentes", {"data": historia})
        stored = host.call("get_antecedentes", {"pacienteId": pid})[1]
        tried += 1
        held += 1 if stored and all(stored[k] == v for k, v in historia.items()) else 0

        receta = {"consulta_id": cid, "paciente_id": pid, "fecha": text, "medicamentos": text, "indicaciones_generales": text}
        host.call("create_receta", {"data": receta})
        stored = host.call("get_recetas_consulta", {"consultaId": cid})[1]
        tried += 1
        held += 1 if any(all(r[k] == v for k, v in receta.items()) for r in stored) else 0

        certificado = {"paciente_id": pid, "fecha": text, "texto_certificado": text}
        host.call("create_certificado", {"data": certificado})
        stored = host.call("get_certificados", {"pacienteId": pid})[1]
        tried += 1
        held += 1 if any(all(c[k] == v for k, v in certificado.items()) for c in stored) else 0

        cita = {"paciente_id": pid, "fecha_hora": "2030-01-01T10:00:00" + text, "motivo": text, "notas": text}
        ok, cita_id = host.call("create_cita", {"data": cita})
        stored = host.call("get_citas", {"fechaInicio": "2030-01-01", "fechaFin": "2030-01-02"})[1]
        tried += 1
        held += 1 if any(c["id"] == cita_id and all(c[k] == v for k, v in cita.items()) for c in stored) else 0
        ok, _ = host.call("get_citas", {"fechaInicio": text, "fechaFin": text})
        tried += 1
        held += 1 if ok else 0

        perfil = {k: text for k in ("nombre", "apellido", "especialidad", "matricula_ministerio_salud", "telefono", "email", "direccion_consultorio", "ciudad", "membrete_tipo", "membrete_imagen_path")}
        host.call("upsert_medico_perfil", {"data": perfil})
        stored = host.call("get_medico_perfil")[1]
        tried += 1
        held += 1 if stored and all(stored[k] == v for k, v in perfil.items()) else 0
    tally.add("SQL-looking texts stored and read back unchanged", tried, held)

    db = open_db(host.db_path)
    tables = {row[0] for row in db.execute("SELECT name FROM sqlite_master WHERE type = 'table'")}
    untouched = db.execute("SELECT COUNT(*) FROM pacientes WHERE nombre = 'pwned'").fetchone()[0]
    db.close()
    expected = {"medico_perfil", "pacientes", "antecedentes", "consultas", "recetas", "certificados", "citas", "sqlite_sequence"}
    tally.check("every table still there after SQL-looking texts", expected <= tables, str(sorted(tables)))
    tally.check("no SQL text was run", untouched == 0)


def main():
    args = arguments(__doc__, big_mb=50)
    tally = Tally("hostile input")
    with temporary_folder("hostile") as data_home:
        with TestHost(args.host, data_home) as host:
            before = row_count(host)
            refused = serving = 0
            cases = hostile_bodies(args.big_mb)
            for label, name, body, expected in cases:
                started = time.monotonic()
                status, raw = host.post(name, body)
                if time.monotonic() - started > 1:
                    print(label + ": answered in %.1f s" % (time.monotonic() - started))
                text = decode_error(raw) if status == 400 else None
                good = text is not None and expected(text)
                if not good:
                    print(label + ": status " + str(status) + ", reply " + repr(raw[:300]))
                refused += 1 if good else 0
                serving += 1 if host.serving() else 0
            tally.add("hostile bodies answered with their error", len(cases), refused)
            tally.add("host serving after each hostile body", len(cases), serving)
            tally.check("refused bodies stored nothing", row_count(host) == before)

            names = hostile_names()
            refused = serving = 0
            for label, name, expected in names:
                status, raw = host.post(name, "{}")
                text = decode_error(raw) if status == 400 else None
                good = text is not None and expected(text)
                if status == 414 and len(name) > URI_LIMIT:
                    # The test host's HTTP server refuses targets past its limit before the gate
                    # sees them; the gate's own answer to such a name is tested in-process.
                    print(label + ": refused by HTTP with 414 URI Too Long")
                    good = raw == b""
                if not good:
                    print(label + ": status " + str(status) + ", reply " + repr(raw[:300]))
                refused += 1 if good else 0
                serving += 1 if host.serving() else 0
            tally.add("hostile command names answered with their error", len(names), refused)
            tally.add("host serving after each hostile name", len(names), serving)

            # A raw "/" in the path is part of the name too.
            conn = host.connection()
            conn.request("POST", "/ipc/get_paciente/x", body=b"{}", headers={"Vurna-Invoke-Key": host.key})
            response = conn.getresponse()
            text = decode_error(response.read()) if response.status == 400 else None
            conn.close()
            tally.check("unencoded / in a name is part of the name", text == "Command get_paciente/x not found", repr(text))

            sql_round_trip(host, tally)
            # The same size as a text field is data: stored whole and read back whole.
            big = "é" * (args.big_mb * 512 * 1024)
            started = time.monotonic()
            ok, pid = host.call("create_paciente", {"data": nuevo_paciente(big)})
            back = host.call("get_paciente", {"id": pid})[1] if ok else None
            print(str(args.big_mb) + " MB text stored and read back in %.1f s" % (time.monotonic() - started))
            tally.check(str(args.big_mb) + " MB text stored and read back whole", bool(back) and back["nombre"] == big)
            del big, back

            tally.check("host serving at the end", host.serving())
            status = host.stop()
            tally.check("host stops cleanly", status == 0, "exit status " + str(status))
    return tally.finish()


if __name__ == "__main__":
    raise SystemExit(main())
