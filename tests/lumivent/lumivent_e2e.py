#!/usr/bin/env python3
"""lumivent end to end: the real program in a virtual X display.

Checks a screenshot of the title screen (the white panel, the black disc,
the trace), the tones captured by SDL's disk audio driver (about 37 and
40 Hz in the beat's rhythm) and that Enter typed in the terminal hands over
to the stand-in ECG, which writes a score file. On Xvfb screens of its own:
the window on 800 x 600, full screen and back with and without a window
manager, and the X server killed under the title. Also what reaches the
terminal (lumivent's own lines only, none wiped by the first clear) and a
missing ECG.

usage: lumivent_e2e.py LUMIVENT_FOLDER   (the folder holding lumivent, ECG, PHEART.PIC)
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

import x_display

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


class Shot:
    """The screen's pixels, read with ImageMagick's import."""

    def __init__(self, folder, width=SCREEN_W, height=SCREEN_H, display=None):
        path = os.path.join(folder, "shot.rgb")
        where = ["-display", display] if display else []
        subprocess.run(["import"] + where + ["-window", "root", "-depth", "8", "rgb:" + path],
                       check=True)
        with open(path, "rb") as f:
            self.data = f.read()
        self.width, self.height = width, height


def screenshot(folder):
    return Shot(folder)


def pixel(shot, x, y):
    i = (y * shot.width + x) * 3
    return tuple(shot.data[i:i + 3])


def find_panel(shot):
    """The white panel: the rows whose longest white run is the widest."""
    runs = []
    for y in range(shot.height):
        best, start, best_start = 0, None, 0
        for x in range(shot.width + 1):
            white = x < shot.width and pixel(shot, x, y) == (255, 255, 255)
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
    """The title screen, 4:3; returns where the 320 x 200 picture lies."""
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
    return left - 50 * sx, top - 20 * sy, 320 * sx, 200 * sy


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
    # The file's clock is the driver's: it writes a buffer of 512 samples
    # (11.6 ms) each time it wakes, so a tone starts at a buffer's edge, and
    # on a busy machine a wake-up comes late by about another buffer; the
    # tolerances are those buffers, never finer than the file can tell.
    buffer_s = 512 / RATE_HZ
    beats = [gaps[i] + gaps[i + 1] for i in range(0, len(gaps) - 1, 2)]
    beat_s = sum(beats) / len(beats)
    if not 0.55 <= beat_s <= 0.75 or max(beats) - min(beats) > 6 * buffer_s:
        fail("beat period off: gaps %s" % ["%.3f" % g for g in gaps])
    for i, gap in enumerate(gaps):
        share = 1 / 3.0 if i % 2 == 0 else 2 / 3.0
        if abs(gap - share * beat_s) > 3 * buffer_s:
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
    """SDL's headless drivers count as no display: a message and status 1. With
    no display named at all, SDL also tries Wayland, whose library complains
    of a missing runtime folder: that line stays off the terminal."""
    cases = [("SDL_VIDEODRIVER=dummy", {"SDL_VIDEODRIVER": "dummy"}, []),
             ("nothing named", {}, ["DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER",
                                    "XDG_RUNTIME_DIR"])]
    for what, settings, unset in cases:
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", **settings)
        for name in unset + ["VELTRACOR_ALLOW_HEADLESS"]:
            env.pop(name, None)
        done = subprocess.run([os.path.join(lumivent_folder, "lumivent")], env=env,
                              stdin=subprocess.DEVNULL, capture_output=True, timeout=10)
        said = done.stderr.decode(errors="replace")
        if done.returncode != 1 or "no display" not in said:
            fail("without a display (%s): status %d, %r" % (what, done.returncode, said))
        check_only_own_lines(said)
        print("no display (%s): status 1, %s" % (what, said.strip()))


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
        said = done.stderr.decode(errors="replace")
        missing = "lumivent: cannot start ECG: not found in %s\n" % os.path.realpath(work)
        if done.returncode != 1 or took_s > 3 or not said.endswith(missing):
            fail("typed-ahead Enter without ECG: status %d after %.1f s, %r"
                 % (done.returncode, took_s, said))
        if not modes[3] & termios.ICANON or not modes[3] & termios.ECHO:
            fail("the terminal was left without line input or echo")
        if extra_env and extra_env.get("SDL_AUDIODRIVER") == "none" and "no sound" not in said:
            fail("no word of the missing sound: %r" % said)
        check_only_own_lines(said)
        print("typed-ahead Enter, no ECG, %s: ended with 1 after %.2f s saying %r, terminal as it was"
              % (extra_env or "defaults", took_s, said.strip()))
    finally:
        shutil.rmtree(work, ignore_errors=True)


def check_only_own_lines(said):
    """Every line on standard error is lumivent's own."""
    foreign = [line for line in said.splitlines() if line and not line.startswith("lumivent: ")]
    if foreign:
        fail("lines of the libraries reached the terminal: %r" % foreign)


