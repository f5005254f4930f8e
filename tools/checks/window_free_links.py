#!/usr/bin/env python3
"""The window-free core links no window library.

Lists, through ldd, every shared library each given program or library loads (its whole closure) and fails,
one line each, FILE: LIBRARY, on a Qt library, the window layer (libplnowl) or a corekit layer above the data
model. Exits 1 when there is one, 2 when a file cannot be read.

    window_free_links.py FILE...
"""
import re
import subprocess
import sys

FORBIDDEN = re.compile(r"^(libQt6\w*|libplnowl|libcorekit_(report|preview|framework)|libcups)\.so")


def loaded(path):
    out = subprocess.run(["ldd", path], capture_output=True, text=True, check=False)
    if out.returncode != 0:
        return None
    return [line.split()[0] for line in out.stdout.splitlines() if line.split()]


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip())
        return 2
    found = 0
    for path in argv[1:]:
        libraries = loaded(path)
        if libraries is None:
            print("window_free_links: cannot read %s" % path)
            return 2
        for name in libraries:
            if FORBIDDEN.match(name.rsplit("/", 1)[-1]):
                print("%s: %s" % (path, name))
                found += 1
    if found:
        print("window_free_links: %d window library link(s) in the window-free core" % found)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
