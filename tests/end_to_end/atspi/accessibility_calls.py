"""Hostile and many calls to keychanges' accessible objects, over bare D-Bus.

Every method of every interface that each object of the tree offers, as
its introspection data lists them, is called with each row of a table of
hostile arguments: the least and the greatest numbers of each type, minus
one, ranges that run backwards, empty and long strings. Each call must be
answered, with a reply or an error, and the program must go on answering.
This is done with the main window alone, then again with the error box
open, whose label is also asked for its text a thousand times at once,
while the box runs its own loop; then the box must still close, and open
and close again. The bridge's own interfaces are called too: each
object is told, through Socket.Embedded, that it is embedded at an empty,
a malformed or a false address (another client's, which never answers),
and every method of Component, Accessible and Action is called after it.

Usage: accessibility_calls.py BUS_ADDRESS
  BUS_ADDRESS  the accessibility bus; keychanges runs in a folder without
               test.txt, so that a click on Button1 opens the box.
Every wait is for a state or an answer, bounded only so that a broken
program fails the test instead of hanging it.
"""

import sys
import time
import xml.etree.ElementTree as ElementTree

from gi.repository import Gio, GLib

from atspi_support import LIMIT_SECONDS, fail

CALL_MS = LIMIT_SECONDS * 1000
INT_MIN, INT_MAX = -2**31, 2**31 - 1
LONG_TEXT = "\u00e9" * 65536

# One row a profile: what each argument of a type is given in that call.
# Numbers of a signed type take the row's number; unsigned ones the same
# read as unsigned; "backwards" gives a call's numbers in falling order,
# so that a range ends before it starts.
HOSTILE_ROWS = [
    {"name": "least", "int": INT_MIN, "uint": 0, "text": ""},
    {"name": "minus one", "int": -1, "uint": 2**32 - 1, "text": "\n"},
    {"name": "zero", "int": 0, "uint": 0, "text": "x"},
    {"name": "one past", "int": 1, "uint": 3, "text": "not:an:event"},
    {"name": "greatest", "int": INT_MAX, "uint": 2**32 - 1, "text": LONG_TEXT},
    {"name": "backwards", "int": None, "uint": 2**31, "text": "org.a11y.atspi.Text"},
]
# Calls left out: the click itself, whose index 0 is not hostile.
NOT_CALLED = {("org.a11y.atspi.Action", "DoAction", "zero")}

bus = Gio.DBusConnection.new_for_address_sync(
    sys.argv[1], Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
    Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)


def call(name, path, interface, method, arguments=None, reply=None):
    return bus.call_sync(name, path, interface, method, arguments,
                         GLib.VariantType(reply) if reply else None,
                         Gio.DBusCallFlags.NONE, CALL_MS, None)


def children(name, path):
    answer = call(name, path, "org.a11y.atspi.Accessible", "GetChildren", None, "(a(so))")
    return answer.unpack()[0]


def property_of(name, path, interface, prop):
    return call(name, path, "org.freedesktop.DBus.Properties", "Get",
                GLib.Variant("(ss)", (interface, prop)), "(v)").unpack()[0]


def wait_until(condition, what):
    deadline = time.monotonic() + LIMIT_SECONDS
    while not condition():
        if time.monotonic() > deadline:
            fail(what)
        time.sleep(0.02)


def application():
    for name, path in children("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root"):
        try:
            if property_of(name, path, "org.a11y.atspi.Accessible", "Name") == "keychanges":
                return name
        except GLib.Error:
            pass  # an application that has gone
    return None


def tree(name, path="/org/a11y/atspi/accessible/root"):
    """Every object under and with PATH, as (path, role name, name)."""
    found = [path]
    for child_name, child_path in children(name, path):
        found += tree(child_name, child_path)
    return found


# The roles looked for, by their numbers in AT-SPI: their names change
# between releases of the libraries (a push button is "button" from
# at-spi2-core 2.52 on).
ROLE_NAMES = {2: "alert", 23: "frame", 29: "label", 43: "push button"}


