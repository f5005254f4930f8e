#!/usr/bin/env python3
"""The include edges between the areas of a product document.

A product document (ulforms, and the lines that follow its layout) keeps four areas in Source/, Include/ and
Tests/: document, rules, adaptor and screens. The document includes no header of the other three, the rules
none of the adaptor or the screens, the adaptor none of the screens; and none of the three includes a window
header: the window layer (platform/owl), corekit's framework, preview and report areas, a sharedforms header
that reaches one of those, or Qt. Prints one line per forbidden include, FILE:LINE: HEADER (AREA), and exits 1
when there is one.

    area_edges.py ROOT [--plant]

--plant adds one forbidden include to the scan (as if ulforms/Source/rules had a file including "GULView.h"), so
a test can show that the check fails on it.
"""
import os
import re
import sys

DOCUMENTS = ["ulforms", "lifeforms", "annforms", "rrifforms"]
AREAS = ["document", "rules", "adaptor", "screens"]
# What each window-free area may not include of its neighbours.
NOT_BELOW = {"document": {"rules", "adaptor", "screens"}, "rules": {"adaptor", "screens"}, "adaptor": {"screens"}}
WINDOWS = ["platform/owl/Include", "corekit/Include/framework", "corekit/Include/preview", "corekit/Include/report"]
SHARED = "outside/sharedforms/Include"
# Window headers a window-free area may still include (none).
ALLOWED = set()
SOURCES = (".cpp", ".c", ".h", ".hpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def files_under(folder, endings):
    for dirpath, _, files in os.walk(folder):
        for f in sorted(files):
            if f.endswith(endings):
                yield os.path.join(dirpath, f)


def names_of(folder):
    """Every header below the folder, by its path from the folder and from each of its subfolders."""
    names = set()
    for path in files_under(folder, (".h", ".hpp")):
        parts = os.path.relpath(path, folder).replace(os.sep, "/").split("/")
        for i in range(len(parts)):
            names.add("/".join(parts[i:]))
    return names


def includes(path):
    with open(path, encoding="latin-1") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                yield number, m.group(1), m.group(2)


def window_headers(root):
    """The window layer's, corekit's windowed areas' and the sharedforms headers that reach one of them."""
    windows = set()
    for folder in WINDOWS:
        windows |= names_of(os.path.join(root, folder))
    shared = os.path.join(root, SHARED)
    reach = {}
    for path in files_under(shared, (".h", ".hpp")):
        name = os.path.relpath(path, shared).replace(os.sep, "/")
        reach[name] = [inc for _, _, inc in includes(path)]
    changed = True
    while changed:
        changed = False
        for name, incs in reach.items():
            if name not in windows and any(i in windows for i in incs):
                windows.add(name)
                changed = True
    return windows


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip())
        return 2
    root = argv[1]
    windows = window_headers(root)
    scans = []
    for deliverable in DOCUMENTS:
        top = os.path.join(root, deliverable)
        area_of = {}
        for area in AREAS:
            for kind in ("Source", "Include", "Tests"):
                for name in names_of(os.path.join(top, kind, area)):
                    area_of.setdefault(name, area)
        for area in NOT_BELOW:
            for kind in ("Source", "Include", "Tests"):
                for path in files_under(os.path.join(top, kind, area), SOURCES):
                    scans.append((path, area, area_of, list(includes(path))))
        if "--plant" in argv[2:] and deliverable == "ulforms":
            scans.append((os.path.join(top, "Source/rules/planted.cpp"), "rules", area_of,
                          [(1, '"', "GULView.h")]))
    found = 0
    for path, area, area_of, incs in scans:
        for number, bracket, name in incs:
            other = area_of.get(name)
            qt = bracket == "<" and re.match(r"Q[A-Za-z]", name)
            windowed = name in windows and name not in ALLOWED
            if qt or windowed or other in NOT_BELOW[area]:
                print("%s:%d: %s (%s)" % (os.path.relpath(path, root), number, name, other or "windows"))
                found += 1
    if found:
        print("area_edges: %d include(s) across the areas of a product document" % found)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