def check_notes_stay_after_the_clear(lumivent_folder):
    """A note of the start ("no sound") comes after the terminal is cleared, and
    ALSA's own complaints about a missing device never come at all."""
    work = tempfile.mkdtemp(prefix="lumivent_e2e_notes_")
    try:
        shutil.copy(os.path.join(lumivent_folder, "lumivent"), work)
        master, slave = pty.openpty()
        os.write(master, b"\r")
        env = dict(os.environ, SDL_AUDIODRIVER="alsa", AUDIODEV="veltracor_no_such_device")
        env.pop("XDG_RUNTIME_DIR", None)
        done = subprocess.run([os.path.join(work, "lumivent")], cwd=work, env=env, stdin=slave,
                              stdout=slave, stderr=slave, timeout=10)
        os.close(slave)
        shown = b""
        while True:
            ready, _, _ = select.select([master], [], [], 0.2)
            if not ready:
                break
            try:
                chunk = os.read(master, 4096)
            except OSError:
                break
            if not chunk:
                break
            shown += chunk
        os.close(master)
        text = shown.decode(errors="replace")
        cleared = text.rfind("\x1b[2J")
        if done.returncode != 1 or cleared < 0:
            fail("notes: status %d, terminal got %r" % (done.returncode, text))
        after = text[cleared + 4:].replace("\r", "")
        if "lumivent: no sound" not in after:
            fail("the note of the missing sound was wiped or not written: %r" % text)
        check_only_own_lines(after)
        print("notes: %r after the clear" % after.strip())
    finally:
        shutil.rmtree(work, ignore_errors=True)


def start_on(screen, lumivent_folder, extra_env=None):
    """lumivent on a screen of its own, in a terminal of its own."""
    master, slave = pty.openpty()
    env = dict(os.environ, DISPLAY=screen.name, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="disk",
               SDL_DISKAUDIOFILE=os.devnull)
    env.update(extra_env or {})
    program = subprocess.Popen([os.path.join(lumivent_folder, "lumivent")], cwd=lumivent_folder,
                               env=env, stdin=slave, stdout=slave, stderr=subprocess.PIPE)
    return program, master, slave


def wait_for_place(xlib, window, wanted, timeout_s=3):
    end = time.monotonic() + timeout_s
    place = xlib.place(window)
    while place != wanted and time.monotonic() < end:
        time.sleep(0.05)
        place = xlib.place(window)
    return place


def find_title_window(xlib, program):
    end = time.monotonic() + 5
    while time.monotonic() < end:
        window = xlib.find_window("VELTRACOR")
        if window:
            return window
        if program.poll() is not None:
            fail("lumivent ended early: %r" % program.stderr.read())
        time.sleep(0.05)
    fail("no window titled VELTRACOR")


def stop(program, master, slave):
    program.terminate()
    program.wait(timeout=10)
    os.close(slave)
    os.close(master)


def check_window_fits_a_small_screen(lumivent_folder):
    """On 800 x 600 the whole window is on the screen."""
    screen = x_display.Screen(800, 600)
    try:
        program, master, slave = start_on(screen, lumivent_folder)
        xlib = screen.client()
        window = find_title_window(xlib, program)
        x, y, w, h = wait_for_place(xlib, window, (0, 0, 800, 600))
        stop(program, master, slave)
        if x < 0 or y < 0 or x + w > 800 or y + h > 600 or w * 3 != h * 4 or w < 640:
            fail("on 800 x 600 the window is at %d,%d, %d x %d" % (x, y, w, h))
        print("800 x 600 screen: window %d x %d at %d,%d" % (w, h, x, y))
    finally:
        screen.kill()


