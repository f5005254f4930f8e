#!/usr/bin/env python3
"""Named constants from a product's dictionaries.

    dictgen.py --prefix P --out DIR [--ctl FILE]... [--tcc FILE]...

Reads the symbol tables of the .CTL files and the code sets of the .TCC files (the definition databases the
session loads: "#define NAME" opens a table or set, "#end" closes it, each entry is NAME ID [TYPE] "English"
"French", a line whose first non-blank character is '/' is a comment) and writes DIR/Psym.h (namespace Psym, one
`inline constexpr int` per symbol id) and DIR/Ptc.h (namespace Ptc, one nested namespace per code set). The naming
rule is in README.md beside this file. A name the rule cannot make, or a file the session would refuse, stops the
generator with FILE:LINE: and the reason; nothing is written then.
"""
import argparse
import os
import re
import sys
import unicodedata

IDENT = re.compile(r"[A-Za-z_][A-Za-z0-9_]*\Z")
# A symbol's description may begin with the name of its code set and a dot ("ULPREMIUMOPTIONS. Premium option").
SET_REFERENCE = re.compile(r"\s*[A-Z][A-Z0-9_]{2,}\.\s+")
# A radio button's description may be its link: another symbol's entry name and the value the button stands for
# ("AN_IT_PrimeSex 2").
RADIO_LINK = re.compile(r"\s*[A-Za-z][A-Za-z0-9]*_[A-Za-z0-9_]+\s+-?[0-9]+\s*\Z")
# The product and kind prefixes of an entry name ("AN_CK_").
ENTRY_PREFIXES = re.compile(r"[A-Z]+_[A-Z]+_(?=[A-Za-z])")


class DictionaryError(Exception):
    pass


class Entry:
    def __init__(self, name, value, type_word, english, table, where):
        self.name, self.value, self.type_word, self.english, self.table, self.where = (
            name, value, type_word, english, table, where)


def read_database(path):
    """The tables of one definition database in order: [(table name, [Entry...])]."""
    try:
        with open(path, encoding="latin-1") as f:
            lines = f.read().splitlines()
    except OSError as e:
        raise DictionaryError(f"{path}: {e.strerror}")
    tables = []
    current = None
    for number, raw in enumerate(lines, 1):
        where = f"{path}:{number}"
        line = raw.strip()
        if not line or line.startswith("/"):
            continue
        words = line.split(None, 1)
        head = words[0].upper()
        if head == "#DEFINE":
            if current is not None:
                raise DictionaryError(f"{where}: \"#define\" inside table {current[0]} (no \"#end\" before it)")
            name = words[1].split()[0] if len(words) > 1 else ""
            if not name or name.startswith("/"):
                raise DictionaryError(f"{where}: \"#define\" without a table name")
            current = (name, [])
            tables.append(current)
            continue
        if head == "#END":
            if current is None:
                raise DictionaryError(f"{where}: \"#end\" outside a table")
            current = None
            continue
        if current is None:
            raise DictionaryError(f"{where}: an entry outside a table: {line}")
        current[1].append(parse_entry(line, current[0], where))
    if current is not None:
        raise DictionaryError(f"{path}: table {current[0]} has no \"#end\"")
    return tables


ENTRY = re.compile(r"(\S+)\s+(-?\d+)(?:\s+(?!//)([^\s\"'#]+))?\s*(?://)?\s*(.*)\Z")


def parse_entry(line, table, where):
    m = ENTRY.match(line)
    if not m:
        raise DictionaryError(f"{where}: expected NAME ID [TYPE] \"English\" \"French\": {line}")
    name, value, type_word, rest = m.groups()
    english = ""
    if rest and rest[0] in "\"'":
        close = rest.find(rest[0], 1)
        if close < 0:
            raise DictionaryError(f"{where}: unterminated description: {line}")
        english = rest[1:close]
    return Entry(name, int(value), type_word or "", english, table, where)


def ascii_letters(text):
    return unicodedata.normalize("NFKD", text).encode("ascii", "ignore").decode("ascii")


def camel(text):
    """CamelCase of a text: words split at every character other than a letter or digit, apostrophes dropped
    inside words; each word's first letter raised, the rest kept as written, or lowered when the whole text is
    in capitals."""
    text = ascii_letters(text).replace("'", "")
    words = [w for w in re.split(r"[^A-Za-z0-9]+", text) if w]
    letters = [c for c in text if c.isalpha()]
    shouting = bool(letters) and all(c.isupper() for c in letters)
    return "".join(w[0].upper() + (w[1:].lower() if shouting else w[1:]) for w in words)


