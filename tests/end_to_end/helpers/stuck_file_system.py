"""A file system whose calls never return, or fail, as a network or FUSE
file system does when its server or daemon is stuck or broken.

It holds two files: test.txt, with INPUT_FILE's bytes, and out.txt, empty
at first, which takes what is written to it. In MODE, one call on them
never returns (after saying so by creating HUNG_FILE), or fails:
  hangs-open   opening test.txt
  hangs-read   reading test.txt
  hangs-write  writing out.txt
  fails-read   reading test.txt fails with EIO
  fails-write  writing out.txt fails with ENOSPC
Runs in the foreground until it is killed; MOUNT_POINT must be unmounted
then (fusermount -u -z).
Usage: stuck_file_system.py MOUNT_POINT MODE INPUT_FILE HUNG_FILE
"""

import errno
import stat
import sys
import threading
import time

from fusepy import FUSE, FuseOSError, Operations

mount_point, mode, input_file, hung_file = sys.argv[1:5]
with open(input_file, "rb") as given:
    INPUT = given.read()


def never_return():
    open(hung_file, "w").close()
    threading.Event().wait()


class StuckFileSystem(Operations):
    def __init__(self):
        self.output = b""
        self.started = time.time()

    def getattr(self, path, fh=None):
        common = {"st_uid": 0, "st_gid": 0, "st_atime": self.started,
                  "st_mtime": self.started, "st_ctime": self.started}
        if path == "/":
            return dict(common, st_mode=stat.S_IFDIR | 0o777, st_nlink=2)
        if path == "/test.txt":
            return dict(common, st_mode=stat.S_IFREG | 0o666, st_nlink=1, st_size=len(INPUT))
        if path == "/out.txt":
            return dict(common, st_mode=stat.S_IFREG | 0o666, st_nlink=1,
                        st_size=len(self.output))
        raise FuseOSError(errno.ENOENT)

    def readdir(self, path, fh):
        return [".", "..", "test.txt", "out.txt"]

    def open(self, path, flags):
        if path == "/test.txt" and mode == "hangs-open":
            never_return()
        return 0

    def read(self, path, size, offset, fh):
        if path == "/test.txt" and mode == "hangs-read":
            never_return()
        if path == "/test.txt" and mode == "fails-read":
            raise FuseOSError(errno.EIO)
        return (INPUT if path == "/test.txt" else self.output)[offset:offset + size]

    def truncate(self, path, length, fh=None):
        if path == "/out.txt":
            self.output = self.output[:length]

    def write(self, path, data, offset, fh):
        if mode == "hangs-write":
            never_return()
        if mode == "fails-write":
            raise FuseOSError(errno.ENOSPC)
        self.output = self.output[:offset] + data
        return len(data)


FUSE(StuckFileSystem(), mount_point, foreground=True)
