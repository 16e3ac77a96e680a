#!/usr/bin/env python3
"""Kills vurna-testhost with SIGKILL at random moments while it writes, and checks after each
kill that the database is sound and that every write answered with an id (or null, for the
medical history) is there."""

import http.client
import random
import threading
import time

from vurna_host import HostError, TestHost, Tally, arguments, integrity, nueva_consulta, nuevo_paciente, open_db, temporary_folder


class Writers:
    """Three streams of writes, one thread each, recording what was acknowledged."""

    def __init__(self, host, cycle, paciente_id):
        self.host = host
        self.cycle = cycle
        self.paciente_id = paciente_id
        self.pacientes = {}  # id -> nombre
        self.consultas = {}  # id -> diagnostico
        self.antecedentes = 0  # highest acknowledged counter in `alergias`
        self.unexpected = []
        self.stop = threading.Event()

    def _run(self, write):
        conn = self.host.connection(timeout=30)
        n = 0
        try:
            while not self.stop.is_set():
                n += 1
                write(conn, n)
        except (OSError, HostError, ValueError, http.client.HTTPException):
            pass  # the host was killed, perhaps mid-reply: the call in flight counts as unanswered
        except Exception as error:  # noqa: BLE001 - reported, never swallowed
            self.unexpected.append(repr(error))
        finally:
            conn.close()

    def _answer(self, conn, name, args):
        ok, value = self.host.call(name, args, connection=conn)
        if not ok:
            self.unexpected.append(name + ": " + str(value))
            self.stop.set()
        return value

    def create_paciente(self, conn, n):
        nombre = "crash-" + str(self.cycle) + "-" + str(n)
        new_id = self._answer(conn, "create_paciente", {"data": nuevo_paciente(nombre)})
        self.pacientes[new_id] = nombre

    def create_consulta(self, conn, n):
        diagnostico = "dx-" + str(self.cycle) + "-" + str(n)
        new_id = self._answer(conn, "create_consulta", {"data": nueva_consulta(self.paciente_id, diagnostico)})
        self.consultas[new_id] = diagnostico

    def upsert_antecedentes(self, conn, n):
        data = {"paciente_id": self.paciente_id, "alergias": str(n), "tabaco": "ex"}
        self._answer(conn, "upsert_antecedentes", {"data": data})
        self.antecedentes = n

    def start(self):
        self.threads = [threading.Thread(target=self._run, args=(w,)) for w in (self.create_paciente, self.create_consulta, self.upsert_antecedentes)]
        for thread in self.threads:
            thread.start()

    def join(self):
        self.stop.set()
        for thread in self.threads:
            thread.join(60)


def main():
    args = arguments(__doc__, cycles=200, seed=0)
    seed = args.seed or random.randrange(1, 2**31)
    rng = random.Random(seed)
    print("crash safety: " + str(args.cycles) + " cycles, seed " + str(seed))
    tally = Tally("crash safety")
    acknowledged = {"pacientes": {}, "consultas": {}}
    history = {}  # paciente_id -> highest acknowledged counter
    cycles_sound = 0
    restarts = 0
    with temporary_folder("crash") as data_home:
        for cycle in range(args.cycles):
            host = TestHost(args.host, data_home)
            restarts += 1
            try:
                ok, paciente_id = host.call("create_paciente", {"data": nuevo_paciente("crash-base-" + str(cycle))})
                if not ok:
                    raise HostError("cannot create the cycle's patient: " + str(paciente_id))
                acknowledged["pacientes"][paciente_id] = "crash-base-" + str(cycle)
                writers = Writers(host, cycle, paciente_id)
                writers.start()
                time.sleep(rng.uniform(0.02, 0.6))
                host.kill()
                writers.join()
            finally:
                host.kill()
                host.process.stdout.close()
                host.process.stderr.close()
            if writers.unexpected:
                tally.check("cycle " + str(cycle) + " writes answered without error", False, "; ".join(writers.unexpected[:3]))
            acknowledged["pacientes"].update(writers.pacientes)
            acknowledged["consultas"].update(writers.consultas)
            if writers.antecedentes:
                history[paciente_id] = writers.antecedentes

            verdict = integrity(host.db_path)
            if verdict == "ok":
                cycles_sound += 1
            else:
                print("cycle " + str(cycle) + ": integrity_check: " + verdict)

        db = open_db(host.db_path)
        stored_pacientes = dict(db.execute("SELECT id, nombre FROM pacientes"))
        stored_consultas = dict(db.execute("SELECT id, diagnostico FROM consultas"))
        stored_history = dict(db.execute("SELECT paciente_id, alergias FROM antecedentes"))
        foreign_faults = db.execute("PRAGMA foreign_key_check").fetchall()
        db.close()

    tally.add("kill cycles with integrity_check ok", args.cycles, cycles_sound)
    for table, stored in (("pacientes", stored_pacientes), ("consultas", stored_consultas)):
        expected = acknowledged[table]
        held = sum(1 for row_id, text in expected.items() if stored.get(row_id) == text)
        tally.add("acknowledged " + table + " present", len(expected), held)
    held = sum(1 for pid, counter in history.items() if stored_history.get(pid) is not None and int(stored_history[pid]) >= counter)
    tally.add("acknowledged antecedentes present", len(history), held)
    tally.check("foreign keys consistent", not foreign_faults, str(foreign_faults[:3]))
    print("restarts on a killed database: " + str(restarts))
    return tally.finish()


if __name__ == "__main__":
    raise SystemExit(main())
