#!/usr/bin/env python3
"""The include edges of the window-free core.

The calculation engines, utilkit, the outside libraries the engines link and the calculation tools include no
header of the window layer (platform/owl), of corekit (whose framework and report areas use windows) and no Qt
header. Prints one line per forbidden include, FILE:LINE: HEADER, and exits 1 when there is one.

    include_edges.py ROOT [--plant]

--plant adds one forbidden include to the scan (as if ulcalc/Source had a file including "owl/window.h"), so a
test can show that the check fails on it.
"""
import os
import re
import sys

CORE = ["utilkit", "ulcalc", "lifecalc", "anncalc", "rrifcalc", "outside/sharedcore", "outside/calchub",
        "outside/liferates"]
TOOLS = ["tools/calcrun.cpp", "tools/rrifrun.cpp", "tools/andump.cpp", "tools/uldump.cpp"]
FORBIDDEN = ["platform/owl/Include", "corekit/Include"]
SOURCES = (".cpp", ".c", ".h", ".hpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def headers_under(folder):
    """Every header below the folder, by its path from the folder and from each of its subfolders."""
    names = set()
    for dirpath, _, files in os.walk(folder):
        for f in files:
            if not f.endswith((".h", ".hpp")):
                continue
            rel = os.path.relpath(os.path.join(dirpath, f), folder).replace(os.sep, "/")
            parts = rel.split("/")
            for i in range(len(parts)):
                names.add("/".join(parts[i:]))
    return names


def core_files(root):
    for deliverable in CORE:
        for kind in ("Source", "Include"):
            top = os.path.join(root, deliverable, kind)
            for dirpath, _, files in os.walk(top):
                for f in files:
                    if f.endswith(SOURCES):
                        yield os.path.join(dirpath, f)
    for tool in TOOLS:
        path = os.path.join(root, tool)
        if os.path.exists(path):
            yield path


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip())
        return 2
    root = argv[1]
    own = set()
    for deliverable in CORE:
        own |= headers_under(os.path.join(root, deliverable, "Include"))
        own |= headers_under(os.path.join(root, deliverable, "Source"))
    forbidden = set()
    for folder in FORBIDDEN:
        forbidden |= headers_under(os.path.join(root, folder))
    forbidden -= own  # a name the core holds itself is the core's
    scans = [(path, open(path, encoding="latin-1").read().splitlines()) for path in core_files(root)]
    if "--plant" in argv[2:]:
        scans.append((os.path.join(root, "ulcalc/Source/planted.cpp"), ['#include "owl/window.h"']))
    found = 0
    for path, lines in scans:
        for number, line in enumerate(lines, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            name = m.group(2)
            qt = m.group(1) == "<" and re.match(r"Q[A-Za-z]", name)
            if qt or name in forbidden:
                print("%s:%d: %s" % (os.path.relpath(path, root), number, name))
                found += 1
    if found:
        print("include_edges: %d include(s) of the window layer, corekit or Qt in the window-free core" % found)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
