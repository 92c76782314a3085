#!/usr/bin/env python3
"""lumivent end to end: the real program in a virtual X display.

Checks a screenshot of the title screen (the white panel, the black disc,
the trace), the tones captured by SDL's disk audio driver (about 37 and
40 Hz in the beat's rhythm) and that Enter typed in the terminal hands over
to the stand-in ECG, which writes a score file.

usage: lumivent_e2e.py TITLE_FOLDER   (the folder holding lumivent, ECG, PHEART.PIC)
"""

import os
import pty
import select
import signal
import shutil
import struct
import subprocess
import sys
import tempfile
import termios
import time

SKIP = 77
SCREEN_W, SCREEN_H = 1024, 768
RATE_HZ = 44100


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


class TerminalReader:
    """What the program writes to its terminal, read up to the texts waited for."""

    def __init__(self, fd):
        self.fd = fd
        self.unread = b""

    def until(self, text, timeout_s):
        end = time.monotonic() + timeout_s
        wanted = text.encode()
        while wanted not in self.unread:
            left = end - time.monotonic()
            if left <= 0:
                fail("no %r from the terminal; got %r" % (text, self.unread))
            ready, _, _ = select.select([self.fd], [], [], left)
            if ready:
                try:
                    chunk = os.read(self.fd, 4096)
                except OSError:
                    chunk = b""
                if not chunk:
                    fail("terminal closed before %r; got %r" % (text, self.unread))
                self.unread += chunk
        at = self.unread.index(wanted) + len(wanted)
        seen, self.unread = self.unread[:at], self.unread[at:]
        return seen.decode(errors="replace")


def screenshot(folder):
    path = os.path.join(folder, "shot.rgb")
    subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:" + path], check=True)
    with open(path, "rb") as f:
        return f.read()


def pixel(shot, x, y):
    i = (y * SCREEN_W + x) * 3
    return tuple(shot[i:i + 3])


def find_panel(shot):
    """The white panel: the rows whose longest white run is the widest."""
    runs = []
    for y in range(SCREEN_H):
        best, start, best_start = 0, None, 0
        for x in range(SCREEN_W + 1):
            white = x < SCREEN_W and pixel(shot, x, y) == (255, 255, 255)
            if white and start is None:
                start = x
            if not white and start is not None:
                if x - start > best:
                    best, best_start = x - start, start
                start = None
        runs.append((best, best_start))
    widest = max(r[0] for r in runs)
    if widest < 200:
        fail("no white panel on the screen (widest white run %d px)" % widest)
    rows = [y for y, r in enumerate(runs) if r[0] >= widest * 0.97]
    top, bottom = rows[0], rows[-1]
    left = runs[top][1]
    return left, top, left + runs[top][0] - 1, bottom


def check_screen(shot):
    left, top, right, bottom = find_panel(shot)
    # The panel is (50,20)-(280,160) of the 320 x 200 picture.
    sx = (right - left + 1) / 231.0
    sy = (bottom - top + 1) / 141.0
    ratio = (sx * 320) / (sy * 200)
    if abs(ratio - 4 / 3.0) > 0.03:
        fail("the picture is not 4:3 (%.3f)" % ratio)

    def at(mx, my):
        return pixel(shot, int(left + (mx - 50 + 0.5) * sx), int(top + (my - 20 + 0.5) * sy))

    for point in [(60, 30), (270, 150), (55, 90)]:
        if at(*point) != (255, 255, 255):
            fail("panel not white at %s: %s" % (point, at(*point)))
    for point in [(100, 90), (228, 90), (164, 40), (164, 140)]:
        if at(*point) != (0, 0, 0):
            fail("disc not black at %s: %s" % (point, at(*point)))
    trace = sum(1 for mx in range(0, 80) for my in range(168, 184)
                if at(mx, my) == (255, 255, 255))
    if trace < 40:
        fail("no trace along the bottom (%d white pixels)" % trace)
    print("screen: panel %dx%d px, scale %.2f x %.2f, trace pixels %d"
          % (right - left + 1, bottom - top + 1, sx, sy, trace))


def sound_bursts(samples):
    """(start, end) sample indices of the stretches that are not silent."""
    bursts, start, quiet = [], None, 0
    for i, s in enumerate(samples):
        if s != 0:
            if start is None:
                start = i
            quiet = 0
        elif start is not None:
            quiet += 1
            if quiet > RATE_HZ // 50:  # 20 ms of silence ends a burst
                bursts.append((start, i - quiet))
                start, quiet = None, 0
    return bursts


