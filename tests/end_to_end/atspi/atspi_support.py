"""What the AT-SPI clients of the tests share: failing, waiting for a state
while GLib's loop delivers the events, naming roles, and finding keychanges
and its push buttons in the tree.

Every wait is bounded only so that a broken program fails the test instead
of hanging it.
"""

import sys
import time

import pyatspi
from gi.repository import GLib

LIMIT_SECONDS = 60


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def pump_until(condition, what, seen=lambda: []):
    """Runs GLib's loop until `condition()` holds; fails saying `what`, and
    the last of the events `seen()` gives, after LIMIT_SECONDS."""
    deadline = time.monotonic() + LIMIT_SECONDS
    context = GLib.MainContext.default()
    while not condition():
        if time.monotonic() > deadline:
            fail("%s; events seen: %r" % (what, seen()[-20:]))
        context.iteration(False) or time.sleep(0.01)


# The roles the tests look for, by their numbers: the names that libatspi
# gives them change between its releases (a push button is "button" from
# 2.52 on).
ROLE_NAMES = {
    pyatspi.ROLE_ALERT: "alert",
    pyatspi.ROLE_FRAME: "frame",
    pyatspi.ROLE_LABEL: "label",
    pyatspi.ROLE_PUSH_BUTTON: "push button",
}


def role_of(accessible):
    """The role of `accessible` as the tests name it."""
    role = accessible.getRole()
    return ROLE_NAMES.get(role, accessible.getRoleName())


def application():
    """The application named keychanges, or None while the registry lists none."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "keychanges":
            return app
    return None


def push_button(name):
    """keychanges' push button NAME, in any of its windows, or None."""
    def find(accessible):
        if role_of(accessible) == "push button" and accessible.name == name:
            return accessible
        return next((b for b in map(find, accessible) if b), None)
    app = application()
    return find(app) if app else None
