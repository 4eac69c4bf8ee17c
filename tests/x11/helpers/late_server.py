#!/usr/bin/env python3
"""A display server's socket of the test's own, answered by the real server only after a while.

late_server.py x11 REAL_DISPLAY DROPS NUMBER_FILE DROPPED_FILE
late_server.py path REAL_SOCKET DROPS LISTEN_SOCKET DROPPED_FILE

x11 reserves the first free X display number from 200 on by binding its abstract socket, as every
X server on Linux does (so no server started meanwhile takes it), and writes the number into
NUMBER_FILE once it listens; path listens at LISTEN_SOCKET (a Wayland compositor's, say). The first
DROPS connections are closed as soon as they are made, as an X server resetting when its last client
leaves closes those still being set up, each with a line in DROPPED_FILE; every later one is
relayed to the real server, with the descriptors passed along.
"""
import array
import os
import socket
import sys
import threading


def x_address(number):
    return "\0/tmp/.X11-unix/X%d" % number


def listening(address):
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    listener.bind(address)
    listener.listen(16)
    return listener


def reserve_x_display(number_file):
    for number in range(200, 1000):
        try:
            listener = listening(x_address(number))
        except OSError:
            continue
        with open(number_file + ".part", "w") as out:
            out.write("%d\n" % number)
        os.rename(number_file + ".part", number_file)
        return listener
    sys.exit("no free display number")


# The most descriptors one message may carry along (a Wayland client passes some: memory, keymaps).
MAX_FDS = 28


def pump(source, target):
    """Copies the bytes, and the descriptors passed along with them, until the source ends."""
    try:
        while True:
            data, ancillary, _, _ = source.recvmsg(65536, socket.CMSG_SPACE(MAX_FDS * 4))
            if not data:
                break
            fds = []
            for level, kind, payload in ancillary:
                if level == socket.SOL_SOCKET and kind == socket.SCM_RIGHTS:
                    fds += list(array.array("i", payload[: len(payload) - len(payload) % 4]))
            passed = [(socket.SOL_SOCKET, socket.SCM_RIGHTS, array.array("i", fds))] if fds else []
            sent = target.sendmsg([data], passed)
            for fd in fds:
                os.close(fd)
            if sent < len(data):
                target.sendall(data[sent:])
    except OSError:
        pass
    try:
        target.shutdown(socket.SHUT_WR)
    except OSError:
        pass


def main():
    kind, real, drops, where, dropped_file = sys.argv[1:6]
    drops = int(drops)
    if kind == "x11":
        real = x_address(int(real.lstrip(":").split(".")[0]))
        listener = reserve_x_display(where)
    else:
        listener = listening(where)
    while True:
        client, _ = listener.accept()
        if drops > 0:
            drops -= 1
            client.close()
            with open(dropped_file, "a") as dropped:
                dropped.write("dropped\n")
            continue
        upstream = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        upstream.connect(real)
        for source, target in ((client, upstream), (upstream, client)):
            threading.Thread(target=pump, args=(source, target), daemon=True).start()


main()