def resident_kb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def check_window_stays_within_the_screen(lumivent_folder):
    """A window asked to grow to 32767 x 32767 (no window manager to refuse
    it) goes back to the screen's size and does not draw a picture that
    large."""
    screen = x_display.Screen(800, 600)
    try:
        program, master, slave = start_on(screen, lumivent_folder)
        xlib = screen.client()
        window = find_title_window(xlib, program)
        wait_for_place(xlib, window, (0, 0, 800, 600))
        xlib.resize(window, 32767, 32767)
        time.sleep(1.5)
        x, y, w, h = xlib.place(window)
        rss_kb = resident_kb(program.pid)
        alive = program.poll() is None
        stop(program, master, slave)
        if not alive or w > 800 or h > 600 or rss_kb > 100_000:
            fail("after a resize to 32767 x 32767: running %s, %d x %d, %d kB resident"
                 % (alive, w, h, rss_kb))
        print("resized to 32767 x 32767: back to %d x %d, %d kB resident" % (w, h, rss_kb))
    finally:
        screen.kill()


def check_full_screen_and_back(lumivent_folder):
    """F11 covers the screen with the picture letterboxed at 4:3; F11 again gives
    the window back where it was; Alt+Enter does the same; VELTRACOR_FULLSCREEN=1
    starts there. No window manager runs: the window does it by itself."""
    screen = x_display.Screen(1280, 800)
    whole = (0, 0, 1280, 800)
    windowed = (160, 40, 960, 720)
    work = tempfile.mkdtemp(prefix="lumivent_e2e_full_")
    try:
        program, master, slave = start_on(screen, lumivent_folder)
        xlib = screen.client()
        window = find_title_window(xlib, program)
        steps = [("at the start", None, None, windowed), ("F11", x_display.XK_F11, None, whole),
                 ("F11 again", x_display.XK_F11, None, windowed),
                 ("Alt+Enter", x_display.XK_RETURN, x_display.XK_ALT_L, whole),
                 ("Alt+Enter again", x_display.XK_RETURN, x_display.XK_ALT_L, windowed)]
        for what, key, held, wanted in steps:
            if key:
                xlib.type_key(key, held)
            place = wait_for_place(xlib, window, wanted)
            if place != wanted:
                fail("%s: the window is %s, not %s" % (what, place, wanted))
        xlib.type_key(x_display.XK_F11)
        wait_for_place(xlib, window, whole)
        time.sleep(5.2)  # the title screen, in full screen
        if program.poll() is not None:
            fail("the full-screen keys ended the title: %r" % program.stderr.read())
        x, y, w, h = check_screen(Shot(work, 1280, 800, screen.name))
        if abs(w - 1066.7) > 3 or abs(h - 800) > 3 or abs(x - 106.7) > 3:
            fail("full screen: the picture is %.0f x %.0f at %.0f,%.0f, not letterboxed 4:3"
                 % (w, h, x, y))
        stop(program, master, slave)
        program, master, slave = start_on(screen, lumivent_folder, {"VELTRACOR_FULLSCREEN": "1"})
        window = find_title_window(xlib, program)
        place = wait_for_place(xlib, window, whole)
        stop(program, master, slave)
        if place != whole:
            fail("VELTRACOR_FULLSCREEN=1: the window is %s" % (place,))
        print("full screen: F11 and Alt+Enter there and back, picture %.0f x %.0f at %.0f,%.0f;"
              " VELTRACOR_FULLSCREEN=1 starts there" % (w, h, x, y))
    finally:
        screen.kill()
        shutil.rmtree(work, ignore_errors=True)


