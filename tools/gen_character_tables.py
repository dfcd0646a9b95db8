#!/usr/bin/env python3
"""Writes runtime/tolv-base/src/lang/CharacterData.cpp: the packed property tables of Character for
the UTF-16 code units U+0000..U+FFFF, Unicode 5.1.0.

Run by hand (never from the build) after `apt-get install unicode-data`:
    python3 tools/gen_character_tables.py [UCD directory, default /usr/share/unicode]
Debian's files are of a later Unicode version: code points whose DerivedAge.txt age is above 5.1
are dropped (unassigned), and the properties of the rest are taken as those files state them.

Property word of a unit:
    bits 0-4    general category (numbering below; 0: unassigned)
    bits 9-13   digit offset: (c + (word >> 9)) & 0x1F is the digit value
    bits 14-15  numeric kind (both set: a letter that is a digit of value 10..35)
    bits 16-18  identifier kind (4: white space)
    bit 20      has an upper-case form: unit - case offset
    bit 21      has a lower-case form: unit + case offset
    bits 22-31  case offset, signed; -512 means: look the unit up in the case exception table
Packing: X[c >> 6] is a Y block; Y[(X[c >> 6] << 5) + ((c >> 1) & 0x1F)] is an even A index;
A[that + (c & 1)] is the word. X is written as 512 units (two bytes each, low byte first), Y as one
unit per entry, A as two units per entry (upper half first).
The generator checks its own counts and writes nothing when one of them is off.
"""
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "runtime/tolv-base/src/lang/CharacterData.cpp"

CATEGORIES = {
    "Lu": 1, "Ll": 2, "Lt": 3, "Lm": 4, "Lo": 5, "Mn": 6, "Me": 7, "Mc": 8, "Nd": 9, "Nl": 10, "No": 11,
    "Zs": 12, "Zl": 13, "Zp": 14, "Cc": 15, "Cf": 16, "Co": 18, "Cs": 19, "Pd": 20, "Ps": 21, "Pe": 22,
    "Pc": 23, "Po": 24, "Sm": 25, "Sc": 26, "Sk": 27, "So": 28, "Pi": 29, "Pf": 30,
}
EXCEPTION_OFFSET = -512


def parse_age(text):
    major, minor = text.split(".")
    return int(major), int(minor)


def load(ucd):
    ages = {}
    for line in (ucd / "DerivedAge.txt").read_text(encoding="utf-8").splitlines():
        line = line.split("#")[0].strip()
        if not line:
            continue
        codes, age = (part.strip() for part in line.split(";"))
        first, _, last = codes.partition("..")
        for c in range(int(first, 16), int(last or first, 16) + 1):
            if c <= 0xFFFF:
                ages[c] = parse_age(age)

    def kept(c):
        return c <= 0xFFFF and c in ages and ages[c] <= (5, 1)

    records = {}
    range_start = None
    for line in (ucd / "UnicodeData.txt").read_text(encoding="utf-8").splitlines():
        fields = line.split(";")
        c = int(fields[0], 16)
        if fields[1].endswith(", First>"):
            range_start = c
            continue
        if fields[1].endswith(", Last>"):
            codes = range(range_start, c + 1)
        else:
            codes = [c]
        for code in codes:
            if kept(code):
                records[code] = fields
    return records, kept


def words(records, kept):
    word = [0] * 0x10000
    exceptions = []
    stats = {"upper": 0, "lower": 0, "exceptions": 0, "white": 0, "letterDigits": 0}
    for c, f in records.items():
        w = CATEGORIES[f[2]]
        if f[2] == "Nd":
            w |= ((int(f[6]) - c) & 0x1F) << 9
        upper = int(f[12], 16) if f[12] else None
        lower = int(f[13], 16) if f[13] else None
        if upper is not None and not kept(upper):
            upper = None
        if lower is not None and not kept(lower):
            lower = None
        offsets = set()
        if upper is not None:
            w |= 1 << 20
            offsets.add(c - upper)
            stats["upper"] += 1
        if lower is not None:
            w |= 1 << 21
            offsets.add(lower - c)
            stats["lower"] += 1
        if offsets:
            if len(offsets) == 1 and -511 <= next(iter(offsets)) <= 511:
                offset = next(iter(offsets))
            else:
                offset = EXCEPTION_OFFSET
                exceptions.append((c, upper if upper is not None else c, lower if lower is not None else c))
                stats["exceptions"] += 1
            w |= (offset & 0x3FF) << 22
        word[c] = w
    # Letters that count as digits 10..35.
    for first, last in ((0x41, 0x5A), (0x61, 0x7A), (0xFF21, 0xFF3A), (0xFF41, 0xFF5A)):
        for c in range(first, last + 1):
            value = 10 + c - first
            word[c] |= (3 << 14) | (((value - 10 - c) & 0x1F) << 9)
            stats["letterDigits"] += 1
    white = [c for c, f in records.items() if f[2] in ("Zs", "Zl", "Zp") and c not in (0x00A0, 0x2007, 0x202F)]
    white += list(range(0x09, 0x0E)) + list(range(0x1C, 0x20))
    for c in white:
        word[c] |= 4 << 16
        stats["white"] += 1
    return word, sorted(exceptions), stats


