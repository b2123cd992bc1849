"""A reader of the FIFO out.txt, as another program would be.

Opens the FIFO without waiting for a writer, shrinks its pipe to one page
(less than a run writes) and says so by creating READY_FILE; then, by MODE:
  reads   reads until the writer closes, and writes what it read to
          SAVE_FILE, which comes whole
  leaves  reads 16 of the writer's first bytes and closes its end, so that
          the writer has no room until it is gone
  stalls  reads nothing and holds its end open until it is killed
  slowly:BYTES:SECONDS:ROUNDS
          reads BYTES every SECONDS, ROUNDS times, once the writer's first
          bytes are there, then as reads does
Usage: fifo_reader.py FIFO READY_FILE MODE [SAVE_FILE]
"""

import fcntl
import os
import select
import sys
import time

fifo, ready_file, mode = sys.argv[1:4]
reader = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
fcntl.fcntl(reader, fcntl.F_SETPIPE_SZ, 4096)
open(ready_file, "w").close()

if mode == "stalls":
    while True:
        time.sleep(3600)

poller = select.poll()
poller.register(reader, select.POLLIN)
got = b""
if mode.startswith("slowly:"):
    size, seconds, rounds = (float(field) for field in mode.split(":")[1:])
    poller.poll()
    for _ in range(int(rounds)):
        time.sleep(seconds)
        got += os.read(reader, int(size))
    mode = "reads"
while True:
    poller.poll()
    try:
        chunk = os.read(reader, 16 if mode == "leaves" else 65536)
    except BlockingIOError:
        continue
    # Linux reports a hang-up only once a writer has come and gone.
    if not chunk:
        break
    got += chunk
    if mode == "leaves":
        break
os.close(reader)
if mode == "reads":
    # Whole or not at all: SAVE_FILE's coming is what the test waits for.
    with open(sys.argv[4] + ".part", "wb") as saved:
        saved.write(got)
    os.rename(sys.argv[4] + ".part", sys.argv[4])
