#!/usr/bin/python3
"""Writes a screenshot of one monitor of a headless Mutter, at its pixel size, as a PNG on standard
output: a screen cast of that monitor (org.gnome.Mutter.ScreenCast), its first frame read from the
PipeWire stream Mutter announces, by GStreamer's PipeWire source. Needs the session's PipeWire
daemon and its session manager, which links the stream to the reader.
    mutter_screenshot.py CONNECTOR > shot.png
"""
import subprocess
import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

NAME = "org.gnome.Mutter.ScreenCast"
CURSOR_HIDDEN = 0
SECONDS_FOR_THE_STREAM = 10


def call(bus, path, interface, method, parameters=None, reply=None):
    return bus.call_sync(NAME, path, interface, method, parameters,
                         reply and GLib.VariantType(reply), 0, -1, None)


def announced_node(bus, session, stream):
    """Starts the session; the PipeWire node of its stream, or None if none is announced in time."""
    loop = GLib.MainLoop()
    nodes = []

    def stream_added(_bus, _sender, _path, _interface, _signal, parameters):
        nodes.append(parameters.unpack()[0])
        loop.quit()

    bus.signal_subscribe(NAME, NAME + ".Stream", "PipeWireStreamAdded", stream, None, 0,
                         stream_added)
    call(bus, session, NAME + ".Session", "Start")
    GLib.timeout_add_seconds(SECONDS_FOR_THE_STREAM, loop.quit)
    loop.run()
    return nodes[0] if nodes else None


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    session = call(bus, "/org/gnome/Mutter/ScreenCast", NAME, "CreateSession",
                   GLib.Variant("(a{sv})", ({},)), "(o)").unpack()[0]
    stream = call(bus, session, NAME + ".Session", "RecordMonitor",
                  GLib.Variant("(sa{sv})", (sys.argv[1], {"cursor-mode": GLib.Variant(
                      "u", CURSOR_HIDDEN)})), "(o)").unpack()[0]
    node = announced_node(bus, session, stream)
    if node is None:
        sys.exit("mutter_screenshot: no PipeWire stream for %s" % sys.argv[1])
    try:
        grab = subprocess.run(["gst-launch-1.0", "-q", "pipewiresrc", "path=%d" % node,
                               "num-buffers=1", "!", "videoconvert", "!", "pngenc", "!", "fdsink",
                               "fd=1"], timeout=SECONDS_FOR_THE_STREAM, check=False)
    finally:
        call(bus, session, NAME + ".Session", "Stop")
    sys.exit(grab.returncode)


if __name__ == "__main__":
    main()
