#!/usr/bin/env python3
"""Sorts ThreadSanitizer reports of the window program's tests (log files given) into the
ones where an access of our own code races and the ones where both racing accesses are made
inside Qt's libraries, which are not built with ThreadSanitizer and whose own locking it
cannot see. Lists both; exits 1 when there is any of the first kind."""
import re
import sys

REPORT = re.compile(r"WARNING: ThreadSanitizer: (.*?)\n(.*?)\nSUMMARY[^\n]*\n", re.S)
FRAME = re.compile(r"\s*#\d+ (.*) (\S+) \((\S+?)\+0x[0-9a-f]+\)")
SANITIZER = ("libtsan", "libsanitizer")


def accessing_module(section):
    """The module of the first frame of an access stack that is not the sanitizer's own."""
    for line in section.split("\n")[1:]:
        m = FRAME.match(line)
        if m and not any(s in m.group(2) or s in m.group(3) for s in SANITIZER):
            return m.group(3), m.group(1)
    return "?", "?"


ours, qt = [], 0
for path in sys.argv[1:]:
    text = open(path, errors="replace").read()
    for kind, body in REPORT.findall(text):
        accesses = [s for s in re.split(r"\n\s*\n", body)
                    if re.match(r"\s*(Previous )?(atomic )?(Write|Read) of", s)]
        if not accesses:  # a report of another kind (lock order, unlock): always ours
            ours.append((path, kind, "?"))
            continue
        mods = [accessing_module(a) for a in accesses]
        mine = [fn for mod, fn in mods if not mod.startswith("lib")]
        if mine:
            ours.append((path, kind, mine[0]))
        else:
            qt += 1
print(f"ThreadSanitizer: {qt} reports inside Qt only, {len(ours)} with an access of our code")
for path, kind, fn in ours:
    print(f"  {path}: {kind}: {fn}")
sys.exit(1 if ours else 0)
