#!/usr/bin/env python3
"""Checks that docs/scenario-language.md describes every word the scenario reader accepts.

Usage: check_scenario_doc.py SCENARIO_WORDS docs/scenario-language.md

SCENARIO_WORDS is the program that prints the reader's tables, one word a line: the
commands, the forms that a command's second word chooses (the kinds of `expect` among
them), the fixed words further on in a line, the options of the ped lines and of `set`,
and the named keys and controller names. Each must appear in the reference in code spans
(a command as the first word of a row of a table headed `| command |`). Each command that
the reference's tables list must also be one the reader knows. Exit 0 when both hold, 1
otherwise, with one line for each word that is missing.
"""
import re
import subprocess
import sys


def reader_words(program):
    """(commands, second words by command, expect kinds, words, keys, pads)."""
    listing = subprocess.run([program], capture_output=True, text=True)
    if listing.returncode != 0:
        sys.exit(f"check_scenario_doc: {program} failed with exit code {listing.returncode}")
    commands, seconds, words, keys, pads = set(), {}, set(), set(), set()
    for line in listing.stdout.splitlines():
        kind, _, rest = line.partition(" ")
        if kind == "command":
            commands.add(rest)
        elif kind == "form":
            verb, _, second = rest.partition(" ")
            seconds.setdefault(verb, set()).add(second)
        elif kind in ("keyword", "option", "property"):
            words.add(rest)
        elif kind == "key":
            keys.add(rest)
        elif kind == "pad":
            pads.add(rest)
        else:
            sys.exit(f"check_scenario_doc: {program} printed a line this check does not know: {line!r}")
    expects = seconds.pop("expect", set())
    return commands, seconds, expects, words, keys, pads


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    doc = open(sys.argv[2], encoding="utf-8").read()
    commands, seconds, expects, words, keys, pads = reader_words(sys.argv[1])
    if len(commands) < 10 or not expects or not keys or not pads:
        print("check_scenario_doc: the reader's words were not found; update this check", file=sys.stderr)
        return 1

    spans = re.findall(r"`([^`]+)`", doc)
    span_words = set()
    for span in spans:
        span_words.update(w.lower() for w in re.split(r"[\s|]+", span) if w)
    # The first words of the rows of the command tables (headed "| command |").
    row_commands = set()
    in_table = False
    for line in doc.splitlines():
        if line.startswith("| command |"):
            in_table = True
        elif not line.startswith("|"):
            in_table = False
        elif in_table:
            row = re.match(r"\| `([^`]+)`", line)
            if row:
                row_commands.add(row.group(1).split()[0].lower())
    folded_spans = {re.sub(r"[\s_-]", "", s).upper() for s in spans}

    missing = []
    for verb in sorted(commands):
        if verb not in row_commands:
            missing.append(f"command {verb}: no table row starts with it")
        for second in sorted(seconds.get(verb, ())):
            if not any(s.lower().startswith(f"{verb} {second}") for s in spans):
                missing.append(f"command {verb} {second}: not described")
    for kind in sorted(expects):
        if not any(s.lower().startswith(f"expect {kind}") for s in spans):
            missing.append(f"check expect {kind}: not described")
    for word in sorted(words):
        if word not in span_words:
            missing.append(f"word {word}: not described")
    for key in sorted(keys):
        if key not in span_words:
            missing.append(f"key name {key.upper()}: not described")
    for pad in sorted(pads):
        if pad not in folded_spans:
            missing.append(f"controller name {pad}: not described")
    for verb in sorted(row_commands - commands):
        if re.fullmatch(r"[a-z]+", verb):
            missing.append(f"command {verb}: described, but the reader does not know it")

    for line in missing:
        print(f"check_scenario_doc: {line}", file=sys.stderr)
    if missing:
        print(f"check_scenario_doc: {sys.argv[2]} is out of date with the scenario reader", file=sys.stderr)
        return 1
    print(f"check_scenario_doc: {len(commands)} commands, {len(expects)} checks, "
          f"{len(words)} words, {len(keys)} key and {len(pads)} controller names described")
    return 0


if __name__ == "__main__":
    sys.exit(main())
