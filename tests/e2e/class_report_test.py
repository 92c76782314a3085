#!/usr/bin/env python3
"""gradora's class results end to end: a class of 40 students over 3 exams
with known wrong pages. --report-csv is checked against figures computed
here with Python's statistics module and exact fractions, --format wide
against the long CSV, moodle and canvas against their imports' headers,
and --bom's first bytes."""
import csv
import io
import math
import os
import random
import statistics
import subprocess
import sys
import tempfile
from decimal import Decimal, ROUND_HALF_UP
from fractions import Fraction

GRADORA = sys.argv[1]
EXAMS = [("ECG BASICS 1", 20), ("Rhythm Strips 2", 16), ("ARRHYTHMIAS 3", 25)]
LAST_NAMES = ["GARCIA", "SMITH", "NGUYEN", "OKAFOR", "BERG", "M\x9aLLER", "LEE", "=H3*0+100"]


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def half_up(value, places):
    """An exact value rounded to `places` decimals, a half away from zero."""
    quantum = Decimal(1).scaleb(-places)
    if isinstance(value, Fraction):
        value = Decimal(value.numerator) / Decimal(value.denominator)
    return str(Decimal(value).quantize(quantum, rounding=ROUND_HALF_UP))


def make_class(folder):
    """Writes the score files; returns {exam: [(id, right, wrong, pages)]}."""
    rng = random.Random(22)
    with open(os.path.join(folder, "MODE.PRG"), "wb") as f:
        f.write(b'4,"C:"\r\n')
    written = {name: [] for name, _ in EXAMS}
    hard = {name: rng.sample(range(1, pages + 1), 3) for name, pages in EXAMS}
    for e, (exam, pages) in enumerate(EXAMS, start=1):
        for s in range(40):
            student = str(3001 + s)
            if exam == "ARRHYTHMIAS 3" and s == 7:
                right, wrong, missed = 0, 0, [4]  # no answers: in no figure
            elif exam == "Rhythm Strips 2" and s == 3:
                right, wrong, missed = 9, 7, list(range(1, 8))  # 56.25 shows 56.3
            else:
                ability = s / 40
                missed = sorted(p for p in range(1, pages + 1)
                                if rng.random() > ability + (0.0 if p in hard[exam] else 0.4))
                right, wrong = pages - len(missed), len(missed)
            last = LAST_NAMES[s % len(LAST_NAMES)]
            fields = [exam, last, "STUDENT %d" % s, student]
            text = ",".join('"%s"' % x for x in fields)
            text += ",%d,%d" % (right, wrong) + "".join(",%d" % p for p in missed) + "\r\n"
            with open(os.path.join(folder, "%d%s.ECG" % (e, student)), "wb") as f:
                f.write(text.encode("latin-1"))
            written[exam].append((student, right, wrong, missed))
    return written


def expected_figures(written):
    pages_rows, summary_rows = [], []
    for exam in sorted(written):
        scored = []
        for student, right, wrong, missed in written[exam]:
            if right <= 0 and wrong <= 0:
                continue
            if wrong == 0:
                score, missed = Fraction(100), []
            else:
                score = Fraction(half_up(Fraction(100 * right, right + wrong), 1))
            scored.append((score, student, missed, right + wrong))
        n = len(scored)
        scores = [s for s, _, _, _ in scored]
        answered_of = [a for _, _, _, a in scored]
        scored = [(s, i, m) for s, i, m, _ in scored]
        summary_rows.append([
            exam, str(n), half_up(statistics.mean(scores), 1),
            half_up(statistics.median(scores), 1),
            half_up(statistics.stdev(scores), 1) if n > 1 else "",
            half_up(min(scores), 1), half_up(max(scores), 1)])
        ranked = sorted(scored, key=lambda x: (-x[0], x[1].encode()))
        k = max(1, math.floor(Fraction(27, 100) * n + Fraction(1, 2)))
        upper, lower = ranked[:k], ranked[-k:]
        all_pages = sorted({p for _, _, m in scored for p in m})
        answered = max(min(100, a) for a in answered_of)
        summary_rows[-1] += ["27", str(k), "meaningful" if n >= 10 else
                             "not meaningful: fewer than 10 students", str(answered),
                             str(sum(p not in all_pages for p in range(1, answered + 1)))]
        rows = []
        for page in all_pages:
            missed = sum(page in m for _, _, m in scored)
            p_upper = Fraction(sum(page not in m for _, _, m in upper), k)
            p_lower = Fraction(sum(page not in m for _, _, m in lower), k)
            rows.append((-missed, page, [exam, str(page), str(missed),
                                         half_up(1 - Fraction(missed, n), 2),
                                         half_up(p_upper - p_lower, 2)]))
        pages_rows += [row for _, _, row in sorted(rows)]
    return pages_rows, summary_rows


