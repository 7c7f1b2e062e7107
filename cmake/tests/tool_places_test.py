#!/usr/bin/env python3
"""Every tool of the list of tools (build/tools.txt) in every place that
the list cannot fill in by itself, and those places named in the README's
paragraph "A sixth tool".

A place has a tool when one of its files includes a header from the
tool's folder (its window or its card logic); kartei's command table when
it has a row for the tool's subcommand with a run function.

    tool_places_test.py SOURCE_FOLDER BUILD_FOLDER
"""
import glob
import os
import re
import sys

# A place, the tools it must have (all, or those kartei runs), and its files.
PLACES = [
    ("desktop/screenshots.cpp", "all", ["desktop/screenshots.cpp"]),
    ("desktop/tests/open_with_test.cpp", "with command", ["desktop/tests/open_with_test.cpp"]),
    ("bench/window_start.cpp", "all", ["bench/window_start.cpp"]),
    ("web/src/", "with command", ["web/src/*.cpp", "web/src/*.h"]),
    ("fuzz/", "with command", ["fuzz/*.cpp"]),
]


def headers(source, folder):
    return {os.path.basename(h) for h in glob.glob(os.path.join(source, folder, "*.h"))}


def included(source, patterns):
    names = set()
    for pattern in patterns:
        for path in glob.glob(os.path.join(source, pattern)):
            names |= set(re.findall(r'^#include "([^"]+)"', open(path, encoding="utf-8").read(), re.M))
    return names


def main(source, build):
    tools = []
    for line in open(os.path.join(build, "tools.txt")):
        program, kind, folder, command = line.split()
        if kind == "window":
            tools.append((program, folder, None if command == "-" else command))
    failures = []
    for place, which, patterns in PLACES:
        names = included(source, patterns)
        for program, folder, command in tools:
            if which == "with command" and not command:
                continue
            if not names & headers(source, folder):
                failures.append(f"{place} lacks {program}: it includes no header of {folder}/")
    table = open(os.path.join(source, "kartei/command_table.cpp"), encoding="utf-8").read()
    for program, folder, command in tools:
        if command and not re.search(r'\.name = "%s",.*?\.run = \w+' % re.escape(command), table, re.S):
            failures.append(f"kartei/command_table.cpp lacks {program}: no row for \"{command}\" with its run function")
    readme = open(os.path.join(source, "README.md"), encoding="utf-8").read()
    sixth = re.search(r"### A sixth tool\n(.*?)(?:\n#|\Z)", readme, re.S)
    for place in [p[0] for p in PLACES] + ["kartei/command_table.cpp"]:
        if not sixth or f"`{place}`" not in sixth.group(1):
            failures.append(f"README.md: the paragraph \"A sixth tool\" does not name `{place}`")
    for failure in failures:
        print(failure)
    print(f"{len(tools)} tools, {len(PLACES) + 1} places")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
