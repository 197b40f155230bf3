#!/usr/bin/env python3
"""Checks the folder layering of the sources: a folder includes only folders below it, and the
folders of the middle tier never include one another (sub-folders of one family may), and no
units (a header with its source) use each other, directly or round a longer circle.
Prints each offending include or circle and exits 1 when there is any."""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
TIERS = {"platform": 0, "common": 1, "projectfiles": 2,
         "pargen": 3, "devicefiles": 3, "deviceupdate": 3, "protocols": 3, "profinet": 3, "netupdater": 3,
         "shell": 4, "apps": 5}
# Sub-folders a family's other sub-folders may include.
FAMILY_SHARED = {"protocols": {"protocols/frame"},
                 "profinet": {"profinet/gsdml", "profinet/catalog"},
                 "protocols/mqtt": {"protocols/mqtt/rules", "protocols/mqtt/parts", "protocols/mqtt/template"}}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of(rel):
    parts = pathlib.PurePosixPath(rel).parts[:-1]
    if parts and parts[0] in ("protocols", "profinet"):
        if len(parts) > 2 and parts[:2] == ("protocols", "mqtt"):
            return "/".join(parts[:3])
        return "/".join(parts[:2])
    return parts[0] if parts else ""


def family_allows(src, dst):
    for family, shared in FAMILY_SHARED.items():
        if src.startswith(family + "/") and dst in shared and dst != src:
            return True
    return False


def unit_circles(uses):
    """The groups of units that reach one another through their includes (Tarjan)."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(u):
        index[u] = low[u] = len(index)
        stack.append(u)
        on_stack.add(u)
        for v in sorted(uses.get(u, ())):
            if v not in index:
                visit(v)
                low[u] = min(low[u], low[v])
            elif v in on_stack:
                low[u] = min(low[u], index[v])
        if low[u] == index[u]:
            group = []
            while True:
                v = stack.pop()
                on_stack.discard(v)
                group.append(v)
                if v == u:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    sys.setrecursionlimit(10000)
    for u in sorted(uses):
        if u not in index:
            visit(u)
    return groups


def main():
    bad = []
    uses = {}
    for path in sorted(ROOT.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        rel = path.relative_to(ROOT).as_posix()
        top = rel.split("/")[0]
        if top not in TIERS:
            continue  # tests, bench, build trees
        src = folder_of(rel)
        unit = rel.rsplit(".", 1)[0]
        for inc in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
            itop = inc.split("/")[0]
            if itop in TIERS and inc.endswith(".h") and inc.rsplit(".", 1)[0] != unit:
                uses.setdefault(unit, set()).add(inc.rsplit(".", 1)[0])
            if itop not in TIERS or "/" not in inc:
                continue
            dst = folder_of(inc)
            if dst == src:
                continue
            if TIERS[itop] > TIERS[top]:
                bad.append(f"{rel}: includes {inc} from a higher folder")
            elif TIERS[itop] == TIERS[top] and not family_allows(src, dst):
                bad.append(f"{rel}: includes {inc} from a sibling folder")
    for group in unit_circles(uses):
        bad.append("units that use each other: " + ", ".join(group))
    for line in bad:
        print(line)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