def half_period_runs(samples, start, end):
    runs, run, sign = [], 0, None
    for s in samples[start:end + 1]:
        current = s > 0
        if s == 0:
            continue
        if current == sign:
            run += 1
        else:
            if sign is not None:
                runs.append(run)
            sign, run = current, 1
    runs.append(run)
    return runs


def check_tones(path):
    with open(path, "rb") as f:
        raw = f.read()
    samples = struct.unpack("<%dh" % (len(raw) // 2), raw[: len(raw) // 2 * 2])
    bursts = sound_bursts(samples)
    if len(bursts) < 4:
        fail("only %d tone bursts captured" % len(bursts))
    starts = [b[0] / RATE_HZ for b in bursts]
    gaps = [b - a for a, b in zip(starts, starts[1:])]
    # Thump, then a fifth of a second later the double thump, then two
    # fifths to the next beat. The disk driver writes its buffers at its own
    # pace, a few per cent off the wall clock, so the rhythm is checked in
    # proportion to the beat it shows.
    beats = [gaps[i] + gaps[i + 1] for i in range(0, len(gaps) - 1, 2)]
    beat_s = sum(beats) / len(beats)
    if not 0.55 <= beat_s <= 0.75 or max(beats) - min(beats) > 0.04:
        fail("beat period off: gaps %s" % ["%.3f" % g for g in gaps])
    for i, gap in enumerate(gaps):
        share = 1 / 3.0 if i % 2 == 0 else 2 / 3.0
        if abs(gap - share * beat_s) > 0.03:
            fail("tone rhythm off: gaps %s" % ["%.3f" % g for g in gaps])
    thump = half_period_runs(samples, *bursts[0])
    double = half_period_runs(samples, *bursts[1])
    thump_hz = RATE_HZ / (2.0 * thump[0])
    second_hz = RATE_HZ / (2.0 * double[-1])
    if abs(thump_hz - 37) > 1.5 or abs(RATE_HZ / (2.0 * double[0]) - 37) > 1.5:
        fail("thump not at 37 Hz: runs %s / %s" % (thump, double))
    if abs(second_hz - 40) > 1.5:
        fail("second thump not at 40 Hz: runs %s" % double)
    print("tones: %d bursts, gaps %s s, %.1f Hz and %.1f Hz"
          % (len(bursts), " ".join("%.3f" % g for g in gaps), thump_hz, second_hz))


def check_no_display(lumivent_folder):
    """SDL's headless drivers count as no display: a message and status 1."""
    env = dict(os.environ, SDL_VIDEODRIVER="dummy")
    env.pop("VELTRACOR_ALLOW_HEADLESS", None)
    done = subprocess.run([os.path.join(lumivent_folder, "lumivent")], env=env, stdin=subprocess.DEVNULL,
                          capture_output=True, timeout=10)
    if done.returncode != 1 or b"no display" not in done.stderr:
        fail("without a display: status %d, %r" % (done.returncode, done.stderr))
    print("no display: status 1, %s" % done.stderr.decode().strip())


def check_enter_typed_ahead_without_ecg(lumivent_folder, extra_env=None):
    """Enter typed before the start, and no ECG anywhere: the program ends."""
    work = tempfile.mkdtemp(prefix="lumivent_e2e_alone_")
    try:
        shutil.copy(os.path.join(lumivent_folder, "lumivent"), work)
        master, slave = pty.openpty()
        os.write(master, b"\r")
        env = dict(os.environ, SDL_AUDIODRIVER="disk",
                   SDL_DISKAUDIOFILE=os.path.join(work, "tones.raw"))
        env.update(extra_env or {})
        started = time.monotonic()
        done = subprocess.run([os.path.join(work, "lumivent")], cwd=work, env=env, stdin=slave,
                              stdout=slave, stderr=subprocess.PIPE, timeout=10)
        took_s = time.monotonic() - started
        modes = termios.tcgetattr(slave)
        os.close(slave)
        os.close(master)
        if done.returncode != 0 or took_s > 3:
            fail("typed-ahead Enter without ECG: status %d after %.1f s, %r"
                 % (done.returncode, took_s, done.stderr))
        if not modes[3] & termios.ICANON or not modes[3] & termios.ECHO:
            fail("the terminal was left without line input or echo")
        if extra_env and extra_env.get("SDL_AUDIODRIVER") == "none" and b"no sound" not in done.stderr:
            fail("no word of the missing sound: %r" % done.stderr)
        print("typed-ahead Enter, no ECG, %s: ended with 0 after %.2f s, terminal as it was"
              % (extra_env or "defaults", took_s))
    finally:
        shutil.rmtree(work, ignore_errors=True)


def check_terminated_gives_terminal_back(lumivent_folder):
    master, slave = pty.openpty()
    env = dict(os.environ, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=os.devnull)
    program = subprocess.Popen([os.path.join(lumivent_folder, "lumivent")], cwd=lumivent_folder,
                               env=env, stdin=slave, stdout=slave, stderr=subprocess.DEVNULL)
    time.sleep(1.5)
    raw = termios.tcgetattr(slave)
    program.terminate()
    status = program.wait(timeout=10)
    given_back = termios.tcgetattr(slave)
    os.close(slave)
    os.close(master)
    if raw[3] & termios.ICANON:
        fail("the title did not take the terminal's keys one by one")
    if status != -signal.SIGTERM or not given_back[3] & termios.ICANON:
        fail("after SIGTERM: status %s, line input %s" % (status, bool(given_back[3] & termios.ICANON)))
    print("SIGTERM: ended by the signal, terminal given back")


def inner(lumivent_folder):
    check_no_display(lumivent_folder)
    check_enter_typed_ahead_without_ecg(lumivent_folder)
    check_enter_typed_ahead_without_ecg(
        lumivent_folder, {"SDL_VIDEODRIVER": "offscreen", "VELTRACOR_ALLOW_HEADLESS": "1"})
    check_enter_typed_ahead_without_ecg(lumivent_folder, {"SDL_AUDIODRIVER": "none"})
    check_terminated_gives_terminal_back(lumivent_folder)
    work = tempfile.mkdtemp(prefix="lumivent_e2e_")
    try:
        shutil.copy(os.path.join(lumivent_folder, "PHEART.PIC"), work)
        with open(os.path.join(work, "MODE.PRG"), "wb") as f:
            f.write(b'4,"C:"\r\n')
        tones = os.path.join(work, "tones.raw")
        env = dict(os.environ, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=tones,
                   SDL_VIDEODRIVER="x11")
        master, slave = pty.openpty()
        errors = open(os.path.join(work, "stderr.txt"), "wb")
        started = time.monotonic()
        # Run from the work folder: PHEART.PIC is read there, while ECG is
        # found beside lumivent.
        program = subprocess.Popen([os.path.join(lumivent_folder, "lumivent")], cwd=work, env=env,
                                   stdin=slave, stdout=slave, stderr=errors, close_fds=True)
        os.close(slave)
        time.sleep(5.6)  # the four-second picture, then about two beats
        if program.poll() is not None:
            fail("lumivent ended early with %s: %s"
                 % (program.returncode, open(os.path.join(work, "stderr.txt")).read()))
        check_screen(screenshot(work))
        terminal = TerminalReader(master)
        os.write(master, b"\r")
        enter_at = time.monotonic()
        terminal.until("ECG QUIZ (STAND-IN)", 5)
        handed_over_s = time.monotonic() - enter_at
        terminal.until("I.D. NUMBER : ", 5)
        os.write(master, b"4711\n")
        terminal.until("LAST NAME : ", 5)
        os.write(master, b"MILLER\n")
        terminal.until("FIRST NAME : ", 5)
        os.write(master, b"ANNE\n")
        terminal.until("WRITTEN", 5)
        status = program.wait(timeout=10)
        if status != 0:
            fail("ECG ended with %d" % status)
        with open(os.path.join(work, "4711.ECG"), "rb") as f:
            if not f.read().startswith(b'"ECG TEST 1","MILLER","ANNE","4711"\r\n'):
                fail("the score file is not as gradora reads it")
        print("hand-off: ECG started %.3f s after Enter; run took %.1f s"
              % (handed_over_s, time.monotonic() - started))
        check_tones(tones)
        print("PASS")
    finally:
        shutil.rmtree(work, ignore_errors=True)


def without_leak_reports():
    """A sanitized build would report what SDL's audio and display libraries
    keep until exit; they are unloaded by then, so no suppression can name
    them. The unit tests check the program's own memory for leaks."""
    options = os.environ.get("LSAN_OPTIONS", "")
    os.environ["LSAN_OPTIONS"] = (options + ":" if options else "") + "detect_leaks=0"


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--inner":
        without_leak_reports()
        inner(os.path.abspath(sys.argv[2]))
        return
    if len(sys.argv) != 2:
        print(__doc__)
        sys.exit(2)
    for tool in ["xvfb-run", "import"]:
        if shutil.which(tool) is None:
            print("SKIPPED: %s is not installed (Debian packages xvfb, xauth, imagemagick)" % tool)
            sys.exit(SKIP)
    command = ["xvfb-run", "-a", "-s", "-screen 0 %dx%dx24" % (SCREEN_W, SCREEN_H),
               sys.executable, os.path.abspath(__file__), "--inner", os.path.abspath(sys.argv[1])]
    sys.exit(subprocess.run(command, timeout=60).returncode)


if __name__ == "__main__":
    main()
