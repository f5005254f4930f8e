#!/usr/bin/env python3
"""Named constants from a product's dictionary: <prefix>sym.h (one constexpr int per symbol of the .CTL files, the
entry's own name) and <prefix>tc.h (one namespace per code set of the .TCC files, one constexpr int per code).

dictheader.py OUTDIR PREFIX --ctl FILE... --tcc FILE...
A symbol listed in several tables under one name gives one constant; one name for two ids stops the build.
"""
import re
import sys


def entries(path):
    table = None
    with open(path, encoding='cp1252') as f:
        for line in f:
            line = line.split('//', 1)[0].strip() if not line.lstrip().startswith('#define') else line.strip()
            if line.startswith('#define'):
                table = line.split()[1]
                continue
            if line.startswith('#end') or not line:
                continue
            parts = line.split()
            if len(parts) >= 2 and re.fullmatch(r'-?\d+', parts[1]):
                yield table, parts[0], int(parts[1])


def main():
    outdir, prefix = sys.argv[1], sys.argv[2]
    ctl, tcc, into = [], [], None
    for a in sys.argv[3:]:
        if a in ('--ctl', '--tcc'):
            into = ctl if a == '--ctl' else tcc
        else:
            into.append(a)
    symbols = {}
    for path in ctl:
        for _, name, value in entries(path):
            if symbols.get(name, value) != value:
                sys.exit('%s: %s names both %d and %d' % (path, name, symbols[name], value))
            symbols[name] = value
    with open('%s/%ssym.h' % (outdir, prefix), 'w') as out:
        out.write('// Generated from %s: do not edit.\n#pragma once\n\nnamespace %ssym {\n' % (', '.join(p.split('/')[-1] for p in ctl), prefix))
        for name, value in sorted(symbols.items(), key=lambda kv: kv[1]):
            out.write('constexpr int %s = %d;\n' % (name, value))
        out.write('}  // namespace %ssym\n' % prefix)
    sets = {}
    for path in tcc:
        for table, name, value in entries(path):
            sets.setdefault(table, {})[name] = value
    with open('%s/%stc.h' % (outdir, prefix), 'w') as out:
        out.write('// Generated from %s: do not edit.\n#pragma once\n\nnamespace %stc {\n' % (', '.join(p.split('/')[-1] for p in tcc), prefix))
        for table, codes in sets.items():
            out.write('namespace %s {\n' % table)
            for name, value in codes.items():
                out.write('constexpr int %s = %d;\n' % (name, value))
            out.write('}  // namespace %s\n' % table)
        out.write('}  // namespace %stc\n' % prefix)


main()
