"""Clicks keychanges' push button NAME through its AT-SPI action, as a
screen reader's user does from the keyboard of the screen reader.
Usage: accessibility_click.py NAME"""

import sys

from atspi_support import push_button

button = push_button(sys.argv[1])
if not (button and button.queryAction().doAction(0)):
    sys.exit("no push button %r to click" % sys.argv[1])
