#!/usr/bin/env python3
"""The reference reader of an event-log file (.fls) for the start-up benchmarks.

What `lumo-cli log info` needs and nothing more, written the plain way a script would:
the header, the ring's seam, the records accepted by code, length, check byte and date,
their kinds, the time order and the fill percentage; no text is decoded. It prints the
same counts as `lumo-cli log info`, so a benchmark can check both read the same file
before it compares their times.

Usage: naive_log_reader.py FILE.fls
"""

import sys

KINDS = {
    0x03: 1, 0x13: 2, 0x25: 3, 0x26: 3, 0x56: 4, 0x58: 4, 0x5A: 4, 0x5B: 4,
    0x38: 5, 0x3B: 5, 0x3C: 5, 0x49: 6, 0x4C: 6, 0x4D: 6, 0x6E: 7,
    0x74: 8, 0x75: 8, 0x77: 8, 0x79: 8, 0x84: 8, 0x94: 8, 0xA4: 8, 0xC5: 9,
}
HEADER_SIZE = 128
DAYS = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]


def leap(y):
    return (y % 4 == 0 and y % 100 != 0) or y % 400 == 0


def seconds(y, mo, d, h, mi, s):
    """Seconds since 2000-01-01, or None for no valid date."""
    if mo < 1 or mo > 12 or d < 1 or h > 23 or mi > 59 or s > 59:
        return None
    if d > (29 if mo == 2 and leap(y) else DAYS[mo - 1]):
        return None
    days = 0
    for year in range(2000, y):
        days += 366 if leap(year) else 365
    for month in range(1, mo):
        days += 29 if month == 2 and leap(y) else DAYS[month - 1]
    days += d - 1
    return ((days * 24 + h) * 60 + mi) * 60 + s


def stamp_time(b, p):
    s = (b[p + 1] << 24) | (b[p + 2] << 16) | (b[p + 3] << 8) | b[p + 4]
    return seconds(2000 + (s >> 28), (s >> 24) & 15, (s >> 19) & 31, (s >> 14) & 31, (s >> 8) & 63, s & 63)


def record_length(b, p):
    """Length of a record with a valid code and check byte at p, else 0."""
    c = b[p]
    if c not in KINDS:
        return 0
    n = 2 * (c & 15)
    if p + n > len(b):
        return 0
    if sum(b[p:p + n - 1]) & 255 != b[p + n - 1]:
        return 0
    return n


def find_seam(b, start):
    previous = 0
    power_stop = False
    after_clock14 = False
    p = start
    while p < len(b):
        n = record_length(b, p)
        if not n:
            p += 1
            continue
        t = stamp_time(b, p)
        if t is not None:
            c = b[p]
            write = c in (0x25, 0x26)
            clock = write and b[p + 5] == 11 and b[p + 6] <= 5
            clock14 = write and b[p + 5] == 11 and b[p + 6] == 14
            is_power_stop = c == 0x13 and ((b[p + 4] >> 6) & 3) == 0
            exempt = after_clock14 or power_stop or clock or is_power_stop or clock14
            after_clock14 = clock14
            if not exempt and t + 3600 < previous:
                return p
            previous = t
            power_stop = is_power_stop
        p += n
    return None


def read(path):
    with open(path, "rb") as f:
        b = f.read()
    header = len(b) >= HEADER_SIZE and b[:5] == b"\xaa" * 5
    start = HEADER_SIZE if header else 0
    seam = find_seam(b, start)
    events = []  # (time, kind)
    accepted = 0
    out_of_order = False

    def scan(lo, hi):
        nonlocal accepted, out_of_order
        p = lo
        if p == 0 and header:
            p = HEADER_SIZE
        while p < hi:
            n = record_length(b, p)
            t = stamp_time(b, p) if n else None
            if t is None:
                p += 1
                continue
            c = b[p]
            accepted += n
            if events and t < events[-1][0]:
                out_of_order = True
            if c not in (0x25, 0x26) or (b[p + 5] < 72 and b[p + 6] < 43):
                events.append((t, KINDS[c]))
            p += n

    if seam is not None:
        scan(seam, len(b))
        scan(0, seam)
    else:
        scan(0, len(b))
    counts = [0] * 10
    for _, kind in events:
        counts[kind] += 1
    by_time = sorted(range(len(events)), key=lambda i: events[i][0]) if out_of_order else list(range(len(events)))
    fill = accepted * 100.0 / len(b) if b else 0.0
    return len(events) + (1 if header else 0), counts, fill, by_time


def main():
    if len(sys.argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    records, counts, fill, _ = read(sys.argv[1])
    print("records:", records)
    for kind in range(1, 10):
        print("kind %d: %d" % (kind, counts[kind]))
    print("fill: %.4f" % fill)
    return 0


if __name__ == "__main__":
    sys.exit(main())
