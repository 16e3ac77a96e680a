#!/usr/bin/env python3
"""A read-only database file and a full disk: writes fail with SQLite's error text, reads keep
working, and nothing written earlier is lost. Needs root (to drop to an unprivileged user, for
whom a read-only file is read-only, and to mount a small tmpfs); exits 77 (skipped) otherwise."""

import os
import subprocess
import sys

from vurna_host import TestHost, Tally, arguments, integrity, nuevo_paciente, open_db, temporary_folder

SKIPPED = 77
DB_ERROR = "error returned from database: (code: "
READONLY = DB_ERROR + "8) attempt to write a readonly database"
FULL = DB_ERROR + "13) database or disk is full"


def stored_pacientes(path):
    db = open_db(path)
    try:
        return dict(db.execute("SELECT id, nombre FROM pacientes"))
    finally:
        db.close()


def runs_as_nobody(binary):
    """Whether the unprivileged user can start the binary (its folders may be closed to it)."""
    try:
        return subprocess.run([binary, "--help"], user="nobody", capture_output=True, timeout=30).returncode == 2
    except (OSError, subprocess.SubprocessError):
        return False


def read_only_file(binary, folder, tally, writes):
    if not runs_as_nobody(binary):
        print("read-only file: user nobody cannot run " + binary + "; not tested")
        return
    data_home = os.path.join(folder, "ro-data")
    acknowledged = {}
    with TestHost(binary, data_home) as host:
        for i in range(writes):
            ok, new_id = host.call("create_paciente", {"data": nuevo_paciente("ro-" + str(i))})
            if ok:
                acknowledged[new_id] = "ro-" + str(i)
        db_path = host.db_path
    tally.add("writes before the file was made read-only", writes, len(acknowledged))

    # The folder stays writable (SQLite may put a journal there); only the file is read-only.
    for path in (folder, data_home, os.path.dirname(db_path)):
        os.chmod(path, 0o777)
    os.chmod(db_path, 0o444)
    try:
        with TestHost(binary, data_home, user="nobody") as host:
            failed = 0
            for i in range(writes):
                ok, text = host.call("create_paciente", {"data": nuevo_paciente("ro-after-" + str(i))})
                if not ok and text == READONLY:
                    failed += 1
                elif i == 0:
                    print("read-only write answered " + repr(text))
            tally.add("writes to the read-only file refused with SQLite's text", writes, failed)
            ok, rows = host.call("get_pacientes", {"search": None})
            found = {row["id"]: row["nombre"] for row in rows} if ok else {}
            held = sum(1 for k, v in acknowledged.items() if found.get(k) == v)
            tally.add("earlier rows read from the read-only file", len(acknowledged), held)
            ok, count = host.call("get_patient_count")
            tally.check("count read from the read-only file", ok and count == len(acknowledged), repr(count))
    finally:
        os.chmod(db_path, 0o644)
    stored = stored_pacientes(db_path)
    tally.add("earlier rows kept in the read-only file", len(acknowledged), sum(1 for k, v in acknowledged.items() if stored.get(k) == v))
    tally.check("read-only file passes integrity_check", integrity(db_path) == "ok")


def full_disk(binary, folder, tally, fill_limit):
    mount_point = os.path.join(folder, "small")
    os.mkdir(mount_point)
    mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=1m", "tmpfs", mount_point], capture_output=True, text=True)
    if mounted.returncode != 0:
        print("full disk: cannot mount a tmpfs here (" + mounted.stderr.strip() + "); not tested")
        return False
    try:
        acknowledged = {}
        failures = []
        with TestHost(binary, mount_point) as host:
            filler = "z" * 20_000
            for i in range(fill_limit):
                nombre = "full-" + str(i) + "-" + filler
                ok, value = host.call("create_paciente", {"data": nuevo_paciente(nombre)})
                if ok:
                    acknowledged[value] = nombre
                else:
                    failures.append(value)
                    if len(failures) >= 5:
                        break
            print("full disk: " + str(len(acknowledged)) + " writes fitted, then " + repr(failures[:1])[:200])
            tally.check("the disk filled up within " + str(fill_limit) + " writes", len(failures) >= 5)
            tally.add("writes to the full disk refused with SQLite's text", len(failures), sum(1 for f in failures if f == FULL))
            ok, rows = host.call("get_pacientes", {"search": None})
            found = {row["id"]: row["nombre"] for row in rows} if ok else {}
            tally.add("earlier rows read on the full disk", len(acknowledged), sum(1 for k, v in acknowledged.items() if found.get(k) == v))
            ok, text = host.call("backup_db", {"destino": os.path.join(mount_point, "copy.db")})
            tally.check("backup onto the full disk fails with the system's text", not ok and text == "No space left on device (os error 28)", repr(text)[:200])
            leftovers = [n for n in os.listdir(mount_point) if n.startswith(".vurna-backup-") or n == "copy.db"]
            tally.check("the failed backup leaves no file behind", not leftovers, str(leftovers))
            tally.check("host serving on the full disk", host.serving())
            db_path = host.db_path
        tally.check("full disk's file passes integrity_check", integrity(db_path) == "ok")
        stored = stored_pacientes(db_path)
        tally.add("earlier rows kept on the full disk", len(acknowledged), sum(1 for k, v in acknowledged.items() if stored.get(k) == v))
    finally:
        subprocess.run(["umount", mount_point], check=False)
    return True


def main():
    args = arguments(__doc__, writes=20, fill_limit=200)
    if os.geteuid() != 0:
        print("storage faults: needs root to test a read-only file and a full disk; skipped")
        return SKIPPED
    tally = Tally("storage faults")
    with temporary_folder("storage") as folder:
        os.chmod(folder, 0o777)
        read_only_file(args.host, folder, tally, args.writes)
        full_disk(args.host, folder, tally, args.fill_limit)
    return tally.finish()


if __name__ == "__main__":
    sys.exit(main())