def described(name, path):
    role = call(name, path, "org.a11y.atspi.Accessible", "GetRole", None, "(u)").unpack()[0]
    label = property_of(name, path, "org.a11y.atspi.Accessible", "Name")
    return ROLE_NAMES.get(role, role), label


def find(name, role, label):
    for path in tree(name):
        if described(name, path) == (role, label):
            return path
    return None


def methods(name, path):
    """(interface, method, input signature) of every method PATH offers."""
    xml = call(name, path, "org.freedesktop.DBus.Introspectable", "Introspect",
               None, "(s)").unpack()[0]
    for interface in ElementTree.fromstring(xml).iter("interface"):
        for method in interface.iter("method"):
            signature = "".join(arg.get("type") for arg in method.iter("arg")
                                if arg.get("direction", "in") == "in")
            yield interface.get("name"), method.get("name"), signature


def value(code, row, position):
    if code in "inx":
        number = row["int"]
        if number is None:  # backwards: greatest first, then falling
            number = INT_MAX - position * 1000
        if code == "n":
            return max(-2**15, min(2**15 - 1, number))
        return number
    if code in "uqyt":
        limit = {"u": 2**32 - 1, "q": 2**16 - 1, "y": 255, "t": 2**64 - 1}[code]
        return min(row["uint"], limit)
    if code == "b":
        return row["int"] == INT_MAX
    if code in "so":
        return row["text"] if code == "s" else "/" + "x" * (position + 1)
    if code == "d":
        return float(row["int"] or 0)
    if code == "v":
        return GLib.Variant("s", row["text"])
    if code.startswith("("):
        return tuple(value(inner, row, i) for i, inner in enumerate(split(code[1:-1])))
    if code.startswith("a{"):
        return {}
    if code.startswith("a"):
        return [] if code != "as" else [row["text"]]
    fail("no hostile value for the type " + code)


def split(signature):
    """The complete types of a signature: 'iuas' -> ['i', 'u', 'as']."""
    types, i = [], 0
    while i < len(signature):
        j = i
        while signature[j] == "a":
            j += 1
        if signature[j] in "({":
            depth, j = 1, j + 1
            while depth:
                depth += {"(": 1, "{": 1, ")": -1, "}": -1}.get(signature[j], 0)
                j += 1
        else:
            j += 1
        types.append(signature[i:j])
        i = j
    return types


def hostile_calls(name, paths):
    count = 0
    for path in paths:
        for interface, method, signature in methods(name, path):
            for row in HOSTILE_ROWS:
                if (interface, method, row["name"]) in NOT_CALLED:
                    continue
                types = split(signature)
                arguments = GLib.Variant("(" + signature + ")", tuple(
                    value(code, row, i) for i, code in enumerate(types))) if types else None
                try:
                    call(name, path, interface, method, arguments)
                except GLib.Error as error:
                    if not Gio.DBusError.is_remote_error(error) or \
                            "NoReply" in error.message or "ServiceUnknown" in error.message:
                        fail("%s %s.%s (%s): no answer: %s" % (path, interface, method,
                                                                row["name"], error.message))
                count += 1
            # The program still answers after each method's rows.
            described(name, path)
    return count


# What Socket.Embedded may be told: where an object is embedded in another
# application's tree, as "PATH" of the caller's own bus name.
EMBEDDED_ADDRESSES = ["", "false", "/org/a11y/atspi/accessible/root", "x" * 300]
AFTER_EMBEDDING = ("org.a11y.atspi.Component", "org.a11y.atspi.Accessible",
                   "org.a11y.atspi.Action")


