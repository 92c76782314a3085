"""A private Xvfb screen and a few Xlib calls through ctypes, for the title's
end-to-end checks: where its window is, and keys typed into it (XTEST)."""

import ctypes
import os
import subprocess

XK_F11 = 0xFFC8
XK_RETURN = 0xFF0D
XK_ALT_L = 0xFFE9

_ulong_p = ctypes.POINTER(ctypes.c_ulong)
_int_p = ctypes.POINTER(ctypes.c_int)
_uint_p = ctypes.POINTER(ctypes.c_uint)


def libraries_present():
    try:
        ctypes.CDLL("libX11.so.6")
        ctypes.CDLL("libXtst.so.6")
        return True
    except OSError:
        return False


class Screen:
    """An Xvfb of its own size; `name` is its DISPLAY."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        read_fd, write_fd = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "%dx%dx24" % (width, height),
             "-nolisten", "tcp"], pass_fds=[write_fd], stderr=subprocess.DEVNULL)
        os.close(write_fd)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read_fd, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_fd)
        self.name = ":" + number.decode().strip()
        self.xlib = None

    def kill(self):
        if self.xlib:
            self.xlib.disconnected()
        self.server.kill()
        self.server.wait()

    def client(self):
        if self.xlib is None:
            self.xlib = Xlib(self.name)
        return self.xlib


class Xlib:
    def __init__(self, display_name):
        x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, _ulong_p, _ulong_p,
                                   ctypes.POINTER(_ulong_p), _uint_p]
        x11.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
        x11.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong, _ulong_p, _int_p, _int_p,
                                     _uint_p, _uint_p, _uint_p, _uint_p]
        x11.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                              ctypes.c_int, ctypes.c_int, _int_p, _int_p, _ulong_p]
        x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                           ctypes.c_long, ctypes.c_long, ctypes.c_int,
                                           ctypes.c_ulong, _ulong_p, _int_p, _ulong_p, _ulong_p,
                                           ctypes.POINTER(ctypes.c_void_p)]
        x11.XFree.argtypes = [ctypes.c_void_p]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        x11.XResizeWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_uint,
                                      ctypes.c_uint]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                ctypes.c_ulong]
        self.x11 = x11
        self.display = x11.XOpenDisplay(display_name.encode())
        if not self.display:
            raise RuntimeError("cannot open the X display " + display_name)
        self.root = x11.XDefaultRootWindow(self.display)

    def disconnected(self):
        # The server is going away; Xlib would end this process at the next call.
        self.display = None

    def _tree(self, window):
        root, parent, count = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_uint()
        kids = _ulong_p()
        if not self.x11.XQueryTree(self.display, window, ctypes.byref(root), ctypes.byref(parent),
                                   ctypes.byref(kids), ctypes.byref(count)):
            return None, []
        return parent.value, [kids[i] for i in range(count.value)]

    def _children(self, window):
        return self._tree(window)[1]

    def window_manager_running(self):
        """Whether a window manager has named itself on the root window."""
        atom = self.x11.XInternAtom(self.display, b"_NET_SUPPORTING_WM_CHECK", 1)
        if not atom:
            return False
        kind, size = ctypes.c_ulong(), ctypes.c_int()
        count, left, value = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
        any_type = 0
        self.x11.XGetWindowProperty(self.display, self.root, atom, 0, 1, 0, any_type,
                                    ctypes.byref(kind), ctypes.byref(size), ctypes.byref(count),
                                    ctypes.byref(left), ctypes.byref(value))
        if value.value:
            self.x11.XFree(value)
        return count.value == 1

    def frame_place(self, window):
        """(x, y, width, height) of the window with what a window manager put
        around it: its ancestor just below the root window."""
        while True:
            parent = self._tree(window)[0]
            if parent is None or parent == self.root:
                return self.place(window)
            window = parent

    def find_window(self, title, under=None):
        for child in self._children(self.root if under is None else under):
            name = ctypes.c_char_p()
            if self.x11.XFetchName(self.display, child, ctypes.byref(name)) and \
                    name.value == title.encode():
                return child
            found = self.find_window(title, child)
            if found:
                return found
        return None

    def place(self, window):
        """(x, y, width, height) of the window's inside on the screen."""
        self.x11.XSync(self.display, 0)
        root = ctypes.c_ulong()
        x, y = ctypes.c_int(), ctypes.c_int()
        w, h, border, depth = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
        self.x11.XGetGeometry(self.display, window, ctypes.byref(root), ctypes.byref(x),
                              ctypes.byref(y), ctypes.byref(w), ctypes.byref(h),
                              ctypes.byref(border), ctypes.byref(depth))
        on_x, on_y, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
        self.x11.XTranslateCoordinates(self.display, window, self.root, 0, 0, ctypes.byref(on_x),
                                       ctypes.byref(on_y), ctypes.byref(child))
        return on_x.value, on_y.value, w.value, h.value

    def resize(self, window, width, height):
        """Asks the X server itself for another size, as a client may."""
        self.x11.XResizeWindow(self.display, window, width, height)
        self.x11.XFlush(self.display)

    def type_key(self, keysym, held_keysym=None):
        """Presses and releases a key, with another held down if given."""
        codes = [self.x11.XKeysymToKeycode(self.display, k)
                 for k in ([held_keysym] if held_keysym else []) + [keysym]]
        for code in codes:
            self.xtst.XTestFakeKeyEvent(self.display, code, 1, 0)
        for code in reversed(codes):
            self.xtst.XTestFakeKeyEvent(self.display, code, 0, 0)
        self.x11.XFlush(self.display)
