"""Clicks keychanges' push button NAME through its AT-SPI action, as a
screen reader's user does from the keyboard of the screen reader.
Usage: accessibility_click.py NAME"""

import sys

import pyatspi


def find(accessible, name):
    if accessible.getRoleName() == "push button" and accessible.name == name:
        return accessible
    for child in accessible:
        found = find(child, name)
        if found:
            return found
    return None


for app in pyatspi.Registry.getDesktop(0):
    if app is not None and app.name == "keychanges":
        button = find(app, sys.argv[1])
        if button and button.queryAction().doAction(0):
            sys.exit(0)
sys.exit("no push button %r to click" % sys.argv[1])
