"""A client of the accessibility bus that floods keychanges, over bare D-Bus.

First 300 EventListenerRegistered signals of the registry's interface with
names of 100 kB, sent by this client, not the registry, to the program
alone; then 300 listeners with names of 100 kB registered with the
registry, which tells every application of each: the program's resident
size must stay within 2 MiB of what it was after each. Then 2,000
malformed property requests (the application's Id set to a string, an
array or nothing, or with arguments of the wrong types): each must be
answered with an error, and the program must go on answering.

Usage: accessibility_flood.py BUS_ADDRESS PID
  BUS_ADDRESS  the accessibility bus
  PID          keychanges' process
"""

import sys

from gi.repository import Gio, GLib

from atspi_support import LIMIT_SECONDS, fail

ROOT = "/org/a11y/atspi/accessible/root"
CALL_MS = LIMIT_SECONDS * 1000
SIGNALS, NAME_BYTES, MOST_GROWTH_KIB = 300, 100_000, 2048
MALFORMED_ROUNDS = 400

address, pid = sys.argv[1], int(sys.argv[2])
bus = Gio.DBusConnection.new_for_address_sync(
    address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
    Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)


def call(name, path, interface, method, arguments):
    return bus.call_sync(name, path, interface, method, arguments, None,
                         Gio.DBusCallFlags.NONE, CALL_MS, None)


def connection_of(process):
    """The program's unique name on the bus, found by its process."""
    names = call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                 "ListNames", None).unpack()[0]
    for name in names:
        if not name.startswith(":"):
            continue
        try:
            owner = call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                         "org.freedesktop.DBus", "GetConnectionUnixProcessID",
                         GLib.Variant("(s)", (name,))).unpack()[0]
        except GLib.Error:
            continue  # a client that has gone
        if owner == process:
            return name
    fail("keychanges is not on the accessibility bus")


def resident_kib():
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    fail("keychanges has gone")


def answers(name):
    """True once the program has handled all that was sent before: its
    messages from one client are handled in order."""
    call(name, ROOT, "org.freedesktop.DBus.Properties", "Get",
         GLib.Variant("(ss)", ("org.a11y.atspi.Accessible", "Name")))
    return True


def register_with_the_registry(event):
    """Registers a listener of EVENT, as the registry of the release takes it."""
    for arguments in (GLib.Variant("(sass)", (event, [], "")), GLib.Variant("(s)", (event,))):
        try:
            call("org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
                 "org.a11y.atspi.Registry", "RegisterEvent", arguments)
            return
        except GLib.Error as error:
            refused = error
    fail("the registry refused a listener: %s" % refused)


def send_to_the_program(i, padding):
    signal = Gio.DBusMessage.new_signal("/org/a11y/atspi/registry", "org.a11y.atspi.Registry",
                                        "EventListenerRegistered")
    signal.set_destination(program)
    signal.set_body(GLib.Variant("(ssas)", (":1.%d%s" % (i, padding),
                                            "object:state-changed:%d%s" % (i, padding), [])))
    bus.send_message(signal, Gio.DBusSendMessageFlags.NONE)


def expect_no_growth(what, send):
    answers(program)
    before = resident_kib()
    padding = "x" * NAME_BYTES
    for i in range(SIGNALS):
        send(i, padding)
    answers(program)
    growth = resident_kib() - before
    print("resident size after %d %s of %d kB: %+d KiB" % (SIGNALS, what, NAME_BYTES // 1000, growth))
    if growth > MOST_GROWTH_KIB:
        fail("%s: the program grew by %d KiB" % (what, growth))


program = connection_of(pid)
expect_no_growth("signals from another client", send_to_the_program)
expect_no_growth("listeners registered with the registry",
                 lambda i, padding: register_with_the_registry("object:%d%s" % (i, padding)))

MALFORMED = [
    ("Set", GLib.Variant("(ssv)", ("org.a11y.atspi.Application", "Id", GLib.Variant("s", "x")))),
    ("Set", GLib.Variant("(ssv)", ("org.a11y.atspi.Application", "Id",
                                   GLib.Variant("as", ["x"])))),
    ("Set", GLib.Variant("(ss)", ("org.a11y.atspi.Application", "Id"))),
    ("Set", GLib.Variant("(ssi)", ("org.a11y.atspi.Application", "Id", 1))),
    ("Get", GLib.Variant("(si)", ("org.a11y.atspi.Application", 1))),
]
for _ in range(MALFORMED_ROUNDS):
    for method, arguments in MALFORMED:
        try:
            call(program, ROOT, "org.freedesktop.DBus.Properties", method, arguments)
        except GLib.Error:
            continue
        fail("%s%s was not refused" % (method, arguments))
answers(program)
print("%d malformed requests refused" % (MALFORMED_ROUNDS * len(MALFORMED)))
