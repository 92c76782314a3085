#!/usr/bin/env python3
"""Reads gradora's CSV back with Python's csv module and checks every row
against the score sheet that the menu showed for that I.D. (a tmux capture
of the 80 x 25 screen per I.D., as SCREENS/screen-ID.txt)."""
import csv
import re
import sys

HEADER = ["id", "exam_name", "last_name", "first_name", "number", "right",
          "wrong", "score", "wrong_pages"]


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def cells(line, column, length):
    """The text of `length` cells from a 1-based column, blanks trimmed."""
    return line.ljust(80)[column - 1:column - 1 + length].strip()


def sheet_values(path):
    with open(path, encoding="utf-8") as f:
        rows = f.read().split("\n")
    rows += [""] * (25 - len(rows))
    row = lambda n: rows[n - 1]
    name = cells(row(7), 5, 76)
    number = cells(row(8), 5, 76)
    right = cells(row(12), 32, 18)
    wrong = cells(row(13), 32, 18)
    score = cells(row(15), 42, 7)
    pages_text = row(17).ljust(80)[25:] + row(18) + row(19)
    for text, prefix in ((name, "NAME : "), (number, "NUMBER : "),
                         (right, "NUMBER RIGHT : "), (wrong, "NUMBER WRONG : ")):
        if not text.startswith(prefix):
            fail(f"{path}: '{text}' does not start with '{prefix}'")
    last, first = name[len("NAME : "):].split(", ", 1)
    if not score.endswith(" %"):
        fail(f"{path}: score '{score}'")
    return {
        "exam_name": cells(row(4), 30, 50),
        "last_name": last,
        "first_name": first,
        "number": number[len("NUMBER : "):],
        "right": right[len("NUMBER RIGHT : "):],
        "wrong": wrong[len("NUMBER WRONG : "):],
        "score": float(score[:-2]),
        "wrong_pages": " ".join(re.findall(r"\d+", pages_text)),
    }


def main(csv_path, screens):
    with open(csv_path, "rb") as f:
        raw = f.read()
    lines = raw.split(b"\r\n")
    if lines[-1] != b"" or any(b"\n" in line or b"\r" in line for line in lines):
        fail("every line must end in CR LF")
    raw.decode("utf-8")
    with open(csv_path, newline="", encoding="utf-8") as f:
        table = list(csv.reader(f))
    if table[0] != HEADER:
        fail(f"header {table[0]}")
    ids = [row[0] for row in table[1:]]
    if ids != ["1001", "1002", "1003", "1004", "1005"]:
        fail(f"rows for {ids}")
    for row in table[1:]:
        values = dict(zip(HEADER, row))
        shown = sheet_values(f"{screens}/screen-{values['id']}.txt")
        if not re.fullmatch(r"\d+\.\d", values["score"]):
            fail(f"{values['id']}: score '{values['score']}' has not one decimal")
        for key, expected in shown.items():
            got = float(values[key]) if key == "score" else values[key]
            if got != expected:
                fail(f"{values['id']}: {key} is '{values[key]}', the sheet shows '{expected}'")
    print(f"csv: {len(table) - 1} rows match the sheets")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
