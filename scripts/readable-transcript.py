#!/usr/bin/env python3
"""Prints a simulator transcript for people: times as m:ss.mmm, models named, events grouped.

Usage: readable-transcript.py TRANSCRIPT [SCENARIO]

Events less than 2.5 s apart form a group (a blank line between groups); in
a group, the health changes of one ped become one line
("health player 170 -> 138 (17 changes, until 1:45.784)").
Model hashes are named: the three wolf models, and the models that the
scenario's player and ped lines use (by the name of the ped that has it).
"""
import re
import sys

GROUP_GAP_MS = 2500  # a pause this long starts a new group

WOLF_MODELS = {
    "0xBBD91DDA": "default wolf",
    "0xCB391381": "medium wolf",
    "0xCE924A27": "small wolf",
}


def model_names(scenario_path):
    """Model hash -> readable name, from the scenario's player and ped lines."""
    names = dict(WOLF_MODELS)
    if not scenario_path:
        return names
    with open(scenario_path, encoding="utf-8") as scenario:
        for line in scenario:
            words = line.split("#", 1)[0].split()
            if len(words) >= 2 and words[0] == "player":
                hash_text = "0x%08X" % int(words[1], 0)
                kind = "human" if "human" in words else "animal"
                names.setdefault(hash_text, f"the player's {kind} model")
            elif len(words) >= 3 and words[0] == "ped":
                names.setdefault("0x%08X" % int(words[2], 0), f"{words[1]}'s model")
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


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    names = model_names(sys.argv[2] if len(sys.argv) > 2 else None)
    events = []
    with open(sys.argv[1], encoding="utf-8") as transcript:
        for line in transcript:
            match = re.match(r"t=(\d+) (.*)", line.rstrip("\n"))
            if match:
                events.append((int(match.group(1)), match.group(2)))

    # Groups: events less than GROUP_GAP_MS apart belong together.
    groups = []
    for time, what in events:
        if not groups or time - groups[-1][-1][0] >= GROUP_GAP_MS:
            groups.append([])
        groups[-1].append((time, what))

    for number, group in enumerate(groups):
        if number > 0:
            print()
        # Every health change of one ped in the group becomes one line, at the first.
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
    return 0


if __name__ == "__main__":
    sys.exit(main())
