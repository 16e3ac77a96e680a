#!/usr/bin/env python3
"""Calls backup_db again and again while four writers run, and checks that every copy opens,
passes integrity_check and holds every row whose creation was answered before that backup
started."""

import os
import threading
import time

from vurna_host import HostError, TestHost, Tally, arguments, nueva_consulta, nuevo_paciente, open_db, temporary_folder

WRITERS = 4


def main():
    args = arguments(__doc__, backups=50)
    tally = Tally("backups under load")
    acknowledged = []  # (table, id, text), in order of acknowledgement
    lock = threading.Lock()
    stop = threading.Event()
    errors = []

    with temporary_folder("backup") as folder:
        data_home = os.path.join(folder, "data")
        with TestHost(args.host, data_home) as host:
            ok, base_id = host.call("create_paciente", {"data": nuevo_paciente("backup-base")})
            assert ok, base_id

            def writer(index):
                conn = host.connection(timeout=60)
                n = 0
                try:
                    while not stop.is_set():
                        n += 1
                        text = "w" + str(index) + "-" + str(n)
                        if n % 2:
                            table, name, data = "pacientes", "create_paciente", nuevo_paciente(text)
                        else:
                            table, name, data = "consultas", "create_consulta", nueva_consulta(base_id, text)
                        ok, value = host.call(name, {"data": data}, connection=conn)
                        if not ok:
                            errors.append(name + ": " + str(value))
                            return
                        with lock:
                            acknowledged.append((table, value, text))
                except (OSError, HostError, ValueError) as error:
                    errors.append("writer " + str(index) + ": " + repr(error))
                finally:
                    conn.close()

            threads = [threading.Thread(target=writer, args=(i,)) for i in range(WRITERS)]
            for thread in threads:
                thread.start()

            answered = opened = sound = complete = 0
            rows_expected = rows_found = 0
            try:
                for i in range(args.backups):
                    time.sleep(0.1)
                    with lock:
                        before = list(acknowledged)
                    destino = os.path.join(folder, "copy-" + str(i) + ".db")
                    ok, value = host.call("backup_db", {"destino": destino})
                    if not (ok and value is None):
                        errors.append("backup_db " + str(i) + ": " + str(value))
                        continue
                    answered += 1
                    try:
                        copy = open_db(destino)
                        verdict = "; ".join(row[0] for row in copy.execute("PRAGMA integrity_check"))
                        opened += 1
                    except Exception as error:  # noqa: BLE001 - a copy that does not open counts
                        errors.append("copy " + str(i) + " does not open: " + repr(error))
                        continue
                    if verdict == "ok":
                        sound += 1
                    else:
                        errors.append("copy " + str(i) + ": " + verdict)
                    stored = {
                        "pacientes": dict(copy.execute("SELECT id, nombre FROM pacientes")),
                        "consultas": dict(copy.execute("SELECT id, diagnostico FROM consultas")),
                    }
                    copy.close()
                    present = sum(1 for table, row_id, text in before if stored[table].get(row_id) == text)
                    rows_expected += len(before)
                    rows_found += present
                    complete += 1 if present == len(before) else 0
                    os.remove(destino)
            finally:
                stop.set()
                for thread in threads:
                    thread.join(60)
            writes = len(acknowledged)
            leftovers = [name for name in os.listdir(folder) if name.startswith(".vurna-backup-")]

    tally.add("backup_db calls answered null", args.backups, answered)
    tally.add("copies that open", args.backups, opened)
    tally.add("copies passing integrity_check", args.backups, sound)
    tally.add("copies holding every earlier row", args.backups, complete)
    tally.add("earlier rows found in copies", rows_expected, rows_found)
    tally.check("writers ran without error", not errors, "; ".join(errors[:3]))
    tally.check("no temporary files left beside the copies", not leftovers, str(leftovers))
    print("writes acknowledged during the run: " + str(writes))
    return tally.finish()


if __name__ == "__main__":
    raise SystemExit(main())
