"""A running vurna-testhost for the reliability drivers, and the tally they print.

Each driver starts the real binary with a data folder of its own, talks to it over loopback
HTTP only, and stops it at the end. Standard library only.
"""

import argparse
import http.client
import json
import os
import re
import select
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
import urllib.parse

FIRST_LINE = re.compile(r"^VURNA_TESTHOST url=http://127\.0\.0\.1:(\d+)/ key=([0-9a-f]{32})$")


class HostError(Exception):
    pass


class TestHost:
    """vurna-testhost on 127.0.0.1 with XDG_DATA_HOME=`data_home`."""

    def __init__(self, binary, data_home, extra_args=(), user=None, startup_seconds=30):
        env = dict(os.environ)
        env["XDG_DATA_HOME"] = str(data_home)
        self.data_home = str(data_home)
        self.process = subprocess.Popen(
            [binary, *extra_args],
            stdout=subprocess.PIPE,
            stderr=subprocess.PIPE,
            env=env,
            user=user,
        )
        line = self._read_first_line(startup_seconds)
        match = FIRST_LINE.match(line)
        if not match:
            self.kill()
            raise HostError("unexpected first line: " + repr(line) + " stderr: " + self.stderr_text())
        self.port = int(match.group(1))
        self.key = match.group(2)

    def _read_first_line(self, seconds):
        deadline = time.monotonic() + seconds
        data = b""
        out = self.process.stdout
        while b"\n" not in data and time.monotonic() < deadline:
            ready, _, _ = select.select([out], [], [], 0.1)
            if ready:
                chunk = os.read(out.fileno(), 4096)
                if not chunk:
                    break
                data += chunk
        return data.split(b"\n", 1)[0].decode("utf-8", "replace")

    @property
    def db_path(self):
        return os.path.join(self.data_home, "vurna", "vurna.db")

    def connection(self, timeout=120):
        return http.client.HTTPConnection("127.0.0.1", self.port, timeout=timeout)

    def post(self, name, body, key="own", connection=None, headers=None):
        """Sends one call; `body` is bytes or text. Returns (status, raw reply bytes)."""
        own = connection is None
        conn = connection or self.connection()
        try:
            all_headers = {"Content-Type": "application/json"}
            if key == "own":
                all_headers["Vurna-Invoke-Key"] = self.key
            elif key is not None:
                all_headers["Vurna-Invoke-Key"] = key
            all_headers.update(headers or {})
            if isinstance(body, str):
                body = body.encode("utf-8")
            path = "/ipc/" + urllib.parse.quote(name, safe="")
            conn.request("POST", path, body=body, headers=all_headers)
            response = conn.getresponse()
            return response.status, response.read()
        finally:
            if own:
                conn.close()

    def call(self, name, args=None, **kwargs):
        """Sends a call with JSON arguments. Returns (ok, value): the result, or the error."""
        body = json.dumps(args if args is not None else {}, ensure_ascii=False)
        status, raw = self.post(name, body, **kwargs)
        if status == 200:
            return True, json.loads(raw)
        if status == 400:
            return False, json.loads(raw)
        raise HostError("call " + name[:60] + " answered status " + str(status) + ": " + raw[:200].decode("utf-8", "replace"))

    def serving(self):
        """Whether the host still answers a plain call."""
        try:
            ok, value = self.call("get_patient_count")
            return ok and isinstance(value, int)
        except (OSError, HostError, http.client.HTTPException, ValueError):
            return False

    def rss_kib(self):
        with open("/proc/" + str(self.process.pid) + "/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        raise HostError("no VmRSS")

    def alive(self):
        return self.process.poll() is None

    def stderr_text(self):
        try:
            return self.process.stderr.read().decode("utf-8", "replace") if not self.alive() else ""
        except (OSError, ValueError):
            return ""

    def stop(self, seconds=30):
        """SIGTERM, then wait; returns the exit status."""
        if self.alive():
            self.process.send_signal(signal.SIGTERM)
        try:
            return self.process.wait(seconds)
        except subprocess.TimeoutExpired:
            self.kill()
            raise HostError("vurna-testhost did not stop within " + str(seconds) + " s")

    def kill(self):
        if self.alive():
            self.process.kill()
        self.process.wait()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        if self.alive():
            self.stop()
        for stream in (self.process.stdout, self.process.stderr):
            stream.close()


def open_db(path, read_only=True):
    uri = "file:" + urllib.parse.quote(str(path)) + ("?mode=ro" if read_only else "")
    return sqlite3.connect(uri, uri=True, timeout=30)


def integrity(path):
    """PRAGMA integrity_check of the file at `path`, as one text ("ok" when sound)."""
    db = open_db(path, read_only=False)
    try:
        return "; ".join(row[0] for row in db.execute("PRAGMA integrity_check"))
    finally:
        db.close()


def nuevo_paciente(nombre, apellido="Prueba", **extra):
    record = {"nombre": nombre, "apellido": apellido}
    record.update(extra)
    return record


def nueva_consulta(paciente_id, diagnostico, **extra):
    record = {"paciente_id": paciente_id, "fecha": "2026-04-05", "diagnostico": diagnostico}
    record.update(extra)
    return record


class Tally:
    """What was tried, what held and what was lost, printed at the end of a driver."""

    def __init__(self, title):
        self.title = title
        self.rows = []
        self.failures = []

    def add(self, what, tried, held, lost=None):
        if lost is None:
            lost = tried - held
        self.rows.append((what, tried, held, lost))
        if lost != 0 or held != tried:
            self.failures.append(what + ": tried " + str(tried) + ", held " + str(held) + ", lost " + str(lost))

    def check(self, what, condition, detail=""):
        """One yes/no check, counted as one tried."""
        self.add(what, 1, 1 if condition else 0)
        if not condition and detail:
            self.failures[-1] += " (" + detail + ")"
        return condition

    def finish(self):
        width = max([len(row[0]) for row in self.rows] + [20])
        print()
        print("== " + self.title + ": what was tried, what held, what was lost")
        print("  " + "check".ljust(width) + "  tried   held   lost")
        for what, tried, held, lost in self.rows:
            print("  " + what.ljust(width) + "  " + str(tried).rjust(5) + "  " + str(held).rjust(5) + "  " + str(lost).rjust(5))
        for failure in self.failures:
            print("FAILED: " + failure)
        print("RESULT " + self.title + ": " + ("FAIL" if self.failures else "PASS"))
        sys.stdout.flush()
        return 1 if self.failures else 0


def arguments(description, **counts):
    """Common command line: --host BINARY, then each count as --name N (long run defaults)."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--host", required=True, help="path of vurna-testhost")
    for name, default in counts.items():
        parser.add_argument("--" + name.replace("_", "-"), type=int, default=default)
    return parser.parse_args()


def temporary_folder(prefix):
    return tempfile.TemporaryDirectory(prefix="vurna-" + prefix + "-")
