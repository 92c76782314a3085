#!/usr/bin/env python3
"""Compares two screens captured with `tmux capture-pane -p -e` cell by
cell, as they look: the character and background of every cell, and the
foreground, bold and blinking of every cell that shows a character. How
tmux writes a screen's codes depends on how the program drew it (a blank
erased or written, a trailing blank cut), not only on what it shows.
A last line "cursor ..." is compared as it stands. With a third argument
"own-colours-are-grey-on-black" (the Linux console) the terminal's own
colours count as light grey on black. Prints the cells that differ; exits
1 when any does. With "one-blank-row-left-out" the screen now is a row
short: it must be the golden without one of its blank rows, the cursor
moved up with the rows below it. With "--pairs FILE" it compares each
pair of files that a line of FILE names, "GOLDEN NOW WHAT", and prints
WHAT before the cells of each that differ."""
import re
import sys

SGR = re.compile(r"\x1b\[([0-9;]*)m")


def cells(text):
    state = {"fg": "default", "bg": "default", "bold": False, "blink": False, "reverse": False}
    grid = []
    for line in text.split("\n"):
        row = []
        position = 0
        while position < len(line):
            match = SGR.match(line, position)
            if match:
                apply(state, match.group(1))
                position = match.end()
                continue
            row.append((line[position], dict(state)))
            position += 1
        grid.append(row)
    return grid


def apply(state, codes):
    numbers = [int(n) for n in codes.split(";") if n != ""] or [0]
    i = 0
    while i < len(numbers):
        n = numbers[i]
        if n == 0:
            state.update(fg="default", bg="default", bold=False, blink=False, reverse=False)
        elif n == 1:
            state["bold"] = True
        elif n == 5:
            state["blink"] = True
        elif n == 7:
            state["reverse"] = True
        elif 30 <= n <= 37 or 90 <= n <= 97:
            state["fg"] = n
        elif 40 <= n <= 47 or 100 <= n <= 107:
            state["bg"] = n
        elif n == 39:
            state["fg"] = "default"
        elif n == 49:
            state["bg"] = "default"
        elif n in (38, 48) and i + 2 < len(numbers) and numbers[i + 1] == 5:
            state["fg" if n == 38 else "bg"] = "256:%d" % numbers[i + 2]
            i += 2
        elif n in (38, 48) and i + 4 < len(numbers) and numbers[i + 1] == 2:
            state["fg" if n == 38 else "bg"] = "rgb:%d,%d,%d" % tuple(numbers[i + 2:i + 5])
            i += 4
        i += 1


OWN_COLOURS_ARE_GREY_ON_BLACK = False


def look(character, state):
    background, foreground = state["bg"], state["fg"]
    if OWN_COLOURS_ARE_GREY_ON_BLACK:
        background = 40 if background == "default" else background
        foreground = 37 if foreground == "default" else foreground
    shown = {"char": character, "bg": background, "reverse": state["reverse"]}
    if character != " " or state["reverse"]:
        shown.update(fg=foreground, bold=state["bold"], blink=state["blink"])
    return shown


def differences(golden, now, left_out=None):
    found = []
    golden_cells = cells(golden)
    if left_out is not None:
        del golden_cells[left_out]
    for row, (golden_row, now_row) in enumerate(zip(golden_cells, cells(now)), start=1):
        for column in range(max(len(golden_row), len(now_row))):
            if column < len(golden_row) and column < len(now_row):
                a, b = look(*golden_row[column]), look(*now_row[column])
            else:
                # A cell cut from one capture as a trailing blank.
                cell = golden_row[column] if column < len(golden_row) else now_row[column]
                if cell[0] == " " and not cell[1]["reverse"]:
                    continue
                a, b = (look(*cell), None) if column < len(golden_row) else (None, look(*cell))
            if a != b:
                found.append("row %d column %d: %s, now %s" % (row, column + 1, a, b))
    return found


def split_cursor(text):
    lines = text.rstrip("\n").split("\n")
    if lines and lines[-1].startswith("cursor "):
        return "\n".join(lines[:-1]), lines[-1]
    return "\n".join(lines), ""


def plain_rows(text):
    return [SGR.sub("", line).rstrip(" ") for line in text.split("\n")]


def blank_row_left_out(golden, now):
    """The golden's blank row that the screen now leaves out, or None."""
    rows, now_rows = plain_rows(golden), plain_rows(now)
    for left_out, row in enumerate(rows):
        if row == "" and rows[:left_out] + rows[left_out + 1:] == now_rows:
            return left_out
    return None


def cursor_moved_up(cursor, left_out):
    row = int(cursor.split()[1].split(",")[0])
    if left_out < row:
        return cursor.replace("cursor %d," % row, "cursor %d," % (row - 1), 1)
    return cursor


def compare(golden_path, now_path, options):
    """The differences of the screen in `now_path` from the golden."""
    global OWN_COLOURS_ARE_GREY_ON_BLACK
    OWN_COLOURS_ARE_GREY_ON_BLACK = "own-colours-are-grey-on-black" in options
    (golden, golden_cursor), (now, now_cursor) = (
        split_cursor(open(path, encoding="utf-8").read()) for path in (golden_path, now_path))
    left_out = None
    if "one-blank-row-left-out" in options:
        left_out = blank_row_left_out(golden, now)
        if left_out is None:
            return ["no blank row of the golden is what the screen now leaves out"] + plain_rows(now)
        golden_cursor = cursor_moved_up(golden_cursor, left_out)
    found = differences(golden, now, left_out)
    if golden_cursor != now_cursor:
        found.append("%s, now %s" % (golden_cursor, now_cursor))
    golden_lines, now_lines = golden.split("\n"), now.split("\n")
    if len(golden_lines) - (left_out is not None) != len(now_lines):
        found.append("%d lines, now %d" % (len(golden_lines), len(now_lines)))
    return found


def main():
    if sys.argv[1] == "--pairs":
        # Lines of "GOLDEN NOW WHAT...": each screen against its golden.
        failed = False
        for line in open(sys.argv[2], encoding="utf-8"):
            golden_path, now_path, what = line.rstrip("\n").split(" ", 2)
            found = compare(golden_path, now_path, sys.argv[3:])
            if found:
                failed = True
                print("%s:" % what)
                for difference in found[:20]:
                    print("  " + difference)
        sys.exit(1 if failed else 0)
    found = compare(sys.argv[1], sys.argv[2], sys.argv[3:])
    for line in found[:20]:
        print(line)
    sys.exit(1 if found else 0)


if __name__ == "__main__":
    main()
