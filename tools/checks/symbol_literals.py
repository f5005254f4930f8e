#!/usr/bin/env python3
"""Bare symbol numbers in the document and desktop sources.

Code names a symbol of the dictionaries by its generated name (ulsym::PremiumOption, allsym::ProposalName;
tools/dictionary/README.md), never by its number. Prints one line per four- or five-digit literal in code (not
in a comment or a text) whose value is a symbol id of the universal-life or shared dictionaries, FILE:LINE:
NUMBER (the name it has), and exits 1 when there is one.

    symbol_literals.py ROOT [--plant]

--plant adds one bare symbol to the scan (as if ulforms/Source held a file poking 4473), so a test can show that
the check fails on it.
"""
import os
import re
import sys

SOURCES = ["ulforms/Source", "ulforms/Include", "ulforms/Tests", "illusdesk/Source", "illusdesk/Tests",
           "tools/propctl/ul"]
DICTIONARIES = [("ulsym", "sample/src/ULCTL.CTL"), ("allsym", "sample/run/ALLCTL.CTL")]
# Files left out of the scan (none: every document and desktop source names its symbols).
ALLOWED = re.compile(r"(?!)")
SUFFIXES = (".cpp", ".c", ".h", ".hpp")
TOKEN = re.compile(r"""(?P<skip>//[^\n]*|/\*.*?\*/|R"(?P<d>[^(\s]*)\(.*?\)(?P=d)"|"(?:\\.|[^"\\\n])*"|"""
                   r"""'(?:\\.|[^'\\\n])*'|^[ \t]*\#[ \t]*include[^\n]*)|(?<![\w.'])(?P<num>\d{4,5})[uUlL]*(?![\w.'])""",
                   re.S | re.M)
ENTRY = re.compile(r"\s*(\S+)\s+(\d+)\s")


def symbol_ids(root):
    """Every symbol id of the dictionaries, with the namespace of the first that holds it."""
    ids = {}
    for namespace, path in DICTIONARIES:
        with open(os.path.join(root, path), encoding="latin-1") as f:
            for line in f:
                m = ENTRY.match(line)
                if m and not line.lstrip().startswith(("#", "/")):
                    ids.setdefault(int(m.group(2)), namespace)
    return ids


def bare_literals(text, ids):
    """(line, number) of each bare symbol number of the text."""
    for m in TOKEN.finditer(text):
        if m.group("num") and int(m.group("num")) in ids:
            yield text.count("\n", 0, m.start()) + 1, m.group("num")


def source_files(root):
    for folder in SOURCES:
        for dirpath, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                if name.endswith(SUFFIXES) and not ALLOWED.search(rel):
                    yield rel, path


def main(argv):
    if not argv or len(argv) > 2 or (len(argv) == 2 and argv[1] != "--plant"):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    root = argv[0]
    ids = symbol_ids(root)
    found = []
    scans = list(source_files(root))
    texts = [(rel, open(path, encoding="latin-1").read()) for rel, path in scans]
    if len(argv) == 2:
        texts.append(("ulforms/Source/planted.cpp", "void Plant(DDataManager& d) { d.PokeInt(4473, 5); }\n"))
    for rel, text in texts:
        for line, number in bare_literals(text, ids):
            found.append(f"{rel}:{line}: {number} ({ids[int(number)]})")
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} bare symbol numbers: name them by the generated headers (tools/dictionary/README.md)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
