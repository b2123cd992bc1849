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

# The tests' AT-SPI helpers.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "end_to_end", "atspi"))
from atspi_support import application, pump_until  # noqa: E402

LISTEN_SECONDS = 10


def walk(accessible):
    accessible.name, accessible.getRoleName(), accessible.getState()
    if "Component" in pyatspi.listInterfaces(accessible):
        accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    for child in accessible:
        walk(child)


pyatspi.Registry.registerEventListener(
    lambda event: None, "window", "focus", "object:state-changed",
    "object:children-changed")
pump_until(lambda: application() is not None, "no application named keychanges")
walk(application())
sys.stdout.flush()
if os.fork() == 0:
    listened = time.monotonic() + LISTEN_SECONDS
    pump_until(lambda: time.monotonic() > listened, "listening")
    os._exit(0)
