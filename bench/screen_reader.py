"""A stand-in for a screen reader, for the start-up benchmarks: it listens
to the events a screen reader follows, walks keychanges' tree once, and
then goes on listening in the background for LISTEN_SECONDS (10), so that
the program is measured with a reader attached.
Usage: screen_reader.py
"""

import os
import sys
import time

import pyatspi
from gi.repository import GLib

LISTEN_SECONDS = 10


def walk(accessible):
    accessible.name, accessible.getRoleName(), accessible.getState()
    if "Component" in pyatspi.listInterfaces(accessible):
        accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    for child in accessible:
        walk(child)


def pump(seconds, done=lambda: False):
    context, deadline = GLib.MainContext.default(), time.monotonic() + seconds
    while time.monotonic() < deadline and not done():
        context.iteration(False) or time.sleep(0.01)


pyatspi.Registry.registerEventListener(
    lambda event: None, "window", "focus", "object:state-changed",
    "object:children-changed")
found = []
pump(30, lambda: any(app is not None and app.name == "keychanges"
                     for app in pyatspi.Registry.getDesktop(0)))
for app in pyatspi.Registry.getDesktop(0):
    if app is not None and app.name == "keychanges":
        walk(app)
        break
else:
    sys.exit("screen_reader.py: no application named keychanges")
sys.stdout.flush()
if os.fork() == 0:
    pump(LISTEN_SECONDS)
    os._exit(0)