def check_with_a_window_manager(lumivent_folder):
    """Under a window manager (openbox) on 800 x 600 the window shrinks until its
    frame fits the screen, and full screen is the window manager's."""
    if shutil.which("openbox") is None:
        print("SKIPPED the window-manager check: openbox is not installed")
        return
    screen = x_display.Screen(800, 600)
    manager = subprocess.Popen(["openbox", "--sm-disable"], env=dict(os.environ, DISPLAY=screen.name),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        xlib = screen.client()
        end = time.monotonic() + 5
        while not xlib.window_manager_running():
            if time.monotonic() > end:
                fail("openbox did not start")
            time.sleep(0.05)
        program, master, slave = start_on(screen, lumivent_folder)
        window = find_title_window(xlib, program)
        inside = frame = None
        end = time.monotonic() + 3
        while time.monotonic() < end:
            time.sleep(0.2)
            inside, frame = xlib.place(window), xlib.frame_place(window)
            fx, fy, fw, fh = frame
            if frame != inside and fx >= 0 and fy >= 0 and fx + fw <= 800 and fy + fh <= 600:
                break
        fx, fy, fw, fh = frame
        if frame == inside or fx < 0 or fy < 0 or fx + fw > 800 or fy + fh > 600 or \
                inside[2] * 3 != inside[3] * 4:
            fail("under openbox: window %s in a frame %s on 800 x 600" % (inside, frame))
        xlib.type_key(x_display.XK_F11)
        covered = wait_for_place(xlib, window, (0, 0, 800, 600))
        xlib.type_key(x_display.XK_F11)
        back = wait_for_place(xlib, window, inside)
        stop(program, master, slave)
        if covered != (0, 0, 800, 600) or back != inside:
            fail("under openbox: F11 gave %s, F11 again %s (window was %s)" % (covered, back, inside))
        print("window manager: window %s in the frame %s; F11 covers the screen and gives it back"
              % (inside, frame))
    finally:
        manager.terminate()
        manager.wait(timeout=10)
        screen.kill()


def check_lost_display_gives_terminal_back(lumivent_folder):
    """The X server ends under the title: a message, status 1, and the terminal
    modes as they were before the start (what stty -g would show)."""
    screen = x_display.Screen(800, 600)
    try:
        program, master, slave = start_on(screen, lumivent_folder)
        found = termios.tcgetattr(slave)
        find_title_window(screen.client(), program)
        time.sleep(1)
        if termios.tcgetattr(slave) == found:
            fail("the title did not change the terminal modes; the check proves nothing")
        screen.kill()
        status = program.wait(timeout=10)
        left = termios.tcgetattr(slave)
        said = program.stderr.read().decode(errors="replace")
        os.close(slave)
        os.close(master)
        if status != 1 or "lumivent: the connection to the display was lost" not in said:
            fail("display lost: status %s, %r" % (status, said))
        if left != found:
            fail("display lost: the terminal modes were not given back")
        check_only_own_lines(said)
        print("display lost: status 1, %r, terminal modes as found" % said.strip())
    finally:
        screen.kill()


def check_no_graphics_driver(pid):
    """A 320 x 200 picture needs no OpenGL: Mesa's software renderer alone
    would take some 90 MB and 30 threads."""
    with open("/proc/%d/maps" % pid) as f:
        mapped = {line.split()[-1] for line in f if "/" in line}
    drivers = sorted(path for path in mapped if "_dri.so" in path or "libGLX_mesa" in path
                     or "libgallium" in path or "libEGL_mesa" in path)
    if drivers:
        fail("the title loaded a graphics driver: %s" % drivers)
    with open("/proc/%d/status" % pid) as f:
        threads = [line.split()[1] for line in f if line.startswith("Threads:")]
    print("no graphics driver loaded; %s threads" % threads[0])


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
    check_notes_stay_after_the_clear(lumivent_folder)
    check_window_fits_a_small_screen(lumivent_folder)
    check_window_stays_within_the_screen(lumivent_folder)
    check_full_screen_and_back(lumivent_folder)
    check_with_a_window_manager(lumivent_folder)
    check_lost_display_gives_terminal_back(lumivent_folder)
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
        check_no_graphics_driver(program.pid)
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
    for tool in ["xvfb-run", "Xvfb", "import"]:
        if shutil.which(tool) is None:
            print("SKIPPED: %s is not installed (Debian packages xvfb, xauth, imagemagick)" % tool)
            sys.exit(SKIP)
    if not x_display.libraries_present():
        print("SKIPPED: libX11 or libXtst is missing (Debian packages libx11-6, libxtst6)")
        sys.exit(SKIP)
    command = ["xvfb-run", "-a", "-s", "-screen 0 %dx%dx24" % (SCREEN_W, SCREEN_H),
               sys.executable, os.path.abspath(__file__), "--inner", os.path.abspath(sys.argv[1])]
    sys.exit(subprocess.run(command, timeout=60).returncode)


if __name__ == "__main__":
    main()
