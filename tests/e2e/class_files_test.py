#!/usr/bin/env python3
"""gradora's class files end to end: --xlsx read back with openpyxl and
opened by a headless spreadsheet (gnumeric's ssconvert), OneRoster's
folder and zip file, and class lists as schools export them."""
import csv
import io
import os
import subprocess
import sys
import tempfile
import zipfile

import openpyxl

GRADORA, SSCONVERT = sys.argv[1], sys.argv[2]
# (file, exam, last, first, I.D., right, wrong, pages)
FILES = [
    ("A1", "ECG BASICS 1", "GARCIA", "MARIA", "0042", 18, 2, [4, 9]),
    ("A2", "ECG BASICS 1", "SMITH", "JOHN", "1002", 9, 7, [1, 2, 3, 4, 5, 6, 7]),
    ("A3", "ECG BASICS 1", "=H3*0+100", "EVE", "1003", 20, 0, []),
    ("B1", "Rhythm [2]: *?", "GARCIA", "MARIA", "0042", 5, 5, [2, 4, 6, 8, 10]),
]


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def run(folder, *arguments, status=0):
    done = subprocess.run([GRADORA, *arguments], cwd=folder, capture_output=True,
                          stdin=subprocess.DEVNULL)
    if done.returncode != status:
        fail(f"{arguments} ended with {done.returncode}: {done.stderr.decode()}")
    return done


def make_class(folder):
    with open(os.path.join(folder, "MODE.PRG"), "wb") as f:
        f.write(b'4,"C:"\r\n')
    for name, exam, last, first, student, right, wrong, pages in FILES:
        text = ",".join('"%s"' % x for x in (exam, last, first, student))
        text += ",%d,%d" % (right, wrong) + "".join(",%d" % p for p in pages) + "\r\n"
        with open(os.path.join(folder, name + ".ECG"), "wb") as f:
            f.write(text.encode("latin-1"))


def table(text):
    return list(csv.reader(io.StringIO(text, newline="")))


def check_xlsx(folder):
    run(folder, "--xlsx", "class.xlsx")
    wide = table(run(folder, "--csv", "-", "--format", "wide").stdout.decode())
    book = openpyxl.load_workbook(os.path.join(folder, "class.xlsx"))
    if book.sheetnames != ["Gradebook", "ECG BASICS 1", "Rhythm -2-- --"]:
        fail(f"sheets {book.sheetnames}")
    sheet = book["Gradebook"]
    rows = [list(r) for r in sheet.iter_rows(values_only=True)]
    if rows[0] != wide[0]:
        fail(f"gradebook header {rows[0]}, the CSV's {wide[0]}")
    # The CSV defends a formula-like text with a "'"; a workbook's text
    # cell is never evaluated and holds the text as it is.
    undefended = [[w[1:] if w[:2] in ("'=", "'+", "'-", "'@") else w for w in r] for r in wide]
    for got, want in zip(rows[1:], undefended[1:]):
        if got[:3] != want[:3]:
            fail(f"student cells {got[:3]}, the CSV's {want[:3]}")
        scores = [None if w == "" else float(w) for w in want[3:]]
        if got[3:] != scores:
            fail(f"scores {got[3:]}, the CSV's {scores}")
    if not isinstance(sheet["A2"].value, str) or sheet["A2"].value != "0042":
        fail(f"the I.D. is {sheet['A2'].value!r}, not the text 0042")
    if sheet["B4"].value != "=H3*0+100" or sheet["B4"].data_type != "s":
        fail("a formula-like name is not plain text")
    if sheet["D2"].number_format != "0.0" or sheet["D3"].value != 56.3:
        fail(f"score cell {sheet['D3'].value} as {sheet['D2'].number_format}")
    if sheet.freeze_panes != "A2":
        fail(f"frozen at {sheet.freeze_panes}")
    if sheet.auto_filter.ref != "A1:E4":
        fail(f"filter on {sheet.auto_filter.ref}")
    exam = book["ECG BASICS 1"]
    charts = exam._charts
    if len(charts) != 1 or charts[0].tagname != "barChart" or charts[0].type != "col":
        fail(f"charts {charts}")
    cells = {r[0]: r[1] for r in exam.iter_rows(values_only=True) if r[0] is not None}
    if cells.get("Students") != 3 or cells.get("Mean") != 82.1 or cells.get("90-100 %") != 2:
        fail(f"exam figures {cells}")
    # A spreadsheet program opens it as it is: every sheet converts.
    out = os.path.join(folder, "sheet-%n.csv")
    done = subprocess.run([SSCONVERT, "-S", os.path.join(folder, "class.xlsx"), out],
                          capture_output=True)
    if done.returncode != 0:
        fail(f"ssconvert: {done.stderr.decode()}")
    with open(os.path.join(folder, "sheet-0.csv"), encoding="utf-8") as f:
        converted = table(f.read())
    if [r[:3] for r in converted] != [r[:3] for r in undefended]:
        fail(f"ssconvert's gradebook {converted}")
    if [[float(x) if x else None for x in r[3:]] for r in converted[1:]] != \
            [[float(x) if x else None for x in r[3:]] for r in wide[1:]]:
        fail(f"ssconvert's scores {converted}")
    # A mistyped exam writes no workbook at all.
    done = run(folder, "--xlsx", "none.xlsx", "--exam", "ECG BASIC 1", status=1)
    if os.path.exists(os.path.join(folder, "none.xlsx")) or b"ECG BASICS 1" not in done.stderr:
        fail(f"--xlsx of a mistyped exam: {done.stderr.decode()}")
    print(f"xlsx: {len(book.sheetnames)} sheets as the CSV, opened by ssconvert")


