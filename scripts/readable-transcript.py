#!/usr/bin/env python3
"""Prints a simulator transcript for people: the scenario's comments as headings, its key
presses where they happen, times as m:ss.mmm, models named, events grouped.

Usage: readable-transcript.py TRANSCRIPT [SCENARIO]

With the scenario, its comments become headings ("## Sprint for 15 s ...") at the
point of the run where they stand, and its key and pad input appears at the frame
that receives it ("key F8 pressed"); the times come from replaying the scenario's
clock (`clock`, `frame`, `run`, `key`; a `run until message` ends where the
transcript shows that message). Under a heading, events less than 2.5 s apart form
a group (a blank line between groups); in a group, the health changes of one ped
become one line ("health player 170 -> 138 (17 changes, until 1:45.784)"). Model
hashes are named: the three wolf models, and the models that the scenario's player
and ped lines use (by the name of the ped that has it).
"""
import math
import re
import sys
import textwrap

GROUP_GAP_MS = 2500  # a pause this long starts a new group
START_CLOCK_MS = 1000  # the world's clock before any `clock` line
START_FRAME_MS = 16  # milliseconds per frame before any `frame` line

WOLF_MODELS = {
    "0xBBD91DDA": "default wolf",
    "0xCB391381": "medium wolf",
    "0xCE924A27": "small wolf",
}


def model_names(lines):
    """Model hash -> readable name, from the scenario's player and ped lines."""
    names = dict(WOLF_MODELS)
    for line in lines:
        words = line.split("#", 1)[0].split()
        try:
            if len(words) >= 2 and words[0].lower() == "player":
                hash_text = "0x%08X" % (int(words[1], 0) & 0xFFFFFFFF)
                kind = "human" if "human" in words else "animal"
                names.setdefault(hash_text, f"the player's {kind} model")
            elif len(words) >= 3 and words[0].lower() == "ped":
                names.setdefault("0x%08X" % (int(words[2], 0) & 0xFFFFFFFF), f"{words[1]}'s model")
        except ValueError:
            pass
    return names


def clock(ms):
    minutes, rest = divmod(ms, 60000)
    return f"{minutes}:{rest // 1000:02d}.{rest % 1000:03d}"


def describe(what, names):
    """One event, with model hashes named."""
    def name_hash(match):
        text = match.group(0)
        return f"{text} ({names[text]})" if text in names else text
    return re.sub(r"0x[0-9A-F]{8}\b", name_hash, what)


def frames_for(words, frame_ms):
    """The frames that `run T` runs: T in ms, s or frames, as the simulator counts them."""
    text = "".join(words).lower()
    match = re.fullmatch(r"([0-9.]+(?:e[-+]?[0-9]+)?)(ms|s|frames?)?", text)
    if not match:
        return 0
    value = float(match.group(1))
    unit = match.group(2) or "ms"
    if unit.startswith("frame"):
        return int(value)
    ms = value * 1000 if unit == "s" else value
    return max(0, math.ceil(ms / frame_ms))


def replay(lines, events):
    """The scenario's headings and input as (time, order, text, is_heading), replaying its clock.

    order places an item among the transcript's events of the same time: a
    heading after them (it stands after what already happened), input before
    them (the frame receives it before the plug-in runs)."""
    items = []
    now = START_CLOCK_MS
    frame = START_FRAME_MS
    comment = []
    for raw in lines:
        stripped = raw.strip()
        if stripped.startswith("#"):
            text = stripped.lstrip("#").strip()
            if not re.match(r"exit:\s*\d+$", text):
                comment.append(text)
            continue
        if not stripped:
            continue
        if comment:
            items.append((now, 1, " ".join(t for t in comment if t), True))
            comment = []
        words = stripped.split("#", 1)[0].split()
        if not words:
            continue
        command = words[0].lower()
        rest = words[1:]
        try:
            if command == "clock" and rest:
                now = int(rest[0], 0) & 0xFFFFFFFF
            elif command == "frame" and rest:
                frame = max(1, int(rest[0], 0))
            elif command == "run" and rest and rest[0].lower() == "until":
                text = stripped[stripped.find('"') + 1:stripped.rfind('"')]
                shown = [t for t, what in events if t > now and what == f'message "{text}"']
                if shown:
                    now = shown[0]
                else:
                    limit = stripped[stripped.rfind('"') + 1:].split()
                    now += frames_for(limit[1:], frame) * frame if limit else 0
            elif command == "run":
                now += frames_for(rest, frame) * frame
            elif command == "key" and rest:
                kind = rest[0].lower()
                if kind in ("down", "up", "repeat") and len(rest) > 1:
                    items.append((now + frame, -1, f"key {' '.join(rest[1:])} {kind}", False))
                else:
                    items.append((now + frame, -1, f"key {' '.join(rest)} pressed", False))
                    now += frame
            elif command == "pad" and len(rest) > 1:
                items.append((now + frame, -1, f"pad {rest[0].lower()} {' '.join(rest[1:])}", False))
        except ValueError:
            pass
    if comment:
        items.append((now, 1, " ".join(t for t in comment if t), True))
    return items


def print_group(group, names):
    """One group of (time, text) lines, with each ped's health changes folded."""
    health_runs = {}
    for time, what in group:
        match = re.match(r"health (\S+) (-?\d+)$", what)
        if match:
            health_runs.setdefault(match.group(1), []).append((time, match.group(2)))
    printed = set()
    for time, what in group:
        match = re.match(r"health (\S+) (-?\d+)$", what)
        if match and len(health_runs[match.group(1)]) > 2:
            ped = match.group(1)
            if ped in printed:
                continue
            printed.add(ped)
            run = health_runs[ped]
            what = (f"health {ped} {run[0][1]} -> {run[-1][1]} "
                    f"({len(run)} changes, until {clock(run[-1][0])})")
        print(f"{clock(time):>10}  {describe(what, names)}")


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    scenario = []
    if len(sys.argv) > 2:
        with open(sys.argv[2], encoding="utf-8-sig") as f:
            scenario = f.read().splitlines()
    names = model_names(scenario)
    events = []
    with open(sys.argv[1], encoding="utf-8") as transcript:
        for line in transcript:
            match = re.match(r"t=(\d+) (.*)", line.rstrip("\n"))
            if match:
                events.append((int(match.group(1)), match.group(2)))

    # One stream: the transcript's events (order 0) and the scenario's items.
    stream = [(t, 0, i, what, False) for i, (t, what) in enumerate(events)]
    stream += [(t, order, i, text, heading)
               for i, (t, order, text, heading) in enumerate(replay(scenario, events))]
    stream.sort(key=lambda item: (item[0], item[1], item[2]))

    group = []
    first = True
    for time, _, _, text, heading in stream:
        if heading:
            if group:
                print_group(group, names)
                group = []
            if not first:
                print()
            print(textwrap.fill(text, width=78, initial_indent="## ", subsequent_indent="   "))
            first = False
            continue
        if group and time - group[-1][0] >= GROUP_GAP_MS:
            print_group(group, names)
            print()
            group = []
        group.append((time, text))
        first = False
    if group:
        print_group(group, names)
    return 0


if __name__ == "__main__":
    sys.exit(main())
