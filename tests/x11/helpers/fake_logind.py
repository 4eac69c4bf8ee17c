#!/usr/bin/python3
"""A stand-in for logind on the system bus: GetSession("auto") names one session whose
LockedHint starts true (with --unlocked, false); SIGUSR2 unlocks it. The session's Lock prints
"Lock" and sends the Lock signal to the session's locker; SIGUSR1 then locks it, as the desktop's
locker would report. Prints "ready" once it owns
the name."""
import signal
import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

SESSION = "/org/freedesktop/login1/session/_31"
INTERFACES = """
<node>
  <interface name='org.freedesktop.login1.Manager'>
    <method name='GetSession'>
      <arg type='s' direction='in'/><arg type='o' direction='out'/>
    </method>
    <method name='GetSessionByPID'>
      <arg type='u' direction='in'/><arg type='o' direction='out'/>
    </method>
  </interface>
  <interface name='org.freedesktop.login1.Session'>
    <method name='Lock'/>
    <signal name='Lock'/>
    <property name='LockedHint' type='b' access='read'/>
  </interface>
</node>
"""
state = {"locked": "--unlocked" not in sys.argv}


def on_call(connection, sender, path, interface, method, parameters, invocation):
    if method == "GetSessionByPID" or parameters.unpack()[0] == "auto":
        invocation.return_value(GLib.Variant("(o)", (SESSION,)))
    else:
        invocation.return_dbus_error("org.freedesktop.login1.NoSuchSession", "no such session")


def on_session_call(connection, sender, path, interface, method, parameters, invocation):
    """Lock: as logind does, tells the session's locker through the Lock signal."""
    print(method, flush=True)
    connection.emit_signal(None, SESSION, "org.freedesktop.login1.Session", "Lock", None)
    invocation.return_value(None)


def on_get_property(connection, sender, path, interface, name):
    return GLib.Variant("b", state["locked"])


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SYSTEM, None)
    node = Gio.DBusNodeInfo.new_for_xml(INTERFACES)
    bus.register_object("/org/freedesktop/login1", node.interfaces[0], on_call, None, None)
    bus.register_object(SESSION, node.interfaces[1], on_session_call, on_get_property, None)
    reply = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                          "RequestName", GLib.Variant("(su)", ("org.freedesktop.login1", 4)),
                          None, 0, -1, None)
    if reply.unpack()[0] != 1:
        sys.exit("could not own org.freedesktop.login1")
    loop = GLib.MainLoop()

    def unlock():
        state["locked"] = False
        return GLib.SOURCE_CONTINUE

    def lock():
        state["locked"] = True
        return GLib.SOURCE_CONTINUE

    def quit_loop():
        loop.quit()
        return GLib.SOURCE_REMOVE

    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGUSR2, unlock)
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGUSR1, lock)
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, quit_loop)
    print("ready", flush=True)
    loop.run()


if __name__ == "__main__":
    main()
