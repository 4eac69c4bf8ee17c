#!/usr/bin/env python3
"""Frames a second, the gift's speed and how long each frame was held, of a run with one gift, from
the client's WAYLAND_DEBUG log: for each rate the output announced (wl_output.mode), from a second
after the announcement to the next one,
- the commits that attach a buffer per second;
- the distance per second that the centre of each commit's damage travels (the damage is where the
  gift was and where it is now), sampled every 100 ms so that the damage's own size, which varies,
  hardly counts. A frame whose damage touches the buffer's edge is left out (the gift is cut off
  there, so its centre is not the damage's), and so is a stretch of over a second without frames (a
  pause the run does not make up);
and, from the announcement on, how many of the surface's frame callbacks each frame stayed on screen
for, in order, as runs of COUNTxFRAMES. The compositor's callbacks are its refreshes as it ran
them, so the counts do not depend on how fast a busy machine let it run.
Prints one line per rate: HZ FRAMES-PER-SECOND PIXELS-PER-SECOND COUNTxFRAMES[,...]."""
import itertools
import math
import re
import sys

# libwayland stamps each line with milliseconds modulo 10^7, padded to seven digits.
LINE = re.compile(r"\[\s*(\d+\.\d+)\]\s+(?:-> )?\s*(\S+?)\((.*)\)$")
STAMP_WRAP = 1e7
CALLBACK = re.compile(r"new id wl_callback@(\d+)")
SAMPLE_MS = 100
LONGEST_GAP_MS = 1000


def phases(path):
    """The rates announced as (when, hz); the frames that moved the gift as (when, damage centre or
    None); every frame as (when, callbacks it was held for)."""
    rates, frames, holds = [], [], []
    committed = None
    damage, attached = [], False
    frame_callbacks, callbacks = set(), 0
    width = height = 0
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
        elif call.endswith(".create_buffer"):
            width, height = (int(v) for v in args.split(",")[2:4])
        elif call.endswith(".frame") and CALLBACK.search(args):
            frame_callbacks.add(CALLBACK.search(args).group(1))
        elif call.startswith("wl_callback@") and call.endswith(".done"):
            # Ids are used again once freed: a callback counts as the surface's until it is done.
            number = call[len("wl_callback@"):-len(".done")]
            if number in frame_callbacks:
                frame_callbacks.discard(number)
                callbacks += 1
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
                inside = left > 0 and top > 0 and right < width and bottom < height
                # The whole first frame tells nothing of the gift.
                if (right - left) * (bottom - top) < 5000:
                    centre = ((left + right) / 2, (top + bottom) / 2) if inside else None
                    frames.append((when, centre))
            if attached:
                if committed is not None:
                    holds.append((committed, callbacks))
                committed, callbacks = when, 0
            damage, attached = [], False
    return rates, frames, holds


def speed(shown):
    """Pixels a second between samples of the gift's centre, over the stretches where it was seen
    whole and frames kept coming."""
    travelled = span = 0.0
    sample = None
    for when, centre in shown:
        if centre is None or (sample and when - sample[0] > LONGEST_GAP_MS):
            sample = None
        if centre is None:
            continue
        if sample is None:
            sample = (when, centre)
        elif when - sample[0] >= SAMPLE_MS:
            travelled += math.dist(sample[1], centre)
            span += (when - sample[0]) / 1000
            sample = (when, centre)
    return travelled / span if span else 0.0


def main():
    rates, frames, holds = phases(sys.argv[1])
    rates.append((math.inf, 0))
    for (start, hz), (end, _) in zip(rates, rates[1:]):
        shown = [f for f in frames if start + 1000 <= f[0] < end]
        if len(shown) < 10:
            continue
        seconds = (shown[-1][0] - shown[0][0]) / 1000
        held = [(count, len(list(run))) for count, run in
                itertools.groupby(count for when, count in holds if start <= when < end)]
        held_text = ",".join(f"{count}x{length}" for count, length in held)
        print(f"{hz:.0f} {(len(shown) - 1) / seconds:.1f} {speed(shown):.1f} {held_text}")


main()