def check_oneroster(folder):
    os.mkdir(os.path.join(folder, "or"))
    run(folder, "--csv", "or/", "--format", "oneroster")
    run(folder, "--csv", "or.zip", "--format", "oneroster")
    with zipfile.ZipFile(os.path.join(folder, "or.zip")) as z:
        if sorted(z.namelist()) != ["lineItems.csv", "manifest.csv", "results.csv"]:
            fail(f"zip holds {z.namelist()}")
        for info in z.infolist():
            # Regular files anyone may read and write once unpacked.
            if info.external_attr >> 16 != 0o100666:
                fail(f"{info.filename} has the mode {oct(info.external_attr >> 16)}")
        for name in z.namelist():
            with open(os.path.join(folder, "or", name), "rb") as f:
                if z.read(name) != f.read():
                    fail(f"{name} differs between the folder and the zip")
        results = table(z.read("results.csv").decode())
        items = table(z.read("lineItems.csv").decode())
        manifest = dict(table(z.read("manifest.csv").decode())[1:])
    if results[0] != ["sourcedId", "status", "dateLastModified", "lineItemSourcedId",
                      "studentSourcedId", "scoreStatus", "score", "scoreDate", "comment"]:
        fail(f"results header {results[0]}")
    if items[0][:4] != ["sourcedId", "status", "dateLastModified", "title"] or \
            items[0][-2:] != ["resultValueMin", "resultValueMax"]:
        fail(f"lineItems header {items[0]}")
    if manifest.get("oneroster.version") != "1.1" or manifest.get("file.results") != "bulk" \
            or manifest.get("file.users") != "absent":
        fail(f"manifest {manifest}")
    scores = sorted((r[4], r[3], r[6]) for r in results[1:])
    if scores != [("0042", "ECG BASICS 1", "90.0"), ("0042", "RHYTHM [2]: *?", "50.0"),
                  ("1002", "ECG BASICS 1", "56.3"), ("1003", "ECG BASICS 1", "100.0")]:
        fail(f"results {scores}")
    run(folder, "--csv", "or.csv", "--format", "oneroster", status=2)
    print("oneroster: a folder and a zip file of the same three files")


def check_rosters(folder):
    # Excel's "CSV (Comma delimited)" in a comma-decimal country: semicolons
    # and Windows-1252, the leading zeros stripped.
    with open(os.path.join(folder, "list.csv"), "wb") as f:
        f.write("Student Number;Last Name;First Name;SIS ID;Email Address\r\n"
                "42;García;María;S-42;mg@s.org\r\n1002;Smith;John;;js@s.org\r\n"
                "1003;Éve;Eve\x1b[2J;;e@s.org\r\n".encode("cp1252"))
    moodle = run(folder, "--csv", "-", "--format", "moodle", "--roster", "list.csv").stdout
    rows = table(moodle.decode("utf-8"))
    if rows[1] != ["S-42", "María", "García", "mg@s.org", "90.0", "50.0"] or \
            rows[2] != ["1002", "John", "Smith", "js@s.org", "56.3", "-"]:
        fail(f"moodle rows {rows}")
    if b"\x1b" in moodle or rows[3][1] != "Eve?[2J":
        fail(f"a control byte passed: {rows[3]}")
    done = run(folder, "--csv", "-", "--roster", "/dev/zero", status=2)
    if b"larger than 64 MB" not in done.stderr:
        fail(f"/dev/zero: {done.stderr.decode()}")
    print("rosters: Windows-1252 with semicolons joined; /dev/zero refused")


def main():
    with tempfile.TemporaryDirectory() as folder, tempfile.TemporaryDirectory() as scratch:
        # The workbook and the zip are made in temporary files of their own,
        # which go with the run.
        os.environ["TMPDIR"] = scratch
        make_class(folder)
        check_xlsx(folder)
        check_oneroster(folder)
        check_rosters(folder)
        if os.listdir(scratch):
            fail(f"temporary files left behind: {os.listdir(scratch)}")


main()
