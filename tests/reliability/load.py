#!/usr/bin/env python3
"""Many concurrent HTTP clients send a mix of all commands to vurna-testhost: no error other
than the designed ones, row counts equal to the acknowledged writes, and the process's
resident memory does not grow from one round of load to the next once it has settled."""

import random
import threading
import time

from vurna_host import HostError, TestHost, Tally, arguments, nueva_consulta, nuevo_paciente, open_db, temporary_folder

MISSING_PACIENTE = 999_999_999
# The errors this mix provokes on purpose, by the start of their text.
DESIGNED = {
    "check": "error returned from database: (code: 275) CHECK constraint failed",
    "foreign": "error returned from database: (code: 787) FOREIGN KEY constraint failed",
    "unknown": "Command no_such_command not found",
}
TABLES = ("pacientes", "consultas", "recetas", "certificados", "citas")


class Client:
    """One HTTP client with its own keep-alive connection and its own ids."""

    def __init__(self, host, index, seed_ids, shared):
        self.host = host
        self.index = index
        self.rng = random.Random(index)
        self.pacientes = list(seed_ids)
        self.consultas = []
        self.citas = []
        self.shared = shared
        self.created = dict.fromkeys(TABLES, 0)
        self.designed = dict.fromkeys(DESIGNED, 0)
        self.calls = 0
        self.faults = []

    def call(self, name, args, expect=None):
        self.calls += 1
        ok, value = self.host.call(name, args, connection=self.conn)
        if expect is not None:
            if ok or not isinstance(value, str) or not value.startswith(DESIGNED[expect]):
                self.faults.append(name + " should fail (" + expect + "): " + repr(value)[:200])
            else:
                self.designed[expect] += 1
            return None
        if not ok:
            self.faults.append(name + ": " + repr(value)[:200])
            return None
        return value

    def expect_type(self, name, value, kinds):
        if not isinstance(value, kinds):
            self.faults.append(name + " answered " + repr(value)[:200])

    def create(self, table, name, data):
        new_id = self.call(name, {"data": data})
        if isinstance(new_id, int) and new_id > 0:
            self.created[table] += 1
            return new_id
        self.faults.append(name + " answered no id: " + repr(new_id))
        return None

    def one(self, n):
        pid = self.rng.choice(self.pacientes)
        tag = "load-" + str(self.index) + "-" + str(n)
        kind = self.rng.randrange(22)
        if kind == 0:
            new_id = self.create("pacientes", "create_paciente", nuevo_paciente(tag, sexo=self.rng.choice(["M", "F", "O", None])))
            if new_id:
                self.pacientes.append(new_id)
        elif kind == 1:
            self.call("create_paciente", {"data": nuevo_paciente(tag, sexo="X")}, expect="check")
        elif kind == 2:
            value = self.call("get_pacientes", {"search": "load-" + str(self.index) + "-"})
            self.expect_type("get_pacientes", value, list)
        elif kind == 3:
            value = self.call("get_paciente", {"id": pid})
            self.expect_type("get_paciente", value, dict)
        elif kind == 4:
            self.expect_type("update_paciente", self.call("update_paciente", {"id": pid, "data": nuevo_paciente(tag, telefono="7" + str(n))}), type(None))
        elif kind == 5:
            self.expect_type("get_patient_count", self.call("get_patient_count", {}), int)
        elif kind == 6:
            data = {"paciente_id": pid, "alergias": tag, "alcohol": "ocasional"}
            self.expect_type("upsert_antecedentes", self.call("upsert_antecedentes", {"data": data}), type(None))
        elif kind == 7:
            self.expect_type("get_antecedentes", self.call("get_antecedentes", {"pacienteId": pid}), (dict, type(None)))
        elif kind in (8, 9):
            new_id = self.create("consultas", "create_consulta", nueva_consulta(pid, tag, temperatura=36.5, pa_sistolica=120, peso=70.25))
            if new_id:
                self.consultas.append(new_id)
        elif kind == 10:
            self.call("create_consulta", {"data": nueva_consulta(MISSING_PACIENTE, tag)}, expect="foreign")
        elif kind == 11:
            self.expect_type("get_consultas", self.call("get_consultas", {"pacienteId": pid}), list)
        elif kind == 12:
            consulta = self.rng.choice(self.consultas) if self.consultas else None
            data = {"consulta_id": consulta, "paciente_id": pid, "fecha": "2026-04-05", "medicamentos": '[{"nombre":"' + tag + '"}]'}
            self.create("recetas", "create_receta", data)
        elif kind == 13:
            self.expect_type("get_recetas", self.call("get_recetas", {"pacienteId": pid}), list)
        elif kind == 14:
            self.create("certificados", "create_certificado", {"paciente_id": pid, "fecha": "2026-04-05", "texto_certificado": tag})
        elif kind == 15:
            self.expect_type("get_certificados", self.call("get_certificados", {"pacienteId": pid}), list)
        elif kind == 16:
            new_id = self.create("citas", "create_cita", {"paciente_id": pid, "fecha_hora": "2026-04-0" + str(1 + n % 9) + "T09:30:00", "motivo": tag})
            if new_id:
                self.citas.append(new_id)
        elif kind == 17:
            value = self.call("get_citas", {"fechaInicio": "2026-04-01T00:00:00", "fechaFin": "2026-04-02T00:00:00"})
            self.expect_type("get_citas", value, list)
        elif kind == 18 and self.citas:
            estado = self.rng.choice(["programada", "completada", "cancelada"])
            self.expect_type("update_cita_estado", self.call("update_cita_estado", {"id": self.rng.choice(self.citas), "estado": estado}), type(None))
        elif kind == 19:
            self.expect_type("get_citas_hoy", self.call("get_citas_hoy", {}), list)
        elif kind == 20:
            perfil = {"nombre": "Ana", "apellido": tag, "matricula_ministerio_salud": "MSP-" + str(n)}
            self.expect_type("upsert_medico_perfil", self.call("upsert_medico_perfil", {"data": perfil}), type(None))
            self.expect_type("has_medico_perfil", self.call("has_medico_perfil", {}), bool)
        else:
            self.call("no_such_command", {}, expect="unknown")

    def run(self, count):
        self.conn = self.host.connection(timeout=120)
        try:
            for n in range(count):
                self.one(n)
        except (OSError, HostError, ValueError) as error:
            self.faults.append("transport: " + repr(error))
        finally:
            self.conn.close()


