#!/usr/bin/env python3
"""Writes a corpus of design files for comparing altivane-cli output before and after a change.

Every item of tests/data/reference.avn is varied in turn: good numbers in several spellings, blank
and unreadable items, numbers beyond single precision, text with characters JSON must escape, bad
tip-button and method items, lower-case and unknown motors; a share of the files is malformed as a
whole (too few items, a quote inside an item, UTF-8 content, bytes that are not code page 932),
and a share has a name that is not UTF-8 or begins with "-".

    make_design_corpus.py FOLDER [COUNT] [SEED]

Writes COUNT files (default 10000) into FOLDER and prints their names, one a line, as bytes.
"""
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REFERENCE = os.path.join(HERE, "..", "tests", "data", "reference.avn")

NUMBERS = [b"0", b"1", b"2.5", b"-3", b"24.8", b"300", b"1e2", b"1.5E-1", b"+7", b" 45 ", b"\t60",
           b".5", b"5.", b"0.001", b"99999", b"3.4e38", b"1e39", b"1e400", b"-0", b"", b"  ", b"abc",
           b"5g", b"1,5", b"\x82\x54", b"e5", b"1e", b"--1", b"0x10", b"nan", b"inf", b"0.04999",
           b"0.05", b"0.25", b"0.35", b"123456.75", b"7.0000005"]
TEXTS = [b"", b"Altivane", b"\x83\x8d\x83\x50\x83\x62\x83\x67", b"back\\slash", b"tab\there",
         b"ctl\x01\x1f\x7f", b"\x83\x5c\x95\x5c", b"\x81\x60\x81\x7c\x87\x40", b"/\\u0041<>&'",
         b"\xb1\xb2\xb3", b"a" * 70]
TRUTHS = [b"True", b"False", b"true", b"FALSE", b"1", b"0", b"2.5", b"", b"yes", b" True "]
BOXES = [b"1", b"0", b"0.4", b"1.5", b"2", b"-1", b"", b"x", b"True"]
FINS = [b"3", b"4", b"6", b"2.5", b"3.5", b"0", b"-1", b"", b"1e10", b"8"]
MOTORS = [b"A8-5", b"A10-3", b"A3-4", b"A8-3", b"B4-2", b"B4-4", b"B4-6", b"B6-2", b"B6-4", b"B6-6",
          b"C5-3", b"C6-3", b"C6-5", b"C6-7", b"D12-3", b"D12-5", b"D12-7", b"c6-5", b"d12-3", b"Z9-9",
          b"", b" C6-5", b"C6-5 "]


def reference_items():
    with open(REFERENCE, "rb") as f:
        line = f.read().rstrip(b"\r\n")
    return [item[1:-1] for item in line.split(b",")]


def vary(items, rng):
    items = list(items)
    for _ in range(rng.choice([1, 1, 2, 3, 5])):
        n = rng.randrange(41) + 1
        if n <= 3:
            items[n - 1] = rng.choice(TEXTS)
        elif n <= 34:
            items[n - 1] = rng.choice(NUMBERS)
        elif n <= 37:
            items[n - 1] = rng.choice(TRUTHS)
        elif n == 38:
            items[n - 1] = rng.choice(FINS)
        elif n == 39:
            items[n - 1] = rng.choice(MOTORS)
        else:
            items[n - 1] = rng.choice(BOXES)
    # The method boxes decide which fields are read: try both often.
    if rng.random() < 0.3:
        items[39], items[40] = b"0", b"1"
        for n in range(19, 35):
            if rng.random() < 0.7:
                items[n - 1] = str(rng.choice([0, 5, 12.5, 30, 250])).encode()
    for n in range(4, 17):  # nudge the shape so results differ
        if rng.random() < 0.15 and items[n - 1] == reference_items_cache[n - 1]:
            items[n - 1] = str(round(float(items[n - 1]) * rng.uniform(0.5, 1.5), rng.choice([0, 1, 3]))).encode()
    if rng.random() < 0.2:
        items[16] = str(rng.randrange(100, 600)).encode()
        items[17] = str(rng.choice([20, 35.5, 60, 150, 500])).encode()
    return items


def line_of(items, rng):
    kind = rng.random()
    body = b",".join(b'"' + item + b'"' for item in items)
    if kind < 0.02:
        body = b",".join(b'"' + item + b'"' for item in items[:rng.randrange(41)])
    elif kind < 0.04:
        n = rng.randrange(41)
        body = b",".join(b'"' + item + (b'"cut' if i == n else b"") + b'"' for i, item in enumerate(items))
    elif kind < 0.05:
        body = body.replace(b"\x83\x8d\x83\x50\x83\x62\x83\x67", "ロケット".encode("utf-8"))
        body = body.replace(b'"Altivane"', '"設計者"'.encode("utf-8"), 1)
    elif kind < 0.06:
        body = body.replace(b'"Altivane"', b'"\x81\xff\xa0"', 1)
    elif kind < 0.07:
        body = b",".join(item for item in items)  # unquoted items
    ending = rng.choice([b"\r\n", b"\n", b"", b"\r\n\r\n"])
    return body + ending


def name_of(i, rng):
    kind = rng.random()
    if kind < 0.03:
        return b"d%05d-\x83\x8d.avn" % i  # code page 932 bytes: not UTF-8
    if kind < 0.04:
        return b"d%05d-\xff.avn" % i
    if kind < 0.05:
        return b"d%05d-" % i + "設計.avn".encode("utf-8")
    if kind < 0.055:
        return b"-d%05d.avn" % i
    if kind < 0.06:
        return b"d%05d \"q\\.avn" % i
    return b"d%05d.avn" % i


def main():
    folder = os.fsencode(sys.argv[1])
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 10000
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 21)
    global reference_items_cache
    reference_items_cache = reference_items()
    os.makedirs(folder, exist_ok=True)
    out = sys.stdout.buffer
    for i in range(count):
        name = name_of(i, rng)
        with open(os.path.join(folder, name), "wb") as f:
            f.write(line_of(vary(reference_items_cache, rng), rng))
        out.write(name + b"\n")


reference_items_cache = []
if __name__ == "__main__":
    main()
