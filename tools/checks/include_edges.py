#!/usr/bin/env python3
"""The include edges of the house plan.

Every deliverable (and each area of a layered one) is a layer that may include the public headers (Include/) of
the layers below it that it uses, and nothing else: not a higher layer, not a layer it does not use, and never
another deliverable's private headers (its Source/ folder). The window-free core (utilkit, the
engines, the outside libraries below corekit, corekit's data model and the calculation tools) includes no
window header and no Qt header. corekit's report engine uses the GDI layer of platform/owl (device contexts,
GDI objects, the Win32 types and messages) and none of its window headers. A deliverable's tests may include
any public header and their own deliverable's private ones, but no other deliverable's private headers.

Prints one line per forbidden include, FILE:LINE: HEADER (why), and exits 1 when there is one.

    include_edges.py ROOT [--plant window|layer|source]

--plant adds one forbidden include to the scan, so a test can show the check failing on it: "window" as if
ulcalc/Source had a file including "owl/window.h", "layer" as if corekit's data model included the report
frame, "source" as if sharedforms included the window layer's private window record.
"""
import os
import re
import sys

SOURCES = (".cpp", ".c", ".h", ".hpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')

# The GDI layer inside platform/owl: what the report engine may draw and write pages with.
GDI_HEADERS = {"owl/win/wingdi.h", "owl/win/winuser.h", "owl/win/mmsystem.h", "owl/geometry.h", "owl/gdiobjec.h",
               "owl/dc.h"}

# The layers: folder, area (a subfolder of Include/, Source/ and Tests/), the layers it uses directly, whether it
# belongs to the window-free core and whether it may include Qt. What a layer may include is what it uses and
# everything those use in turn.
PLAN = {
    "plnwin32": dict(path="platform/win32", uses=[]),
    "plnowlbase": dict(path="platform/owlbase", uses=["plnwin32"]),
    "plnmsxml": dict(path="platform/msxml", uses=["plnwin32"]),
    "gdi": dict(path="platform/owl", headers=GDI_HEADERS, uses=["plnowlbase", "plnwin32"], qt=True),
    "plnowl": dict(path="platform/owl", uses=["gdi", "plnowlbase", "plnwin32"], qt=True),
    "mqic32": dict(path="platform/mqi", uses=[]),
    "utilkit": dict(path="utilkit", uses=["plnwin32"], core=True),
    "sharedcore": dict(path="outside/sharedcore", uses=["plnwin32"], core=True),
    "calchub": dict(path="outside/calchub", uses=["plnwin32"], core=True),
    "liferates": dict(path="outside/liferates", uses=["plnwin32"], core=True),
    "ulrates": dict(path="outside/ulrates", uses=["sharedcore", "utilkit"], core=True),
    "ulcalc": dict(path="ulcalc", uses=["utilkit", "calchub", "sharedcore"], core=True),
    "lifecalc": dict(path="lifecalc", uses=["utilkit", "calchub", "liferates", "sharedcore"], core=True),
    "anncalc": dict(path="anncalc", uses=["utilkit", "sharedcore"], core=True),
    "rrifcalc": dict(path="rrifcalc", uses=["sharedcore"], core=True),
    "msgkit": dict(path="msgkit", uses=["utilkit", "plnowl", "plnwin32", "mqic32"]),
    "backoffice": dict(path="outside/backoffice", uses=["mqic32", "plnwin32", "msgkit"]),
    "corekit/datamodel": dict(path="corekit", area="datamodel",
                              uses=["utilkit", "sharedcore", "plnowlbase", "plnmsxml"], core=True),
    "corekit/report": dict(path="corekit", area="report", uses=["corekit/datamodel", "gdi"]),
    "corekit/preview": dict(path="corekit", area="preview", uses=["corekit/report", "plnowl"]),
    "corekit/framework": dict(path="corekit", area="framework", uses=["corekit/preview", "plnowl"]),
    "sharedforms": dict(path="outside/sharedforms", uses=["corekit/framework", "sharedcore", "utilkit", "plnmsxml"]),
    # The product documents use the engine's public header of its input keywords; the engine itself is a plug-in.
    "ulforms": dict(path="ulforms", uses=["sharedforms", "ulrates", "calchub", "ulcalc"]),
    "lifeforms": dict(path="lifeforms", uses=["sharedforms", "liferates", "calchub", "lifecalc"]),
    "annforms": dict(path="annforms", uses=["sharedforms", "anncalc", "msgkit"]),
    "quotelink": dict(path="quotelink", uses=["annforms", "msgkit", "sharedforms", "plnowl"]),
    "rrifforms": dict(path="rrifforms", uses=["sharedforms", "rrifcalc"]),
    "uitext": dict(path="uitext", uses=["plnowl"]),
    "uitextfr": dict(path="uitextfr", uses=["plnowl"]),
    "serfscan": dict(path="serfscan", uses=["plnwin32"]),
    # The desktop names its commands by the resource libraries' ids (uitextres.h).
    # The exchange file and the product-family switch, linked by the desktop and propctl.
    "famswitch": dict(path="famswitch", uses=["ulforms", "lifeforms", "sharedforms", "corekit/datamodel", "utilkit"]),
    "illusdesk": dict(path="illusdesk", uses=["famswitch", "ulforms", "rrifforms", "lifeforms", "annforms", "quotelink", "sharedforms", "msgkit", "plnowl", "uitext"]),
}
# The programs of tools/: each may use any public header (and Qt); the calculation tools are window-free.
CALC_TOOLS = ["calcrun.cpp", "rrifrun.cpp", "andump.cpp", "uldump.cpp", "CalcRun.cpp", "CalcRun.h"]
CALC_TOOL_USES = ["utilkit", "sharedcore", "calchub", "liferates", "ulrates", "ulcalc", "lifecalc", "anncalc",
                  "rrifcalc"]

PLANTS = {
    "window": ("ulcalc/Source/planted.cpp", "owl/window.h"),
    "layer": ("corekit/Source/datamodel/planted.cpp", "DReportFrame.h"),
    "source": ("outside/sharedforms/Source/planted.cpp", "wnd.h"),
}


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


def folder_of(root, unit, kind):
    plan = PLAN[unit]
    path = os.path.join(root, plan["path"], kind)
    return os.path.join(path, plan["area"]) if plan.get("area") else path


def closure(unit):
    seen, todo = set(), [unit]
    while todo:
        u = todo.pop()
        if u in seen:
            continue
        seen.add(u)
        todo.extend(PLAN[u]["uses"])
    return seen


class Index:
    """Which layer's public and private headers answer to an include name."""

    def __init__(self, root):
        self.public, self.private = {}, {}
        for unit, plan in PLAN.items():
            public = headers_under(folder_of(root, unit, "Include"))
            if "headers" in plan:
                public &= plan["headers"]
            elif unit == "plnowl":
                public -= GDI_HEADERS
            for name in public:
                self.public.setdefault(name, set()).add(unit)
            if unit != "gdi":
                for name in headers_under(folder_of(root, unit, "Source")):
                    self.private.setdefault(name, set()).add(unit)
        self.core = set()
        for unit, plan in PLAN.items():
            if plan.get("core"):
                self.core.add(unit)
        self.windows = {u for u in PLAN if not self.core_layer(u)}

    def core_layer(self, unit):
        return unit in self.core or unit in ("plnwin32", "plnowlbase", "plnmsxml")


def own_layers(unit, tests):
    """The layers whose headers are a file's own: its layer's (the window layer holds the GDI layer); for a test,
    every area of its deliverable."""
    if tests:
        return {u for u, p in PLAN.items() if p["path"] == PLAN[unit]["path"]}
    return {unit, "gdi"} if unit == "plnowl" else {unit}


def scanned(root):
    """(file, layer, may use, own deliverable's layers, tests, qt allowed) for every file of every layer."""
    for unit, plan in PLAN.items():
        if unit == "gdi":
            continue
        for kind in ("Source", "Include", "Tests"):
            top = folder_of(root, unit, kind)
            own = own_layers(unit, kind == "Tests")
            for dirpath, _, files in os.walk(top):
                for f in sorted(files):
                    if f.endswith(SOURCES):
                        yield (os.path.join(dirpath, f), unit, closure(unit), own, kind == "Tests",
                               plan.get("qt", False))
    every = set(PLAN)
    tools = os.path.join(root, "tools")
    for dirpath, _, files in os.walk(tools):
        if os.path.relpath(dirpath, tools).split(os.sep)[0] == "checks":
            continue
        for f in sorted(files):
            if not f.endswith(SOURCES):
                continue
            if f in CALC_TOOLS and dirpath == tools:
                uses = set().union(*(closure(u) for u in CALC_TOOL_USES))
                yield os.path.join(dirpath, f), "calculation tool", uses, set(), False, False
            else:
                yield os.path.join(dirpath, f), "tools", every, set(), False, True


def unplanned(root):
    """Folders holding a Source/ folder (deliverables, at the top and in platform/ and outside/) not in the plan."""
    planned = {p["path"] for p in PLAN.values()}
    for top in ("", "platform", "outside"):
        base = os.path.join(root, top)
        for name in sorted(os.listdir(base)) if os.path.isdir(base) else []:
            folder = os.path.join(top, name) if top else name
            if os.path.isdir(os.path.join(root, folder, "Source")) and folder not in planned:
                yield folder


def verdict(index, name, qt_include, unit, uses, own, tests, qt):
    """Why the include is forbidden, or None."""
    if qt_include:
        return None if qt or tests or unit == "tools" else "Qt in a layer without windows"
    public = index.public.get(name, set())
    private = index.private.get(name, set())
    if (public | private) & own:
        return None  # the layer's own header
    if public & uses:
        return None
    if tests and public:
        return None  # a test may use any public header
    if public:
        higher = sorted(public)
        if unit in index.core or unit == "calculation tool":
            if any(u in index.windows for u in public):
                return "a window header in the window-free core (%s)" % ", ".join(higher)
        return "%s does not use %s" % (unit, ", ".join(higher))
    if private - own:
        return "the private header of %s" % ", ".join(sorted(private - own))
    return None


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip())
        return 2
    root = argv[1]
    plants = []
    args = argv[2:]
    for i, a in enumerate(args):
        if a == "--plant":
            kind = args[i + 1] if i + 1 < len(args) and not args[i + 1].startswith("-") else "window"
            if kind not in PLANTS:
                print("include_edges: no plant %r (%s)" % (kind, ", ".join(PLANTS)))
                return 2
            plants.append(kind)
    index = Index(root)
    scans = [(path, unit, uses, own, tests, qt, open(path, encoding="latin-1").read().splitlines())
             for path, unit, uses, own, tests, qt in scanned(root)]
    for kind in plants:
        path, header = PLANTS[kind]
        unit = {"window": "ulcalc", "layer": "corekit/datamodel", "source": "sharedforms"}[kind]
        own = own_layers(unit, False)
        scans.append((os.path.join(root, path), unit, closure(unit), own, False, False,
                      ['#include "%s"' % header]))
    found = 0
    for folder in unplanned(root):
        print("%s: a deliverable the house plan does not name (add it to PLAN)" % folder)
        found += 1
    for path, unit, uses, own, tests, qt, lines in scans:
        for number, line in enumerate(lines, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            name = m.group(2)
            qt_include = m.group(1) == "<" and re.match(r"Q[A-Za-z]", name) is not None
            if m.group(1) == "<" and not qt_include:
                continue
            if m.group(1) == '"' and os.path.exists(os.path.join(os.path.dirname(path), name)):
                continue  # beside the file
            why = verdict(index, name, qt_include, unit, uses, own, tests, qt)
            if why:
                print("%s:%d: %s (%s)" % (os.path.relpath(path, root), number, name, why))
                found += 1
    if found:
        print("include_edges: %d include(s) across an edge the house plan forbids" % found)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
