"""A screen reader's view of keychanges, through AT-SPI.

Walks the program's tree, follows the events a screen reader follows, and
clicks through the AT-SPI action, as a user of a screen reader does: the
button's click opens the error box, whose OK closes it again; with
test.txt in place the click writes out.txt.

Usage: accessibility_client.py WORKDIR INPUT EXPECTED [--started-after]
  WORKDIR        the program's current folder, without test.txt
  INPUT          copied to WORKDIR/test.txt for the last step, whose
                 out.txt must hold what the file EXPECTED holds
  --started-after  the program was started before this client, which must
                 still hear the active window and the focused button
Every wait is for a state or an event, bounded only so that a broken
program fails the test instead of hanging it.
"""

import os
import shutil
import sys

import pyatspi

from atspi_support import application, fail, pump_until, role_of

work, input_file, expected_file = sys.argv[1:4]
started_after = "--started-after" in sys.argv[4:]
events = []


def step(message):
    print("--- " + message, flush=True)


def on_event(event):
    try:
        name = event.source.name
        role = role_of(event.source)
    except Exception:  # a destroyed window no longer answers
        name, role = None, None
    if event.type.startswith("window:"):
        # A window's event carries its name, for when it is gone.
        name = event.any_data
    events.append((event.type, role, name, event.detail1))


def seen(kind, role, name, detail=None):
    return any(e[0] == kind and role in (None, e[1]) and e[2] == name and
               (detail is None or e[3] == detail) for e in events)


def wait_for_event(kind, role, name, detail=None):
    """Waits for an event of `kind` from `name`, of `role` unless None."""
    pump_until(lambda: seen(kind, role, name, detail),
               "no %s from the %s %r" % (kind, role, name), lambda: events)


def child_named(parent, role, name):
    for child in parent:
        if child is not None and role_of(child) == role and child.name == name:
            return child
    return None


def states(accessible):
    return set(accessible.getState().getStates())


def check_states(accessible, wanted, unwanted=()):
    have = states(accessible)
    for state in wanted:
        if state not in have:
            fail("%r is not %s" % (accessible.name, pyatspi.stateToString(state)))
    for state in unwanted:
        if state in have:
            fail("%r is %s" % (accessible.name, pyatspi.stateToString(state)))


def click(accessible):
    action = accessible.queryAction()
    if action.nActions != 1 or action.getName(0) != "click":
        fail("%r has the actions %r" % (accessible.name,
             [action.getName(i) for i in range(action.nActions)]))
    if not action.doAction(0):
        fail("the click on %r was refused" % accessible.name)


pyatspi.Registry.registerEventListener(
    on_event, "window:create", "window:destroy", "window:activate",
    "window:deactivate", "object:state-changed:focused",
    "object:children-changed")

step("the application and its frame")
found = []
pump_until(lambda: found.append(application()) or found[-1] is not None,
           "no application named keychanges")
app = found[-1]
if (app.toolkitName, app.toolkitVersion) != ("FLTK", os.environ["KEYCHANGES_FLTK_VERSION"]):
    fail("toolkit %r %r" % (app.toolkitName, app.toolkitVersion))
if not started_after:
    wait_for_event("window:create", "frame", "Form1")
wait_for_event("window:activate", "frame", "Form1")
form = child_named(app, "frame", "Form1")
if form is None:
    fail("no frame Form1 among %r" % [c.name for c in app])
check_states(form, [pyatspi.STATE_ACTIVE, pyatspi.STATE_SHOWING])

step("Button1 has the focus, and its place on the screen")
wait_for_event("object:state-changed:focused", "push button", "Button1", 1)
button = child_named(form, "push button", "Button1")
if form.childCount != 1 or button is None:
    fail("the frame holds %r" % [(role_of(c), c.name) for c in form])
check_states(button, [pyatspi.STATE_FOCUSABLE, pyatspi.STATE_FOCUSED])
inside = button.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
if (inside.x, inside.y, inside.width, inside.height) != (224, 160, 75, 25):
    fail("Button1 in its window: %r" % (inside,))
frame = form.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
screen = button.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
if (screen.x - frame.x, screen.y - frame.y) != (224, 160) or frame.width != 870:
    fail("Button1 %r on the screen, in a frame at %r" % (screen, frame))
expected_frame = os.environ.get("EXPECTED_FRAME")
if expected_frame and "%d,%d" % (frame.x, frame.y) != expected_frame:
    fail("the frame stands at %d,%d" % (frame.x, frame.y))

step("without test.txt, Button1's click opens the alert")
del events[:]
click(button)
wait_for_event("window:create", "alert", "keychanges")
wait_for_event("window:activate", "alert", "keychanges")
wait_for_event("window:deactivate", "frame", "Form1")
wait_for_event("object:state-changed:focused", "push button", "OK", 1)
alert = child_named(app, "alert", "keychanges")
labels = [c for c in alert if role_of(c) == "label"]
if len(labels) != 1:
    fail("the alert holds %r" % [(role_of(c), c.name) for c in alert])
text = labels[0].queryText()
if text.getText(0, -1) != "File not found.":
    fail("the alert reads %r" % text.getText(0, -1))
if alert.description:
    fail("the alert's description %r would be read with its text" % alert.description)
if any(role_of(c) not in ("label", "push button") for c in alert):
    fail("the stop sign is not left out: %r" % [role_of(c) for c in alert])
ok = child_named(alert, "push button", "OK")
check_states(ok, [pyatspi.STATE_FOCUSED])
check_states(alert, [pyatspi.STATE_ACTIVE, pyatspi.STATE_MODAL])
check_states(form, [], [pyatspi.STATE_ACTIVE])
check_states(button, [], [pyatspi.STATE_FOCUSED])

step("while the box is open, the program answers, and Button1 does nothing")
click(button)
if form.name != "Form1" or app.childCount != 2:
    fail("the tree while the box is open: %r" % [c.name for c in app])

step("OK's click closes the alert; Form1 is active and Button1 focused again")
del events[:]
click(ok)
wait_for_event("window:destroy", None, "keychanges")
# A client that keeps a copy of the tree learns of the removal by this.
wait_for_event("object:children-changed:remove", "application", "keychanges")
wait_for_event("window:activate", "frame", "Form1")
wait_for_event("object:state-changed:focused", "push button", "Button1", 1)
if app.childCount != 1:
    fail("the application still holds %r" % [c.name for c in app])
if seen("window:create", "alert", "keychanges"):
    fail("a click on Button1 under the box opened another box")
check_states(form, [pyatspi.STATE_ACTIVE])
check_states(button, [pyatspi.STATE_FOCUSED])

step("with test.txt in place, Button1's click writes out.txt")
shutil.copy(input_file, os.path.join(work, "test.txt"))
with open(expected_file, "rb") as f:
    expected = f.read()
click(button)


def out_written():
    try:
        with open(os.path.join(work, "out.txt"), "rb") as f:
            return f.read() == expected
    except OSError:
        return False


pump_until(out_written, "out.txt does not hold the expected values")
if seen("window:create", "alert", "keychanges"):
    fail("the run with test.txt showed a box")
print("accessibility client: done")
