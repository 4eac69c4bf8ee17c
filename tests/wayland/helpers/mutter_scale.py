#!/usr/bin/python3
"""Sets the scale of a headless Mutter's one monitor, as GNOME's display settings would: its
current mode kept, the configuration applied for this session only (org.gnome.Mutter.DisplayConfig).
    mutter_scale.py SCALE"""
import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

NAME = "org.gnome.Mutter.DisplayConfig"
PATH = "/org/gnome/Mutter/DisplayConfig"
TEMPORARY = 1


def main():
    scale = float(sys.argv[1])
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    serial, monitors, _, _ = bus.call_sync(NAME, PATH, NAME, "GetCurrentState", None, None, 0, -1,
                                           None).unpack()
    connector = monitors[0][0][0]
    mode = next(mode[0] for mode in monitors[0][1] if mode[6].get("is-current"))
    layout = [(0, 0, scale, 0, True, [(connector, mode, {})])]
    bus.call_sync(NAME, PATH, NAME, "ApplyMonitorsConfig",
                  GLib.Variant("(uua(iiduba(ssa{sv}))a{sv})", (serial, TEMPORARY, layout, {})),
                  None, 0, -1, None)


if __name__ == "__main__":
    main()
