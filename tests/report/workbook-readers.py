#!/usr/bin/python3
"""The report's workbook as two readers on a teacher's machine take it.

Usage: workbook-readers.py PROGRAM FIXTURE_DIR

Writes the CSV and the workbook of the fixture class with `PROGRAM report`,
in Catalan and in English, then reads each workbook with openpyxl and with
LibreOffice (headless, under the Catalan locale, which writes numbers with a
decimal comma), and checks that each cell holds the CSV's value with its type:
numbers as numbers, true and false as booleans, texts as texts, a name such as
"=2+2" as a text (the CSV writes it after a '). The English workbook's sheet
and header row are in English; its cells below are the same keys and values.
"""

import csv
import glob
import io
import os
import subprocess
import sys
import tempfile
import zipfile

FORMULA_STARTS = ("=", "+", "-", "@", "\t", "\r")
TEXT_COLUMNS = {"pupil", "source", "frequencies", "target", "session_id", "example_name"}
BOOLEAN_COLUMNS = {"accepted"}
# The English workbook's sheet and header row, one a CSV column.
ENGLISH_SHEET = "Estimations"
ENGLISH_HEADER = ["pupil", "session", "case", "source", "example", "frequencies", "target",
                  "pass", "checks", "first estimate", "last estimate", "value", "first error",
                  "accepted", "seconds", "session id", "seconds to first check",
                  "seconds to accepted", "example name"]


def fail(message):
    print("FAILED: " + message, file=sys.stderr)
    sys.exit(1)


def expected_rows(csv_text):
    """The CSV's rows as typed values: str, float, bool or None (empty)."""
    rows = list(csv.reader(io.StringIO(csv_text, newline="")))
    header = rows[0]
    typed = [header]
    for row in rows[1:]:
        values = []
        for column, field in zip(header, row):
            if column in TEXT_COLUMNS:
                if field.startswith("'") and field[1:].startswith(FORMULA_STARTS):
                    field = field[1:]
                values.append(field if field else None)
            elif field == "":
                values.append(None)
            elif column in BOOLEAN_COLUMNS:
                if field not in ("true", "false"):
                    fail(f"{column} is {field!r} in the CSV")
                values.append(field == "true")
            else:
                values.append(float(field))
        if len(values) != len(header):
            fail(f"a CSV row of {len(values)} fields: {row}")
        typed.append(values)
    return typed


def check_zip(path):
    """Python's own zip reader: the parts, stored, each with its right CRC-32."""
    with zipfile.ZipFile(path) as archive:
        bad = archive.testzip()
        if bad is not None:
            fail(f"zipfile: the CRC-32 of {bad} is wrong")
        names = [(i.filename, i.compress_type) for i in archive.infolist()]
    parts = ["[Content_Types].xml", "_rels/.rels", "xl/workbook.xml",
             "xl/_rels/workbook.xml.rels", "xl/styles.xml", "xl/worksheets/sheet1.xml"]
    if names != [(part, zipfile.ZIP_STORED) for part in parts]:
        fail(f"zipfile: the entries are {names}")


def check_openpyxl(path, expected, sheet_name):
    import openpyxl

    sheet = openpyxl.load_workbook(path).active
    if sheet.title != sheet_name:
        fail(f"openpyxl: the sheet is {sheet.title!r}, not {sheet_name!r}")
    if sheet.freeze_panes != "A2":
        fail(f"openpyxl: the frozen panes are {sheet.freeze_panes!r}, not the header's")
    rows = list(sheet.iter_rows())
    if len(rows) != len(expected):
        fail(f"openpyxl: {len(rows)} rows, the CSV has {len(expected)}")
    header = expected[0]
    for r, (cells, values) in enumerate(zip(rows, expected), start=1):
        cells = list(cells) + [None] * (len(header) - len(cells))
        for column, cell, value in zip(header, cells, values):
            got = None if cell is None else cell.value
            kind = None if cell is None or cell.value is None else cell.data_type
            want_kind = {str: "s", bool: "b", float: "n", type(None): None}[type(value)]
            if r > 1 and kind != want_kind:
                fail(f"openpyxl: row {r} {column} is of type {kind!r}, not {want_kind!r} ({got!r})")
            if got != value or (type(got) is bool) != (type(value) is bool):
                fail(f"openpyxl: row {r} {column} is {got!r}, the CSV's is {value!r}")


def catalan_locale(folder):
    """A folder for LOCPATH with ca_ES.UTF-8, generated from Debian's locale sources."""
    target = os.path.join(folder, "ca_ES.UTF-8")
    os.makedirs(folder, exist_ok=True)
    run = subprocess.run(["localedef", "-i", "ca_ES", "-f", "UTF-8", target],
                         capture_output=True, text=True)
    if not os.path.isdir(target):
        fail("localedef could not make ca_ES.UTF-8 (Debian's package locales): " + run.stderr)
    return folder


