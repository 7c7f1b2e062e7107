#!/usr/bin/env python3
"""The README's layer diagram against the link lines CMake writes.

Reads the block after the line "<!-- layers -->" in the README: a layer of
base/ with what it links ("kt_cards: kt_rtl"), and a program with what it
links of them ("kt_wandeln: kt_window kt_cards"). For every program there,
the layers and the outside libraries (Qt, ICU, libcsv, SQLite, libzip,
nettle) on its link line (build/.../CMakeFiles/<target>.dir/link.txt) must
be exactly those the diagram reaches from it. A window program of the list
of tools (build/tools.txt) must be in the diagram and must name none of
libcsv, SQLite, libzip or nettle.

    link_lines_test.py README.md BUILD_FOLDER
"""
import glob
import os
import re
import shlex
import sys

OUTSIDE = [  # a library file's name, and the name the diagram gives it
    (re.compile(r"^libQt6"), "Qt"),
    (re.compile(r"^libicu"), "ICU"),
    (re.compile(r"^libcsv\b"), "libcsv"),
    (re.compile(r"^libsqlite3\b"), "SQLite"),
    (re.compile(r"^libzip\b"), "libzip"),
    (re.compile(r"^libisal\b"), "ISA-L"),
    (re.compile(r"^libnettle\b"), "nettle"),
]
NOT_IN_WINDOWS = {"libcsv", "SQLite", "libzip", "ISA-L", "nettle"}


def diagram(readme):
    text = open(readme, encoding="utf-8").read()
    block = re.search(r"<!-- layers -->\s*```text\n(.*?)```", text, re.S)
    if not block:
        sys.exit(f"{readme}: no layer diagram after <!-- layers -->")
    links = {}
    for line in block.group(1).splitlines():
        line = re.sub(r"\(.*?\)", "", line).strip()
        if not line:
            continue
        names, _, linked = line.partition(":")
        for name in names.split(","):
            links[name.strip()] = linked.split()
    return links


def reached(links, start):
    seen, todo = set(), list(start)
    while todo:
        name = todo.pop()
        if name not in seen:
            seen.add(name)
            todo += links.get(name, [])
    return seen


def link_lines(build):
    """Each linked program or library by its file's name: (folder, words)."""
    lines = {}
    pattern = os.path.join(build, "**", "CMakeFiles", "*.dir", "link.txt")
    for path in glob.glob(pattern, recursive=True):
        words = shlex.split(open(path).read().splitlines()[0])
        if "-o" in words:
            folder = os.path.dirname(os.path.dirname(os.path.dirname(path)))
            lines[os.path.basename(words[words.index("-o") + 1])] = (folder, words)
    return lines


def on_line(folder, words, layers, base):
    found = set()
    for word in words:
        name = os.path.basename(word)
        library = re.fullmatch(r"lib(kt_\w+)\.a", name)
        if library:
            where = os.path.realpath(os.path.join(folder, word))
            if where.startswith(base + os.sep):
                if library.group(1) not in layers:
                    found.add(library.group(1) + " (a library of base/ that the diagram lacks)")
                else:
                    found.add(library.group(1))
            continue
        for pattern, outside in OUTSIDE:
            if pattern.match(name) or (word.startswith("-l") and pattern.match("lib" + word[2:])):
                found.add(outside)
    return found


def main(readme, build):
    links = diagram(readme)
    lines = link_lines(build)
    base = os.path.realpath(os.path.join(build, "base"))
    # A layer is a library that base/ builds; every other entry is a program.
    layers = {name for name in links if glob.glob(os.path.join(base, "**", f"lib{name}.a"), recursive=True)}
    failures = []
    windows = [line.split()[0] for line in open(os.path.join(build, "tools.txt")) if line.split()[1] == "window"]
    for window in windows:
        if window not in links:
            failures.append(f"{window}: a window of the list of tools that the diagram lacks")
    for program in links:
        if program in layers:
            continue
        if program not in lines:
            failures.append(f"{program}: in the diagram, but no link line builds it")
            continue
        folder, words = lines[program]
        expected = reached(links, links[program]) - {"-"}
        found = on_line(folder, words, layers, base)
        if found != expected:
            failures.append(f"{program}: the diagram says {sorted(expected)}, its link line holds {sorted(found)}")
        forbidden = found & NOT_IN_WINDOWS
        if program in windows and forbidden:
            failures.append(f"{program}: a window linked against {sorted(forbidden)}")
    for failure in failures:
        print(failure)
    print(f"{len(links)} entries of the diagram, {len(lines)} link lines read")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
