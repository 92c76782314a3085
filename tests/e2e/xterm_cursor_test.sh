#!/bin/sh
# The PC's cursor in a default xterm (no resources, so a black cursor) under
# Xvfb: at the empty I.D. field all 8 cells are yellow, and the cursor, a
# blinking underline, shows in the first of them. The keys are typed into
# the xterm's terminal from inside it (TIOCSTI); the screen is read back
# from a screenshot.
set -eu
gradora=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/data"
printf '1,"C:"\r\n' > "$work/data/MODE.PRG"
printf 'PHYSIOLOGY,DOE,JANE,1002,18,2,4,11\r\n' > "$work/data/1002.ECG"

fail() {
  echo "FAIL: $*"
  exit 1
}

cat > "$work/keys.py" <<'PYTHON'
import fcntl, subprocess, sys, termios, time
shot = sys.argv[1]
time.sleep(1.5)
# Choice 5, past the drive screen and the listing, to the I.D. field.
for keys in [b"5\r", b"\r", b"\r"]:
    for key in keys:
        fcntl.ioctl(0, termios.TIOCSTI, bytes([key]))
    time.sleep(0.7)
subprocess.run(["import", "-window", "root", shot], check=True)
for key in [b"\x1b", b"\x1b"]:
    fcntl.ioctl(0, termios.TIOCSTI, key)
    time.sleep(0.5)
PYTHON

{
  echo '#!/bin/sh'
  echo "cd '$work/data'"
  echo "python3 '$work/keys.py' '$work/shot.png' < /dev/tty > '$work/keys.log' 2>&1 &"
  echo "'$gradora'"
  echo "wait"
} > "$work/inside.sh"
chmod +x "$work/inside.sh"

timeout 60 xvfb-run -a -s "-screen 0 1024x768x24" \
  xterm -geometry 80x24 -e "$work/inside.sh" 2>/dev/null || true
[ -s "$work/shot.png" ] || fail "no screenshot at the I.D. field: $(cat "$work/keys.log")"
convert "$work/shot.png" "$work/shot.ppm"

# The field: the box of the entry colour (yellow3, xterm's colour 3); inside
# it the cursor's black pixels, an underline in the first of 8 cells.
python3 - "$work/shot.ppm" <<'PYTHON' || fail "the I.D. field and its cursor are not as they should be"
import sys
data = open(sys.argv[1], "rb").read()
magic, size, depth, pixels = data.split(b"\n", 3)
width, height = map(int, size.split())
def colour(x, y):
    i = 3 * (y * width + x)
    return tuple(pixels[i:i + 3])
field = [(x, y) for y in range(height) for x in range(width) if colour(x, y) == (205, 205, 0)]
if not field:
    sys.exit("no field on the screen")
left, right = min(x for x, _ in field), max(x for x, _ in field)
top, bottom = min(y for _, y in field), max(y for _, y in field)
box_width, box_height = right - left + 1, bottom - top + 1
cell_width = box_width // 8
cursor = [(x, y) for y in range(top, bottom + 1) for x in range(left, right + 1)
          if colour(x, y) == (0, 0, 0)]
print("field %dx%d at %d,%d; %d cursor pixels" % (box_width, box_height, left, top, len(cursor)))
if box_width % 8 != 0 or not 1.5 < box_height / cell_width < 3.5:
    sys.exit("the field is not 8 cells wide")
if not cursor:
    sys.exit("no cursor in the field")
if any(x >= left + cell_width or y < top + box_height // 2 for x, y in cursor):
    sys.exit("the cursor is not an underline in the first cell")
PYTHON
echo "xterm cursor: the empty I.D. field shows 8 yellow cells and the underline cursor in the first"
