#!/usr/bin/env python3
"""The locks on calls, as the test host exposes them: the invoke key (none, wrong, from an
earlier run), the grants of plug-in calls, and plug-in calls that name files or addresses
outside their scope. Every refusal must carry its text, and nothing may be read or written."""

import argparse
import hashlib
import os
import re
import secrets

from vurna_host import TestHost, Tally, nuevo_paciente, open_db, temporary_folder

# Plug-in commands that the grants leave out: what the shell and its plug-ins offer beyond
# them, other modules, and near-misses of granted keys.
REFUSED_PLUGIN_CALLS = [
    "plugin:dialog|message", "plugin:dialog|ask", "plugin:dialog|confirm",
    "plugin:fs|write_file", "plugin:fs|write_text_file", "plugin:fs|read_text_file", "plugin:fs|read_dir",
    "plugin:fs|remove", "plugin:fs|rename", "plugin:fs|mkdir", "plugin:fs|exists", "plugin:fs|stat",
    "plugin:fs|open", "plugin:fs|truncate", "plugin:fs|watch", "plugin:fs|copy",
    "plugin:opener|open_path", "plugin:opener|default",
    "plugin:window|close", "plugin:window|destroy", "plugin:window|create", "plugin:window|set_title",
    "plugin:window|set_size", "plugin:window|hide", "plugin:window|show", "plugin:window|minimize",
    "plugin:window|maximize", "plugin:window|set_fullscreen", "plugin:window|set_focus",
    "plugin:window|start_dragging", "plugin:window|set_always_on_top",
    "plugin:webview|create_webview", "plugin:webview|print", "plugin:webview|set_webview_size",
    "plugin:webview|clear_all_browsing_data", "plugin:webview|webview_close",
    "plugin:app|app_hide", "plugin:app|app_show", "plugin:app|default_window_icon", "plugin:app|set_app_theme",
    "plugin:path|resolve_path", "plugin:image|to_bytes", "plugin:resources|open", "plugin:menu|destroy",
    "plugin:tray|set_icon_path", "plugin:event|emit_all",
    "plugin:shell|execute", "plugin:shell|spawn", "plugin:shell|open", "plugin:process|exit",
    "plugin:process|restart", "plugin:http|fetch", "plugin:clipboard-manager|read_text",
    "plugin:notification|notify", "plugin:sql|execute", "plugin:store|set", "plugin:updater|check",
    # Near-misses of granted keys: case, blanks, separators, suffixes.
    "plugin:Dialog|save", "plugin:dialog|Save", "plugin:dialog|save ", " plugin:dialog|save",
    "plugin:dialog|save\0", "plugin:dialog/save", "plugin:dialog||save", "plugin:dialog|save|x",
    "plugin:dialog|", "plugin:|save", "plugin:", "PLUGIN:dialog|save", "plugin: dialog|save",
    "plugin:fs|read_file/../write_file", "plugin:fs|read_file\n", "plugin:fs|read_file.",
]


def granted_keys(grants_path):
    keys = []
    with open(grants_path, encoding="utf-8") as grants:
        for line in grants:
            line = line.strip()
            if line.startswith("plugin:"):
                keys.append(line)
    return keys


def file_digest(path):
    with open(path, "rb") as stored:
        return hashlib.sha256(stored.read()).hexdigest()


