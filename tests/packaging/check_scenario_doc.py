#!/usr/bin/env python3
"""Checks that docs/scenario-language.md describes every word the scenario reader accepts.

Usage: check_scenario_doc.py sim/scenario_parser.cpp docs/scenario-language.md

The words are taken from the reader's source: the commands (`verb == "..."`), their
second words (`second == "..."`, under the command whose branch they stand in), the
kinds of `expect` (`what == "..."`), the options of the ped lines and of `set`
(`word == "..."`), the fixed words a line must hold (`!= "height"`), and the named keys
and controller names of the two name tables. Each must appear in the reference in code
spans (a command as the first word of a row of a table headed `| command |`). Each command that the reference's
tables list must also be one the reader knows. Exit 0 when both hold, 1 otherwise,
with one line for each word that is missing.
"""
import re
import sys


def function_body(source, signature):
    """The text of the function whose definition starts with signature."""
    start = source.find(signature)
    if start < 0:
        sys.exit(f"check_scenario_doc: {signature!r} is not in the reader's source")
    depth = 0
    i = source.index("{", start)
    for j in range(i, len(source)):
        if source[j] == "{":
            depth += 1
        elif source[j] == "}":
            depth -= 1
            if depth == 0:
                return source[i:j]
    return source[i:]


def reader_words(source):
    """(commands, second words by command, expect kinds, options, fixed words, keys, pads)."""
    commands, seconds = set(), {}
    current = []
    line_body = function_body(source, "void Line(")
    for line in line_body.splitlines():
        verbs = re.findall(r'verb == "([a-z]+)"', line)
        if verbs:
            current = verbs
            commands.update(verbs)
        for word in re.findall(r'second == "([a-z]+)"', line):
            for verb in current:
                seconds.setdefault(verb, set()).add(word)
    # ini and save blocks are read before the line parser.
    text_body = function_body(source, "bool ParseScenarioText(")
    commands.update(re.findall(r'verb == "([a-z]+)"', text_body))
    expects = set(re.findall(r'what == "([a-z]+)"', function_body(source, "void Expect(")))
    options = set(re.findall(r'word == "([a-z]+)"', source))
    fixed = set(re.findall(r'\) != "([a-z]+)"\)', source))
    keys = set(re.findall(r'\{"([a-z]+)", 0x[0-9A-F]+\}', function_body(source, "bool KeyCodeFromName(")))
    pads = set(re.findall(r'"([A-Z0-9]+)"', function_body(source, "bool PadControlFromName(")))
    return commands, seconds, expects, options, fixed, keys, pads


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    source = open(sys.argv[1], encoding="utf-8").read()
    doc = open(sys.argv[2], encoding="utf-8").read()
    commands, seconds, expects, options, fixed, keys, pads = reader_words(source)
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
    for word in sorted(options | fixed):
        if word not in span_words:
            missing.append(f"word {word}: not described")
    for key in sorted(keys):
        if key not in span_words:
            missing.append(f"key name {key.upper()}: not described")
    for pad in sorted(pads):
        if pad not in folded_spans:
            missing.append(f"controller name {pad}: not described")
    for verb in sorted(row_commands - commands - {"expect"}):
        if re.fullmatch(r"[a-z]+", verb):
            missing.append(f"command {verb}: described, but the reader does not know it")

    for line in missing:
        print(f"check_scenario_doc: {line}", file=sys.stderr)
    if missing:
        print(f"check_scenario_doc: {sys.argv[2]} is out of date with {sys.argv[1]}", file=sys.stderr)
        return 1
    print(f"check_scenario_doc: {len(commands)} commands, {len(expects)} checks, "
          f"{len(options | fixed)} words, {len(keys)} key and {len(pads)} controller names described")
    return 0


if __name__ == "__main__":
    sys.exit(main())
