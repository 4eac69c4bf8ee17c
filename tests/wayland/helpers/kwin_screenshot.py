#!/usr/bin/env python3
"""Writes a screenshot of one KWin output, at its pixel size, as a PPM on standard output, taken
through KWin's ScreenShot2 D-Bus interface: the image comes raw through a pipe, its size, stride and
format in the reply.
    kwin_screenshot.py OUTPUT_NAME > shot.ppm
"""
import os
import sys

from gi.repository import Gio, GLib

# QImage formats KWin sends: 32-bit pixels, 0xAARRGGBB or 0xffRRGGBB in native (little) order.
THIRTY_TWO_BIT_FORMATS = {4, 5, 6}


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    read_end, write_end = os.pipe()
    fds = Gio.UnixFDList.new()
    handle = fds.append(write_end)
    os.close(write_end)
    options = {"native-resolution": GLib.Variant("b", True)}
    reply, _ = bus.call_with_unix_fd_list_sync(
        "org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2", "CaptureScreen",
        GLib.Variant("(sa{sv}h)", (sys.argv[1], options, handle)), GLib.VariantType("(a{sv})"),
        Gio.DBusCallFlags.NONE, 10000, fds, None)
    # The reply holds the only other copy of the write end: the pipe ends once KWin has written.
    del fds
    results = reply.unpack()[0]
    width, height, stride = results["width"], results["height"], results["stride"]
    if results["format"] not in THIRTY_TWO_BIT_FORMATS:
        sys.exit("kwin_screenshot: image format %d" % results["format"])
    data = bytearray()
    with os.fdopen(read_end, "rb") as pipe:
        while len(data) < stride * height:
            chunk = pipe.read(stride * height - len(data))
            if not chunk:
                break
            data.extend(chunk)
    if len(data) < stride * height:
        sys.exit("kwin_screenshot: %d of %d bytes" % (len(data), stride * height))
    rgb = bytearray()
    for y in range(height):
        row = data[y * stride:y * stride + width * 4]
        line = bytearray(width * 3)
        line[0::3] = row[2::4]
        line[1::3] = row[1::4]
        line[2::3] = row[0::4]
        rgb.extend(line)
    out = sys.stdout.buffer
    out.write(b"P6\n%d %d\n255\n" % (width, height))
    out.write(rgb)


if __name__ == "__main__":
    main()