def patient_count(host):
    db = open_db(host.db_path)
    try:
        return db.execute("SELECT COUNT(*) FROM pacientes").fetchone()[0]
    finally:
        db.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--host", required=True)
    parser.add_argument("--grants", required=True, help="config/grants.txt")
    args = parser.parse_args()
    tally = Tally("bridge locks")

    with temporary_folder("locks") as folder:
        data_home = os.path.join(folder, "data")
        with TestHost(args.host, data_home) as earlier:
            earlier_key = earlier.key
            ok, _ = earlier.call("create_paciente", {"data": nuevo_paciente("antes")})
            tally.check("a call with the key is served", ok)
        with TestHost(args.host, data_home) as host:
            tally.check("each run has a key of its own", host.key != earlier_key)
            count = patient_count(host)
            write = '{"data":{"nombre":"intruso","apellido":"x"}}'

            status, raw = host.post("create_paciente", write, key=None)
            tally.check("no key: 400 \"missing invoke key\"", status == 400 and raw == b'"missing invoke key"', str(status) + " " + repr(raw))

            wrong_keys = {
                "from an earlier run": earlier_key,
                "random": secrets.token_hex(16),
                "upper case of the right one": host.key.upper(),
                "right one and more": host.key + "0",
                "right one but the last digit": host.key[:-1],
            }
            for label, key in wrong_keys.items():
                status, raw = host.post("create_paciente", write, key=key)
                tally.check("key " + label + ": 403 with an empty body", status == 403 and raw == b"", str(status) + " " + repr(raw[:100]))
            # HTTP cannot tell an empty header from none; either way the call is refused.
            status, raw = host.post("create_paciente", write, key="")
            tally.check("empty key: refused", (status, raw) in ((400, b'"missing invoke key"'), (403, b"")), str(status) + " " + repr(raw[:100]))
            status, raw = host.post("plugin:dialog|save", "{}", key=earlier_key)
            tally.check("plug-in call with an earlier key: 403", status == 403 and raw == b"")
            tally.check("refused keys wrote nothing", patient_count(host) == count)

            grants = granted_keys(args.grants)
            tally.check("the grants hold 94 plug-in commands", len(grants) == 94 and len(set(grants)) == 94, str(len(grants)))
            passed = 0
            for name in grants:
                ok, text = host.call(name, {})
                # Past the grants, the test host's stand-in answers (it has the save dialog only).
                if name == "plugin:dialog|save":
                    passed += 1 if ok and text is None else 0
                else:
                    passed += 1 if not ok and text == name + " is not provided by the test host" else 0
            tally.add("granted plug-in commands pass the grants", len(grants), passed)

            refused = 0
            for name in REFUSED_PLUGIN_CALLS:
                ok, text = host.call(name, {"path": host.db_path, "url": "file:///etc/passwd"})
                # Without the exact prefix the name is no plug-in call: the router does not know it.
                refusal = " not allowed by ACL" if name.startswith("plugin:") else " not found"
                good = not ok and text == "Command " + name + refusal
                if not good:
                    print(repr(name) + " answered " + repr(text)[:200])
                refused += 1 if good else 0
            tally.add("plug-in commands outside the grants refused", len(REFUSED_PLUGIN_CALLS), refused)
            ok, text = host.call("fs|read_file", {"path": host.db_path})
            tally.check("a plug-in name without its prefix is no command", not ok and text == "Command fs|read_file not found")

            # File and address arguments outside the scope. The test host has no file access nor
            # opener plug-in, so the check here is that nothing is read or written; the scope
            # itself is checked by the scope tests.
            app_data = os.path.join(data_home, "vurna-medico")
            outside = os.path.join(folder, "stolen.db")
            os.symlink(host.db_path, os.path.join(folder, "link-out"))
            digest = file_digest(host.db_path)
            db_bytes = open(host.db_path, "rb").read(16)
            paths = [
                app_data + "/../vurna/vurna.db",
                "file://" + app_data + "/%2e%2e/vurna/vurna.db",
                host.db_path,
                os.path.join(folder, "link-out"),
                "/etc/passwd",
            ]
            leaked = 0
            for path in paths:
                for name, body in (("plugin:fs|read_file", {"path": path}), ("plugin:fs|copy_file", {"fromPath": path, "toPath": outside})):
                    ok, text = host.call(name, body)
                    if ok or str(list(db_bytes)[:8])[1:-1] in str(text) or os.path.exists(outside):
                        leaked += 1
            tally.add("file reads and copies outside the scope refused", 2 * len(paths), 2 * len(paths) - leaked)
            for url in ("file:///etc/passwd", "ftp://example.com/x", "javascript:alert(1)", "data:text/html,<script>x</script>"):
                ok, text = host.call("plugin:opener|open_url", {"url": url})
                tally.check("open_url " + url.split(":")[0] + ": refused", not ok, repr(text))
            tally.check("database file unchanged by the refused calls", file_digest(host.db_path) == digest)
            tally.check("host serving at the end", host.serving())
    return tally.finish()


if __name__ == "__main__":
    raise SystemExit(main())
