#!/usr/bin/python3
"""A stand-in for GNOME's session services on the session bus: Mutter's idle time
(org.gnome.Mutter.IdleMonitor), the session manager's inhibitors (org.gnome.SessionManager)
and the desktop's own org.freedesktop.ScreenSaver. SIGUSR1 is user activity (the idle time
starts again from 0); SIGUSR2 lifts the idle inhibitor it starts with. Prints "ready" once it
owns every name."""
import signal
import sys
import time

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

INTERFACES = """
<node>
  <interface name='org.gnome.Mutter.IdleMonitor'>
    <method name='GetIdletime'><arg type='t' direction='out'/></method>
  </interface>
  <interface name='org.gnome.SessionManager'>
    <method name='IsInhibited'>
      <arg type='u' direction='in'/><arg type='b' direction='out'/>
    </method>
  </interface>
  <interface name='org.freedesktop.ScreenSaver'>
    <method name='Inhibit'>
      <arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='u' direction='out'/>
    </method>
  </interface>
</node>
"""
state = {"active_at": time.monotonic(), "inhibited": True}


def on_call(connection, sender, path, interface, method, parameters, invocation):
    if method == "GetIdletime":
        idle_ms = int((time.monotonic() - state["active_at"]) * 1000)
        invocation.return_value(GLib.Variant("(t)", (idle_ms,)))
    elif method == "IsInhibited":
        flags = parameters.unpack()[0]
        invocation.return_value(GLib.Variant("(b)", (bool(flags & 8) and state["inhibited"],)))
    else:
        invocation.return_value(GLib.Variant("(u)", (1,)))


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    node = Gio.DBusNodeInfo.new_for_xml(INTERFACES)
    objects = {
        "/org/gnome/Mutter/IdleMonitor/Core": node.interfaces[0],
        "/org/gnome/SessionManager": node.interfaces[1],
        "/org/freedesktop/ScreenSaver": node.interfaces[2],
    }
    for path, interface in objects.items():
        bus.register_object(path, interface, on_call, None, None)
    names = ["org.gnome.Mutter.IdleMonitor", "org.gnome.SessionManager",
             "org.freedesktop.ScreenSaver"]
    for name in names:
        reply = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                              "org.freedesktop.DBus", "RequestName",
                              GLib.Variant("(su)", (name, 4)), None, 0, -1, None)
        if reply.unpack()[0] != 1:
            sys.exit("could not own " + name)

    def active():
        state["active_at"] = time.monotonic()
        return GLib.SOURCE_CONTINUE

    def lift():
        state["inhibited"] = False
        return GLib.SOURCE_CONTINUE

    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGUSR1, active)
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGUSR2, lift)
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, loop_quit)
    print("ready", flush=True)
    loop.run()


def loop_quit():
    loop.quit()
    return GLib.SOURCE_REMOVE


loop = GLib.MainLoop()
if __name__ == "__main__":
    main()
