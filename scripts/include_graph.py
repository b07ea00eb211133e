#!/usr/bin/env python3
"""The include graph of src/: checks that every include points down the floors and
that no knot (a set of units that all reach each other through includes) of more
than two units stands outside the platform. A unit is a header with its .cpp.

Usage: include_graph.py [--report] SRC_DIR
Exits 1 and lists the faults when a rule is broken; --report also prints the
folder edges and every knot."""
import os
import re
import sys

# The floors, bottom first. A file may include files of its own floor and below.
FLOORS = ["platform", "shared", "controls", "frame", "music", "services", "scores", "wordgame", "main"]
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def read_graph(src):
    edges = {}
    lines = []
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src)
            unit = os.path.splitext(rel)[0]
            edges.setdefault(unit, set())
            with open(path, encoding="latin-1") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = os.path.splitext(m.group(1))[0]
                    lines.append((rel, number, unit, target))
                    if target != unit:
                        edges[unit].add(target)
    return edges, lines


def knots(edges):
    """Strongly connected components (Tarjan), iteratively."""
    index, low, on_stack, stack, result, counter = {}, {}, set(), [], [], [0]
    for start in sorted(edges):
        if start in index:
            continue
        work = [(start, iter(sorted(edges.get(start, ()))))]
        index[start] = low[start] = counter[0]
        counter[0] += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in edges:
                    continue
                if child not in index:
                    index[child] = low[child] = counter[0]
                    counter[0] += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(edges.get(child, ())))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    top = stack.pop()
                    on_stack.discard(top)
                    component.append(top)
                    if top == node:
                        break
                result.append(sorted(component))
    return result


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    report = "--report" in sys.argv
    src = args[0] if args else "src"
    edges, lines = read_graph(src)
    faults = []
    for rel, number, unit, target in lines:
        here, there = unit.split("/")[0], target.split("/")[0]
        if here not in FLOORS:
            faults.append(f"{rel}: folder {here}/ has no place in the floor order")
            continue
        if there not in FLOORS:
            faults.append(f"{rel}:{number}: includes {target} from a folder outside the floors")
            continue
        if FLOORS.index(there) > FLOORS.index(here):
            faults.append(f"{rel}:{number}: includes {target}, which is on a higher floor ({there} above {here})")
    found = [k for k in knots(edges) if len(k) > 1]
    for k in found:
        if len(k) > 2 and not all(u.startswith("platform/") for u in k):
            faults.append("knot of %d units: %s" % (len(k), ", ".join(k)))
    if report:
        folder_edges = sorted({(u.split("/")[0], t.split("/")[0]) for u, ts in edges.items() for t in ts
                               if u.split("/")[0] != t.split("/")[0]})
        print("Floors, bottom first: " + " < ".join(FLOORS))
        print("Folder edges: " + ", ".join(f"{a}->{b}" for a, b in folder_edges))
        print("Units: %d; knots of more than one unit: %s" % (
            len(edges), "; ".join("{" + ", ".join(k) + "}" for k in found) or "none"))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
