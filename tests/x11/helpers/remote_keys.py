#!/usr/bin/python3
"""Types into a headless Mutter through its RemoteDesktop interface, as a remote user would: one
session held for the whole run, and on each SIGUSR1 one press and release of the key "a", or of
the key with the X keysym given in hexadecimal. Prints "ready" once the session has started.
    remote_keys.py [KEYSYM]"""
import signal
import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

NAME = "org.gnome.Mutter.RemoteDesktop"
KEYSYM_A = 0x61


def main():
    keysym = int(sys.argv[1], 16) if len(sys.argv) > 1 else KEYSYM_A
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    path = bus.call_sync(NAME, "/org/gnome/Mutter/RemoteDesktop", NAME, "CreateSession", None,
                         GLib.VariantType("(o)"), 0, -1, None).unpack()[0]

    def session_call(method, parameters=None):
        bus.call_sync(NAME, path, NAME + ".Session", method, parameters, None, 0, -1, None)

    session_call("Start")

    def type_key():
        for pressed in (True, False):
            session_call("NotifyKeyboardKeysym", GLib.Variant("(ub)", (keysym, pressed)))
        return GLib.SOURCE_CONTINUE

    loop = GLib.MainLoop()

    def quit_loop():
        loop.quit()
        return GLib.SOURCE_REMOVE

    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGUSR1, type_key)
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, quit_loop)
    print("ready", flush=True)
    loop.run()


if __name__ == "__main__":
    main()
