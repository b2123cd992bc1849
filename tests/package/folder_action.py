"""Runs a file manager's folder action on a folder as that file manager
runs it, once the action file has loaded and shown the keys its file
manager needs (no validator exists for these formats).

Usage: folder_action.py file-manager|nemo|dolphin ACTION_FILE FOLDER

- file-manager (the file-manager actions of PCManFM, PCManFM-Qt and Caja)
  and nemo: the path is quoted for a shell in place of %f or %F, and the
  line split as a shell would.
- dolphin: the Exec line of a service menu is read as in an application's
  desktop entry; GIO's launcher reads it by the same rules.
"""

import sys

from gi.repository import Gio, GLib

FORMATS = {
    "file-manager": ("X-Action-Profile folder", "%f",
                     {"Desktop Entry": ["Type", "Name", "Profiles"],
                      "X-Action-Profile folder": ["MimeTypes", "Exec"]}),
    "nemo": ("Nemo Action", "%F",
             {"Nemo Action": ["Name", "Exec", "Selection", "Extensions"]}),
    "dolphin": ("Desktop Action openWithKeychanges", "%f",
                {"Desktop Entry": ["Type", "MimeType", "Actions"],
                 "Desktop Action openWithKeychanges": ["Name", "Exec"]}),
}


def load(path, required):
    keys = GLib.KeyFile()
    keys.load_from_file(path, GLib.KeyFileFlags.NONE)
    for group, names in required.items():
        for name in names:
            keys.get_string(group, name)  # raises when missing
    return keys


def main():
    kind, path, folder = sys.argv[1:]
    group, token, required = FORMATS[kind]
    keys = load(path, required)
    command = keys.get_string(group, "Exec")
    if kind == "dolphin":
        entry = GLib.KeyFile()
        for name, value in (("Type", "Application"), ("Name", "action"), ("Exec", command)):
            entry.set_string("Desktop Entry", name, value)
        Gio.DesktopAppInfo.new_from_keyfile(entry).launch([Gio.File.new_for_path(folder)], None)
        return
    if command.count(token) != 1:
        sys.exit(f"{path}: Exec names the folder {command.count(token)} times")
    _, argv = GLib.shell_parse_argv(command.replace(token, GLib.shell_quote(folder)))
    GLib.spawn_async(argv, flags=GLib.SpawnFlags.SEARCH_PATH)


if __name__ == "__main__":
    main()