def with_header(expected, header):
    """The CSV's typed rows under another header row."""
    if len(header) != len(expected[0]):
        fail(f"the CSV has {len(expected[0])} columns, the header {len(header)}")
    return [list(header)] + expected[1:]


def check_libreoffice(workbooks, work):
    """workbooks: (path, expected rows) each, converted by one LibreOffice run."""
    environment = dict(os.environ)
    environment.update(LOCPATH=catalan_locale(os.path.join(work, "locale")),
                       LC_ALL="ca_ES.UTF-8", LANG="ca_ES.UTF-8", LANGUAGE="ca",
                       HOME=os.path.join(work, "home"))
    os.makedirs(environment["HOME"], exist_ok=True)
    out = os.path.join(work, "libreoffice")
    # Comma-separated, quoted with ", in UTF-8, cells as shown: the locale's
    # decimal comma tells a number from a text.
    command = ["soffice", "-env:UserInstallation=file://" + os.path.join(work, "profile"),
               "--headless", "--norestore",
               "--convert-to", 'csv:Text - txt - csv (StarCalc):44,34,76,1',
               "--outdir", out] + [path for path, _ in workbooks]
    try:
        run = subprocess.run(command, env=environment, capture_output=True, text=True,
                             timeout=240)
    except FileNotFoundError:
        fail("no soffice (Debian's package libreoffice-calc-nogui)")
    for path, expected in workbooks:
        converted = os.path.join(out, os.path.splitext(os.path.basename(path))[0] + ".csv")
        if not os.path.exists(converted):
            fail(f"LibreOffice wrote no CSV of {os.path.basename(path)} (status {run.returncode}): "
                 f"{run.stdout}{run.stderr}")
        with open(converted, encoding="utf-8", newline="") as f:
            rows = list(csv.reader(f))
        check_libreoffice_rows(rows, expected)


def check_libreoffice_rows(rows, expected):
    if len(rows) != len(expected):
        fail(f"LibreOffice: {len(rows)} rows, the CSV has {len(expected)}")
    header = expected[0]
    if rows[0] != header:
        fail(f"LibreOffice: the header is {rows[0]}")
    for r, (fields, values) in enumerate(zip(rows[1:], expected[1:]), start=2):
        fields = fields + [""] * (len(header) - len(fields))
        for column, field, value in zip(header, fields, values):
            if value is None:
                ok = field == ""
            elif isinstance(value, bool):
                # Catalan's words for a boolean cell; a text would stay "true".
                ok = field == ("VERITAT" if value else "FALS")
            elif isinstance(value, float):
                # A number shows with a decimal comma and no point; a text
                # number would keep its point.
                ok = "." not in field and float(field.replace(",", ".")) == value
            else:
                ok = field == value
            if not ok:
                fail(f"LibreOffice: row {r} {column} is {field!r}, the CSV's is {value!r}")


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    program, fixture = sys.argv[1:]
    logs = sorted(glob.glob(os.path.join(fixture, "*.jsonl")) +
                  glob.glob(os.path.join(fixture, "*.log")))
    with tempfile.TemporaryDirectory(prefix="zq-workbook-") as work:
        csv_path = os.path.join(work, "informe.csv")
        xlsx_path = os.path.join(work, "informe.xlsx")
        english_path = os.path.join(work, "report.xlsx")
        for language, xlsx in (("ca", xlsx_path), ("en", english_path)):
            run = subprocess.run([program, "report", "--language", language,
                                  "-o", os.path.join(work, "informe.html"),
                                  "--csv", csv_path, "--xlsx", xlsx] + logs,
                                 capture_output=True, text=True)
            if run.returncode != 0:
                fail(f"report --language {language} ended with status {run.returncode}: "
                     f"{run.stderr}")
        with open(csv_path, encoding="utf-8", newline="") as f:
            expected = expected_rows(f.read())
        pupils = {row[0] for row in expected[1:]}
        if "=2+2" not in pupils or not any(isinstance(v, float) and v < 0
                                           for row in expected[1:] for v in row):
            fail(f"the fixture lacks the formula name or a negative number: {sorted(pupils)}")
        english = with_header(expected, ENGLISH_HEADER)
        for path in (xlsx_path, english_path):
            check_zip(path)
        check_openpyxl(xlsx_path, expected, "Estimacions")
        check_openpyxl(english_path, english, ENGLISH_SHEET)
        check_libreoffice([(xlsx_path, expected), (english_path, english)], work)
    print(f"workbooks of {len(expected) - 1} rows, in Catalan and English, read alike by "
          "openpyxl and LibreOffice")


if __name__ == "__main__":
    main()
