#!/usr/bin/python3
"""The catalogue's build checks, as a translator meets them: a Spanish
translation that is too long for its cells, that holds a character its place
cannot show, or that breaks a placeholder stops the build, naming the entry; a
missing one only warns. Also: every PO file passes msgfmt --check, and the
committed template is the one the catalogue gives.

  catalogue-checks.py SOURCE_DIR
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile

source = sys.argv[1]
tool = os.path.join(source, "tools", "texts", "texts.py")
failures = []


def run(*args):
    return subprocess.run([sys.executable, tool, *args], capture_output=True, text=True)


def expect(condition, what):
    if not condition:
        failures.append(what)


# The template is the catalogue's, and every translation is a valid PO file.
pot = run("pot")
expect(pot.returncode == 0, f"texts.py pot failed: {pot.stderr}")
committed = open(os.path.join(source, "po", "zeltoraquimbavest.pot"), encoding="utf-8").read()
expect(pot.stdout == committed,
       "po/zeltoraquimbavest.pot is not the template the catalogue gives "
       "(tools/texts/texts.py pot > po/zeltoraquimbavest.pot)")
for name in sorted(os.listdir(os.path.join(source, "po"))):
    if name.endswith(".po"):
        check = subprocess.run(["msgfmt", "--check", "-o", os.devnull,
                                os.path.join(source, "po", name)], capture_output=True, text=True)
        expect(check.returncode == 0, f"msgfmt --check {name}: {check.stderr}")
real = run("check")
expect(real.returncode == 0, f"the catalogue and its translations do not pass: {real.stderr}")

# Planted entries beside the real ones, each with one fault in its Spanish.
planted = [
    ({"id": "planted.row", "where": "a row of the text screen", "place": "text", "cells": 12,
      "ca": "Dotze caixes"},
     "Doce celdas y más", "takes 17 cells, where the place has 12"),
    ({"id": "planted.sign", "where": "a row of the text screen", "place": "text", "cells": 20,
      "ca": "Preu: 3 monedes"},
     "Precio: 3 €", "the character '€' (U+20AC) cannot be shown there"),
    ({"id": "planted.chart", "where": "the chart's heading", "place": "glyph", "cells": 20,
      "ca": "ESTIMACIÓ"},
     "ESTIMACIÓN ¶", "the character '¶' (U+00B6) cannot be shown there"),
    ({"id": "planted.count", "where": "the report", "place": "any",
      "ca": "{n} estimacions de {pupil}"},
     "{n} estimaciones de {alumno}", "the placeholders ['alumno', 'n'] differ"),
    ({"id": "planted.lines", "where": "a paragraph", "place": "text", "cells": 11, "lines": 2,
      "ca": "una línia\ni una altra"},
     "una línea\notra más\ny otra", "3 lines, where the place has 2"),
]

with tempfile.TemporaryDirectory() as work:
    for fixture, translation, message in planted:
        texts = os.path.join(work, "texts")
        po = os.path.join(work, "po")
        shutil.rmtree(texts, ignore_errors=True)
        shutil.rmtree(po, ignore_errors=True)
        shutil.copytree(os.path.join(source, "texts"), texts)
        shutil.copytree(os.path.join(source, "po"), po)
        with open(os.path.join(texts, "zz-planted.json"), "w", encoding="utf-8") as out:
            json.dump([fixture], out, ensure_ascii=False)
        for code, text in (("es", translation), ("en", None)):
            with open(os.path.join(po, code + ".po"), "a", encoding="utf-8") as out:
                if text is not None:
                    out.write(f'\nmsgctxt "{fixture["id"]}"\nmsgid {json.dumps(fixture["ca"], ensure_ascii=False)}\n'
                              f'msgstr {json.dumps(text, ensure_ascii=False)}\n')
        result = run("generate", "--texts", texts, "--po", po, "--out", os.path.join(work, "out"))
        expect(result.returncode == 1, f"{fixture['id']}: the build went on (status {result.returncode})")
        expect(f"entry {fixture['id']} (es)" in result.stderr and message in result.stderr,
               f"{fixture['id']}: the error does not name the entry and its fault: {result.stderr!r}")
        # English has no translation of it: a warning that names it, not a failure.
        expect(f"entry {fixture['id']} (en): not translated" in result.stderr,
               f"{fixture['id']}: no warning of the missing English: {result.stderr!r}")

    # A missing translation alone builds, with Catalan in its place.
    texts = os.path.join(work, "texts")
    po = os.path.join(work, "po")
    shutil.rmtree(texts)
    shutil.rmtree(po)
    shutil.copytree(os.path.join(source, "texts"), texts)
    shutil.copytree(os.path.join(source, "po"), po)
    with open(os.path.join(texts, "zz-planted.json"), "w", encoding="utf-8") as out:
        json.dump([{"id": "planted.page", "where": "a button", "place": "any", "ca": "Desa"}], out)
    result = run("generate", "--texts", texts, "--po", po, "--out", os.path.join(work, "out"))
    expect(result.returncode == 0, f"a missing translation failed the build: {result.stderr}")
    shown = json.load(open(os.path.join(work, "out", "texts-es.json"), encoding="utf-8"))
    expect(shown.get("planted.page") is None, "a non-page entry reached the page's texts")
    expect("entry planted.page (es): not translated; Catalan is shown" in result.stderr,
           f"no warning names the missing entry: {result.stderr!r}")

for failure in failures:
    print("FAIL:", failure)
print(f"{len(planted)} planted faults, {len(failures)} failures")
sys.exit(1 if failures else 0)