def run(folder, *arguments, status=0):
    done = subprocess.run([GRADORA, *arguments], cwd=folder, capture_output=True,
                          stdin=subprocess.DEVNULL)
    if done.returncode != status:
        fail(f"{arguments} ended with {done.returncode}: {done.stderr.decode()}")
    return done.stdout


def table(raw):
    text = raw.decode("utf-8")
    if "\n" in text.replace("\r\n", ""):
        fail("a line that does not end in CR LF")
    return list(csv.reader(io.StringIO(text, newline="")))


def check_report(folder, written):
    pages_rows, summary_rows = expected_figures(written)
    run(folder, "--report-csv", "items.csv")
    with open(os.path.join(folder, "items-pages.csv"), "rb") as f:
        pages = table(f.read())
    with open(os.path.join(folder, "items-summary.csv"), "rb") as f:
        summary = table(f.read())
    if pages[0] != ["exam_name", "page", "missed", "p_correct", "discrimination"]:
        fail(f"pages header {pages[0]}")
    if summary[0] != ["exam_name", "students", "mean", "median", "sd", "min", "max",
                      "group_percent", "group_size", "discrimination", "pages_answered",
                      "pages_nobody_missed"]:
        fail(f"summary header {summary[0]}")
    for got, want in zip(pages[1:], pages_rows):
        if got != want:
            fail(f"page row {got}, computed {want}")
    if len(pages) - 1 != len(pages_rows):
        fail(f"{len(pages) - 1} page rows, computed {len(pages_rows)}")
    if summary[1:] != summary_rows:
        fail(f"summary {summary[1:]}, computed {summary_rows}")
    # One file with both sections, and --exam by another spelling.
    both = run(folder, "--report-csv", "--exam", "rhythm strips 2  ").decode()
    first, second = both.split("\r\n\r\n")
    want = [r for r in pages_rows if r[0] == "Rhythm Strips 2"]
    if table(first.encode() + b"\r\n")[1:] != want:
        fail("--exam's pages differ")
    if table(second.encode())[1:] != [r for r in summary_rows if r[0] == "Rhythm Strips 2"]:
        fail("--exam's summary differs")
    report = run(folder, "--report").decode()
    for exam, n in ((row[0], row[1]) for row in summary_rows):
        if f"EXAM NAME : {exam}\n" not in report:
            fail(f"no report for {exam}")
    if any(len(line) > 80 for line in report.split("\n")):
        fail("a report line wider than 80 columns")
    print(f"report: {len(pages_rows)} page rows and {len(summary_rows)} exams as computed")


def check_wide(folder):
    long = table(run(folder, "--csv"))
    wide = table(run(folder, "--csv", "--format", "wide"))
    header = long[0]
    rows = [dict(zip(header, r)) for r in long[1:]]
    exams = sorted({r["exam_name"] for r in rows})
    if wide[0] != ["id", "last_name", "first_name"] + exams:
        fail(f"wide header {wide[0]}")
    students = []
    for r in rows:
        if r["number"] not in students:
            students.append(r["number"])
    expected = []
    for student in students:
        mine = [r for r in rows if r["number"] == student]
        by_exam = {r["exam_name"]: r["score"] for r in mine}
        expected.append([student, mine[0]["last_name"], mine[0]["first_name"]] +
                        [by_exam.get(e, "") for e in exams])
    if wide[1:] != expected:
        fail("wide differs from the long CSV")
    if not any(r[1] == "'=H3*0+100" for r in wide[1:]):
        fail("the formula name is not defended")
    if not any(r[1] == "MÜLLER" for r in wide[1:]):
        fail("code page 437 name not in UTF-8")
    if not any(r["score"] == "56.3" for r in rows):
        fail("9 right, 7 wrong is not 56.3")
    moodle = table(run(folder, "--csv", "--format", "moodle"))
    if moodle[0][:3] != ["ID number", "First name", "Last name"]:
        fail(f"moodle header {moodle[0]}")
    canvas = table(run(folder, "--csv", "--format", "canvas"))
    if canvas[0][:5] != ["Student", "ID", "SIS User ID", "SIS Login ID", "Section"]:
        fail(f"canvas header {canvas[0]}")
    if canvas[1] != ["Points Possible", "", "", "", ""] + ["100"] * len(exams):
        fail(f"canvas points {canvas[1]}")
    print(f"wide: {len(expected)} students over {len(exams)} exams as the long CSV")


def check_bom(folder):
    plain = run(folder, "--csv", "--format", "wide")
    marked = run(folder, "--csv", "--format", "wide", "--bom")
    if marked[:3] != b"\xef\xbb\xbf" or marked[3:] != plain or plain[:3] == b"\xef\xbb\xbf":
        fail("--bom is not the mark and then the same CSV")
    print("bom: EF BB BF, then the same bytes")


def main():
    with tempfile.TemporaryDirectory() as folder:
        written = make_class(folder)
        check_report(folder, written)
        check_wide(folder)
        check_bom(folder)


if __name__ == "__main__":
    main()
