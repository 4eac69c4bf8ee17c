#!/usr/bin/env python3
"""Frames a second and the gift's speed of a run with one gift, from the client's WAYLAND_DEBUG log:
for each rate the output announced (wl_output.mode), from a second after the announcement to the
next one, the commits that attach a buffer per second, and the distance per second that the centre
of each commit's damage travels (the damage is where the gift was and where it is now), sampled
every 100 ms so that the damage's own size, which varies, hardly counts.
Prints one line per rate: HZ FRAMES-PER-SECOND PIXELS-PER-SECOND."""
import math
import re
import sys

# libwayland stamps each line with milliseconds modulo 10^7, padded to seven digits.
LINE = re.compile(r"\[\s*(\d+\.\d+)\]\s+(?:-> )?\s*(\S+?)\((.*)\)$")
STAMP_WRAP = 1e7


def phases(path):
    rates, frames = [], []
    damage, attached = [], False
    wraps, last = 0, 0.0
    for line in open(path, errors="replace"):
        found = LINE.match(line.strip())
        if not found:
            continue
        stamp, call, args = float(found.group(1)), found.group(2), found.group(3)
        if stamp < last - STAMP_WRAP / 2:
            wraps += 1
        last = stamp
        when = stamp + wraps * STAMP_WRAP
        if call.endswith(".mode"):
            rates.append((when, int(args.split(",")[3]) / 1000))
        elif call.endswith(".damage_buffer"):
            damage.append([int(v) for v in args.split(",")])
        elif call.endswith(".attach") and "wl_buffer" in args:
            attached = True
        elif call.endswith(".commit"):
            if attached and damage:
                left = min(d[0] for d in damage)
                top = min(d[1] for d in damage)
                right = max(d[0] + d[2] for d in damage)
                bottom = max(d[1] + d[3] for d in damage)
                # The whole first frame tells nothing of the gift.
                if (right - left) * (bottom - top) < 5000:
                    frames.append((when, ((left + right) / 2, (top + bottom) / 2)))
            damage, attached = [], False
    return rates, frames


def main():
    rates, frames = phases(sys.argv[1])
    rates.append((math.inf, 0))
    for (start, hz), (end, _) in zip(rates, rates[1:]):
        shown = [f for f in frames if start + 1000 <= f[0] < end]
        if len(shown) < 10:
            continue
        seconds = (shown[-1][0] - shown[0][0]) / 1000
        samples = [shown[0]]
        for frame in shown:
            if frame[0] - samples[-1][0] >= 100:
                samples.append(frame)
        travelled = sum(math.dist(a[1], b[1]) for a, b in zip(samples, samples[1:]))
        span = (samples[-1][0] - samples[0][0]) / 1000
        print(f"{hz:.0f} {(len(shown) - 1) / seconds:.1f} {travelled / span:.1f}")


main()