def settled_rss(host, samples=40):
    """The resident size once two readings half a second apart agree within 1 %."""
    previous = host.rss_kib()
    for _ in range(samples):
        time.sleep(0.5)
        current = host.rss_kib()
        if abs(current - previous) <= previous // 100:
            return current
        previous = current
    return previous


def run_round(host, clients, per_client):
    threads = [threading.Thread(target=c.run, args=(per_client,)) for c in clients]
    started = time.monotonic()
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    return time.monotonic() - started


def main():
    args = arguments(__doc__, clients=64, commands=20000)
    tally = Tally("load")
    per_client_round = max(1, args.commands // args.clients // 2)
    with temporary_folder("load") as data_home:
        with TestHost(args.host, data_home) as host:
            seed_ids = [host.call("create_paciente", {"data": nuevo_paciente("seed-" + str(i))})[1] for i in range(8)]
            clients = [Client(host, i, seed_ids, None) for i in range(args.clients)]
            first = run_round(host, clients, per_client_round)
            rss_first = settled_rss(host)
            second = run_round(host, clients, per_client_round)
            rss_second = settled_rss(host)
            still_serving = host.serving()
            db = open_db(host.db_path)
            counts = {table: db.execute("SELECT COUNT(*) FROM " + table).fetchone()[0] for table in TABLES}
            db.close()

    calls = sum(c.calls for c in clients)
    faults = [f for c in clients for f in c.faults]
    created = {table: sum(c.created[table] for c in clients) for table in TABLES}
    created["pacientes"] += len(seed_ids)
    designed = {kind: sum(c.designed[kind] for c in clients) for kind in DESIGNED}
    print("load: " + str(args.clients) + " clients, " + str(calls) + " calls in two rounds of " + "%.1f s and %.1f s" % (first, second))
    print("designed errors answered: " + ", ".join(k + " " + str(v) for k, v in designed.items()))
    print("resident memory settled after round 1: " + str(rss_first) + " KiB, after round 2: " + str(rss_second) + " KiB")

    tally.add("calls answered without an undesigned error", calls, calls - len(faults))
    for fault in faults[:5]:
        print("fault: " + fault)
    for table in TABLES:
        tally.add("acknowledged " + table + " rows stored", created[table], min(counts[table], created[table]), created[table] - counts[table])
    # Generous: the second round may settle a little higher, never by a leak's growth.
    allowed = rss_first + max(16 * 1024, rss_first // 4)
    tally.check("memory after round 2 within " + str(allowed) + " KiB", rss_second <= allowed, str(rss_second) + " KiB")
    tally.check("host still serving", still_serving)
    return tally.finish()


if __name__ == "__main__":
    raise SystemExit(main())
