"""A listener that comes to keychanges late, through AT-SPI.

Usage: accessibility_listener.py hold
         Listens for changes of the tree's children alone, and makes sure
         the program's bridge follows them: it clicks Button1 (with no
         test.txt, the box opens) and OK, hearing each window come and go.
         Then it says "--- holding" and listens until it is stopped.
       accessibility_listener.py focus NAME
         Listens for focus changes alone, and waits to hear that the push
         button NAME has the focus, which it has had since before.
Every wait is for an event, bounded only so that a broken program fails
the test instead of hanging it.
"""

import sys

import pyatspi

from atspi_support import pump_until, push_button, role_of

heard = []


def on_event(event):
    try:
        heard.append((event.type, role_of(event.source), event.source.name,
                      event.detail1))
    except Exception:  # a destroyed window no longer answers
        pass


def click_and_hear(name, change):
    pump_until(lambda: push_button(name) is not None, "no push button " + name, lambda: heard)
    push_button(name).queryAction().doAction(0)
    pump_until(lambda: any(h[0] == "object:children-changed:" + change for h in heard),
               "no children-changed:%s after the click on %s" % (change, name), lambda: heard)


if sys.argv[1] == "hold":
    pyatspi.Registry.registerEventListener(on_event, "object:children-changed")
    click_and_hear("Button1", "add")
    click_and_hear("OK", "remove")
    print("--- holding", flush=True)
    pump_until(lambda: False, "stopped", lambda: heard)
else:
    name = sys.argv[2]
    pyatspi.Registry.registerEventListener(on_event, "object:state-changed:focused")
    pump_until(lambda: ("object:state-changed:focused", "push button", name, 1) in heard,
               "never heard that %s has the focus" % name, lambda: heard)
    print("--- heard that %s has the focus" % name)