def entry_identifier(entry):
    """The entry's name by the rule, or raises."""
    if RADIO_LINK.match(entry.english):
        # A radio button's link names another symbol, not this one: the entry name, less its prefixes.
        return camel(ENTRY_PREFIXES.sub("", entry.name, count=1).replace("_", " "))
    name = camel(SET_REFERENCE.sub("", entry.english, count=1))
    if not name or name[0].isdigit():
        name = camel(entry.name.replace("_", " "))
    if not name or name[0].isdigit() or not IDENT.match(name):
        raise DictionaryError(f"{entry.where}: cannot make a name for {entry.name} {entry.value}: neither its "
                              f"description \"{entry.english}\" nor its entry name gives one that begins with a "
                              "letter")
    return name


def assign_names(entries):
    """[(name, entry)] for the distinct values of the entries in dictionary order; a value met again keeps its
    first name, a name met again for another value takes _VALUE after it."""
    named = []
    by_value = {}
    taken = {}
    for entry in entries:
        if entry.value in by_value:
            by_value[entry.value][2].append(entry)
            continue
        name = entry_identifier(entry)
        if name in taken:
            name = f"{name}_{entry.value}".replace("-", "Minus")
            if name in taken:
                raise DictionaryError(f"{entry.where}: the name {name} is taken by {taken[name].where}")
        record = [name, entry, []]
        taken[name] = entry
        by_value[entry.value] = record
        named.append(record)
    return named


def comment_text(text):
    return ascii_letters(text).replace("*/", "* /")


def symbols_header(prefix, ctl_files):
    entries = []
    for path in ctl_files:
        for _, table in read_database(path):
            entries.extend(table)
    out = [f"// Symbol ids of the {prefix} dictionaries ({', '.join(os.path.basename(p) for p in ctl_files)}), "
           "generated by tools/dictionary/dictgen.py.", "#pragma once", "", f"namespace {prefix}sym {{", ""]
    for name, entry, again in assign_names(entries):
        note = f"{entry.table} {entry.type_word}".rstrip() + f": {comment_text(entry.english)}"
        if again:
            note += "; also " + "; ".join(f"{e.table}: {comment_text(e.english)}" for e in again)
        out.append(f"inline constexpr int {name} = {entry.value};  // {note}")
    out += ["", f"}}  // namespace {prefix}sym", ""]
    return "\n".join(out)


def codes_header(prefix, tcc_files):
    out = [f"// Code sets of the {prefix} dictionaries ({', '.join(os.path.basename(p) for p in tcc_files)}), "
           "generated by tools/dictionary/dictgen.py: one namespace per set, named as the set.", "#pragma once", "",
           f"namespace {prefix}tc {{"]
    seen = {}
    for path in tcc_files:
        for set_name, codes in read_database(path):
            where = codes[0].where if codes else path
            if not IDENT.match(set_name):
                raise DictionaryError(f"{where}: the set name {set_name} is not a C++ name")
            if set_name in seen:
                raise DictionaryError(f"{path}: the set {set_name} is defined twice (first in {seen[set_name]})")
            seen[set_name] = path
            out += ["", f"namespace {set_name} {{"]
            for name, entry, _ in assign_names(codes):
                out.append(f"inline constexpr int {name} = {entry.value};  // {comment_text(entry.english)}")
            out.append(f"}}  // namespace {set_name}")
    out += ["", f"}}  // namespace {prefix}tc", ""]
    return "\n".join(out)


def write(path, text):
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="ascii", newline="\n") as f:
        f.write(text)
    os.replace(tmp, path)


def main(argv):
    parser = argparse.ArgumentParser(description="Named constants from a product's dictionaries.")
    parser.add_argument("--prefix", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--ctl", action="append", default=[])
    parser.add_argument("--tcc", action="append", default=[])
    args = parser.parse_args(argv)
    if not re.match(r"[a-z][a-z0-9]*\Z", args.prefix):
        print(f"dictgen: the prefix \"{args.prefix}\" is not lower-case letters and digits", file=sys.stderr)
        return 2
    try:
        symbols = symbols_header(args.prefix, args.ctl)
        codes = codes_header(args.prefix, args.tcc)
    except DictionaryError as e:
        print(f"dictgen: {e}", file=sys.stderr)
        return 1
    os.makedirs(args.out, exist_ok=True)
    write(os.path.join(args.out, f"{args.prefix}sym.h"), symbols)
    write(os.path.join(args.out, f"{args.prefix}tc.h"), codes)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
