"""Presses keys by their key codes through XTEST with a keyboard group
locked, as a user who switched to that layout would, so that no tool
chooses the key or the group for the symbol it is asked to type.

Usage: press_in_group.py GROUP KEYCODE...
  GROUP     the group to lock, from 0 (the first layout)
  KEYCODE   pressed in order, then released in the opposite order: 37 31
            is Ctrl and the key that types I on a US layout
"""

import ctypes
import sys

USE_CORE_KEYBOARD = 0x100

x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
for function in (x11.XkbLockGroup, x11.XSync, xtst.XTestFakeKeyEvent, x11.XCloseDisplay):
    function.restype = ctypes.c_int
x11.XkbLockGroup.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_uint]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

display = x11.XOpenDisplay(None)
if not display:
    sys.exit("press_in_group.py: cannot open the X display")
group, keycodes = int(sys.argv[1]), [int(code) for code in sys.argv[2:]]
x11.XkbLockGroup(display, USE_CORE_KEYBOARD, group)
x11.XSync(display, 0)
for code in keycodes:
    xtst.XTestFakeKeyEvent(display, code, 1, 0)
for code in reversed(keycodes):
    xtst.XTestFakeKeyEvent(display, code, 0, 0)
x11.XSync(display, 0)
x11.XCloseDisplay(display)