def pack(word):
    a_pairs = {}
    a = []
    y_blocks = {}
    y = []
    x = []
    for block in range(1024):
        entries = []
        for pair in range(32):
            c = block * 64 + pair * 2
            key = (word[c], word[c + 1])
            if key not in a_pairs:
                a_pairs[key] = len(a)
                a.extend(key)
            entries.append(a_pairs[key])
        key = tuple(entries)
        if key not in y_blocks:
            y_blocks[key] = len(y_blocks)
            y.extend(entries)
        x.append(y_blocks[key])
    assert max(x) < 256 and len(a) < 0x10000
    return x, y, a


def check(word, x, y, a, stats):
    for c in range(0x10000):
        assert a[y[(x[c >> 6] << 5) + ((c >> 1) & 0x1F)] + (c & 1)] == word[c]
    categories = [w & 0x1F for w in word]
    expected = {
        "assigned": (sum(1 for k in categories if k), 61844),
        "Cs": (categories.count(19), 2048),
        "Co": (categories.count(18), 6400),
        "Lu": (categories.count(1), 1022),
        "Ll": (categories.count(2), 1245),
        "Lt": (categories.count(3), 31),
        "Nd": (categories.count(9), 310),
        "upper": (stats["upper"], 991),
        "lower": (stats["lower"], 983),
        "exceptions": (stats["exceptions"], 100),
        "white": (stats["white"], 25),
        "letterDigits": (stats["letterDigits"], 104),
    }
    bad = {k: v for k, v in expected.items() if v[0] != v[1]}
    if bad:
        sys.exit(f"counts off (found, expected): {bad}")


def units(values, per_line=12):
    lines = []
    for i in range(0, len(values), per_line):
        lines.append("    " + ", ".join(f"0x{v:04X}" for v in values[i:i + per_line]) + ",")
    return "\n".join(lines)


def main():
    ucd = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "/usr/share/unicode")
    records, kept = load(ucd)
    word, exceptions, stats = words(records, kept)
    x, y, a = pack(word)
    check(word, x, y, a, stats)
    x_units = [x[2 * i] | (x[2 * i + 1] << 8) for i in range(512)]
    a_units = []
    for w in a:
        a_units += [w >> 16, w & 0xFFFF]
    rows = "\n".join(f"    {{0x{c:04X}, 0x{u:04X}, 0x{l:04X}}}," for c, u, l in exceptions)
    OUT.write_text(f"""// Generated by tools/gen_character_tables.py from the unicode-data package's UnicodeData.txt
// and DerivedAge.txt (Unicode 5.1.0 code points of U+0000..U+FFFF); do not edit. To rerun:
//     python3 tools/gen_character_tables.py [UCD directory]
#include "CharacterData.h"

namespace tolv::base::java::lang::detail {{

const char16_t kCharacterX[kCharacterXUnits] = {{
{units(x_units)}
}};

const char16_t kCharacterY[kCharacterYUnits] = {{
{units(y)}
}};

const char16_t kCharacterA[kCharacterAUnits] = {{
{units(a_units)}
}};

const CaseException kCaseExceptions[kCaseExceptionCount] = {{
{rows}
}};

}}  // namespace tolv::base::java::lang::detail
""", encoding="utf-8")
    (OUT.parent / "CharacterData.h").write_text(f"""#pragma once
// Generated by tools/gen_character_tables.py with CharacterData.cpp; do not edit.
#include <cstdint>

namespace tolv::base::java::lang::detail {{

inline constexpr std::int32_t kCharacterXUnits = 512;
inline constexpr std::int32_t kCharacterYUnits = {len(y)};
inline constexpr std::int32_t kCharacterAEntries = {len(a)};
inline constexpr std::int32_t kCharacterAUnits = {len(a_units)};
inline constexpr std::int32_t kCaseExceptionCount = {len(exceptions)};

// A unit whose case offset does not fit its word; a form equal to the unit means none.
struct CaseException {{
    char16_t unit;
    char16_t upper;
    char16_t lower;
}};

extern const char16_t kCharacterX[kCharacterXUnits];
extern const char16_t kCharacterY[kCharacterYUnits];
extern const char16_t kCharacterA[kCharacterAUnits];
extern const CaseException kCaseExceptions[kCaseExceptionCount];

}}  // namespace tolv::base::java::lang::detail
""", encoding="utf-8")
    print(f"Y {len(y)} entries ({len(y) // 32} blocks), A {len(a)} entries, {len(exceptions)} case exceptions")


if __name__ == "__main__":
    main()