def embedded_then_called(name, paths):
    """Socket.Embedded on every object with each address, then every method
    of AFTER_EMBEDDING on every object; returns the number of calls."""
    count = 0

    def answered(path, interface, method, arguments):
        try:
            call(name, path, interface, method, arguments)
        except GLib.Error as error:
            if not Gio.DBusError.is_remote_error(error) or \
                    "NoReply" in error.message or "ServiceUnknown" in error.message:
                fail("%s %s.%s after Socket.Embedded: no answer: %s" % (
                    path, interface, method, error.message))

    zero = next(row for row in HOSTILE_ROWS if row["name"] == "zero")
    for address in EMBEDDED_ADDRESSES:
        for path in paths:
            answered(path, "org.a11y.atspi.Socket", "Embedded", GLib.Variant("(s)", (address,)))
            count += 1
        for path in paths:
            for interface, method, signature in methods(name, path):
                if interface not in AFTER_EMBEDDING or \
                        (interface, method, "zero") in NOT_CALLED:
                    continue
                types = split(signature)
                arguments = GLib.Variant("(" + signature + ")", tuple(
                    value(code, zero, i) for i, code in enumerate(types))) if types else None
                answered(path, interface, method, arguments)
                count += 1
        described(name, paths[0])
    return count


def many_text_calls(name, label, wanted, count):
    answers = []

    def answered(connection, result):
        try:
            answers.append(connection.call_finish(result).unpack()[0])
        except GLib.Error as error:
            answers.append("error: " + error.message)

    for _ in range(count):
        bus.call(name, label, "org.a11y.atspi.Text", "GetText", GLib.Variant("(ii)", (0, -1)),
                 GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, CALL_MS, None, answered)
    context = GLib.MainContext.default()
    deadline = time.monotonic() + LIMIT_SECONDS
    while len(answers) < count:
        if time.monotonic() > deadline:
            fail("%d of %d calls answered" % (len(answers), count))
        context.iteration(True)
    wrong = [a for a in answers if a != wanted]
    if wrong:
        fail("%d of %d answers wrong, such as %r" % (len(wrong), count, wrong[0]))


# ATK's granularities: character, word, sentence, line and paragraph; any
# other is refused with an error.
GRANULARITIES = {"character": 0, "word": 1, "sentence": 2, "line": 3, "paragraph": 4}


def granularities_answered(name, label):
    for what, granularity in GRANULARITIES.items():
        try:
            text = call(name, label, "org.a11y.atspi.Text", "GetStringAtOffset",
                        GLib.Variant("(iu)", (0, granularity)), "(sii)").unpack()[0]
        except GLib.Error as error:
            fail("the label's %s at offset 0: %s" % (what, error.message))
        if not text:
            fail("the label's %s at offset 0 is empty" % what)
    for granularity in (5, 2**32 - 1):
        try:
            call(name, label, "org.a11y.atspi.Text", "GetStringAtOffset",
                 GLib.Variant("(iu)", (0, granularity)), "(sii)")
            fail("granularity %d was answered, not refused" % granularity)
        except GLib.Error as error:
            if "InvalidArgs" not in error.message:
                fail("granularity %d: %s" % (granularity, error.message))


def click(name, path):
    if not call(name, path, "org.a11y.atspi.Action", "DoAction", GLib.Variant("(i)", (0,)),
                "(b)").unpack()[0]:
        fail("the click on %s was refused" % path)


def box_open(name):
    return find(name, "alert", "keychanges") is not None


def open_box(name):
    click(name, find(name, "push button", "Button1"))
    wait_until(lambda: find(name, "push button", "OK") is not None, "no box after the click")


def close_box(name):
    click(name, find(name, "push button", "OK"))
    wait_until(lambda: not box_open(name), "the box stays after OK's click")


wait_until(lambda: application() is not None, "no application named keychanges")
app = application()

print("--- outside the box", flush=True)
calls = hostile_calls(app, tree(app))
if box_open(app):
    fail("the hostile calls opened the box")
print("%d hostile calls answered" % calls)

print("--- after Socket.Embedded", flush=True)
calls = embedded_then_called(app, tree(app))
print("%d calls answered after Socket.Embedded" % calls)

print("--- inside the box", flush=True)
open_box(app)
calls = hostile_calls(app, tree(app))
print("%d hostile calls answered" % calls)
label = find(app, "label", "File not found.")
if label is None:
    fail("the box holds no label 'File not found.'")
granularities_answered(app, label)
print("every granularity answered, and no other")
many_text_calls(app, label, "File not found.", 1000)
print("1000 calls for the label's text answered")
close_box(app)

print("--- the box opens and closes again", flush=True)
open_box(app)
close_box(app)
print("accessibility calls: done")
