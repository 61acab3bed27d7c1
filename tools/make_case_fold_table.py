#!/usr/bin/env python3
"""Writes src/core/CaseFoldTable.inc: the upper-case form of each letter of
the Basic Multilingual Plane, as Wine compares file and registry names.

Wine upcases each UTF-16 unit through a table of Unicode's simple mappings,
keeping only the pairs that map back (an upper-case letter whose lower case
is the letter again): the dotless i, the long s, the final sigma, the micro
sign and the title-case digraphs keep their own form. Letters outside the
plane (written as surrogate pairs) are not folded. Runs of letters that move
by the same distance, one after another or every other one, make one row.

usage: tools/make_case_fold_table.py > src/core/CaseFoldTable.inc
"""
import sys
import unicodedata


def simple(s):
    return ord(s) if len(s) == 1 else None


def fold(c):
    ch = chr(c)
    up = simple(ch.upper())
    if up is None or up == c or up > 0xFFFF:
        return c
    if simple(chr(up).lower()) != c:
        return c
    return up


rows = []  # [first, last, delta, stride]
for c in range(0x10000):
    if 0xD800 <= c < 0xE000:
        continue
    f = fold(c)
    if f == c:
        continue
    delta = f - c
    if rows:
        first, last, d, stride = rows[-1]
        if d == delta and (c - last == stride or (first == last and c - last in (1, 2))):
            rows[-1] = [first, c, d, c - last]
            continue
    rows.append([c, c, delta, 1])

out = sys.stdout
out.write("// Written by tools/make_case_fold_table.py from Unicode %s; do not edit.\n"
          % unicodedata.unidata_version)
out.write("// {first, last, distance to the upper-case letter, step}\n")
for first, last, delta, stride in rows:
    out.write("{0x%04X, 0x%04X, %d, %d},\n" % (first, last, delta, stride))
