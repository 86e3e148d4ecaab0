#!/usr/bin/env python3
"""Sums a callgrind profile's own instructions (self cost) by owner: the plug-in or the rest.

    plugin_cost.py CALLGRIND_OUT PLUGIN_SYMBOLS [OBJECT]

CALLGRIND_OUT is a profile written with --demangle=no. PLUGIN_SYMBOLS lists the mangled names
of the functions that the plug-in's own libraries define (one a line, from nm). A function
counts as the plug-in's when its name is listed and its source file is not one of the
simulator's, the benchmark's or the tests'. With OBJECT (a file name such as Fenmarrow.asi),
every function of that loaded object counts as the plug-in's instead, whatever its name.

Prints one line: "plugin=N other=N total=N" (instructions, self cost only, so the cost of a
call out of the plug-in, such as the simulator answering a native, lands with the callee).
"""
import os
import re
import sys

FOREIGN_FOLDERS = ("/sim/", "/benchmarks/", "/tools/", "/tests/")


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    profile, symbols_file = sys.argv[1], sys.argv[2]
    wanted_object = sys.argv[3] if len(sys.argv) == 4 else None
    with open(symbols_file, encoding="utf-8") as f:
        symbols = {line.strip() for line in f if line.strip()}

    names = {"ob": {}, "fl": {}, "fn": {}}
    compressed = re.compile(r"^\((\d+)\)(?: (.*))?$")

    def name_of(kind, text):
        match = compressed.match(text)
        if not match:
            return text
        number, name = match.group(1), match.group(2)
        table = names["fn" if kind in ("fn", "cfn") else "fl" if kind in ("fl", "fi", "fe", "cfi", "cfl") else "ob"]
        if name is not None:
            table[number] = name
        return table.get(number, "")

    positions = 1
    ob = fl = fn = ""
    plugin = other = 0
    owner_plugin = False
    skip_next_cost = False

    def decide():
        if wanted_object is not None:
            return os.path.basename(ob) == wanted_object
        return fn in symbols and not any(folder in fl for folder in FOREIGN_FOLDERS)

    with open(profile, encoding="utf-8", errors="replace") as f:
        for raw in f:
            line = raw.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            first = line[0]
            if first.isdigit() or first in "+-*":
                if skip_next_cost:
                    skip_next_cost = False  # the inclusive cost of a call: the callee's
                    continue
                fields = line.split()
                cost = int(fields[positions]) if len(fields) > positions else 0
                if owner_plugin:
                    plugin += cost
                else:
                    other += cost
                continue
            key, _, value = line.partition("=")
            if key == "positions" or line.startswith("positions:"):
                positions = len(line.split(":", 1)[1].split())
            elif key == "ob":
                ob = name_of("ob", value)
            elif key == "fl":
                fl = name_of("fl", value)
            elif key in ("fi", "fe"):
                name_of(key, value)  # an inlined file: the cost stays with the function
            elif key == "fn":
                fn = name_of("fn", value)
                owner_plugin = decide()
            elif key in ("cob", "cfi", "cfl", "cfn"):
                name_of(key, value)
            elif key == "calls":
                skip_next_cost = True
    print(f"plugin={plugin} other={other} total={plugin + other}")


if __name__ == "__main__":
    main()
