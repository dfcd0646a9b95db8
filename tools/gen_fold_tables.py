#!/usr/bin/env python3
"""Writes engine/access/FoldTables.cpp: the plain and the ASCII folding of every code point, over the
Unicode 5.1.0 character data.

Run by hand (never from the build) after `apt-get install unicode-data`:
    python3 tools/gen_fold_tables.py [UCD directory, default /usr/share/unicode]
Debian's files are of a later Unicode version; the code points assigned after 5.1 are dropped
(DerivedAge.txt) and the few categories that changed since are set back below.
The generator checks its own counts and writes nothing when one of them is off.
"""
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "engine/access/FoldTables.cpp"
TRANSLITERATION = pathlib.Path(__file__).resolve().parent / "fold_transliteration.txt"

LIMIT = 0x30000  # nothing at or above folds to anything
BLOCK = 128
KEPT = {"Lu", "Ll", "Lt", "Nd", "Nl"}

# 5.1.0 categories of code points whose category changed later.
CATEGORY_OVERRIDES = {0x00AA: "Ll", 0x00BA: "Ll", 0x2071: "Ll", 0x207F: "Ll", 0x2C7C: "Ll"}
CATEGORY_OVERRIDES.update({c: "Ll" for c in range(0x1D62, 0x1D6B)})
CATEGORY_OVERRIDES.update({c: "Lo" for c in range(0x10D0, 0x10FB)})
CATEGORY_OVERRIDES.update({c: "Lo" for c in range(0x13A0, 0x13F5)})

FIXED = {0x00DF: [0x73, 0x73], 0x0131: [0x69], 0x1D6A4: [0x69]}
# ASCII folding: Yr is spelled out, two letters keep their plain form untransliterated.
ASCII_FIXED = {0x01A6: [0x79, 0x72]}
ASCII_PLAIN = {0x01F6, 0x2C6F}


def read_ages(ucd):
    assigned = set()
    for line in (ucd / "DerivedAge.txt").read_text().splitlines():
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        span, age = (part.strip() for part in line.split(";"))
        major, minor = (int(x) for x in age.split("."))
        if (major, minor) > (5, 1):
            continue
        first, _, last = span.partition("..")
        for c in range(int(first, 16), int(last or first, 16) + 1):
            assigned.add(c)
    return assigned


def read_data(ucd, assigned):
    category, decomposition, lower = {}, {}, {}
    pending = None
    for line in (ucd / "UnicodeData.txt").read_text().splitlines():
        fields = line.split(";")
        c = int(fields[0], 16)
        if fields[1].endswith(", First>"):
            pending = c
            continue
        span = range(pending, c + 1) if fields[1].endswith(", Last>") else range(c, c + 1)
        pending = None
        for cp in span:
            if cp not in assigned:
                continue
            category[cp] = fields[2]
            if fields[5]:
                decomposition[cp] = [int(x, 16) for x in fields[5].split() if not x.startswith("<")]
            if fields[13]:
                lower[cp] = int(fields[13], 16)
    category.update({c: v for c, v in CATEGORY_OVERRIDES.items() if c in category})
    return category, decomposition, lower


def read_transliteration():
    table = {}
    for line in TRANSLITERATION.read_text().splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        text, letters = line.split("\t")
        for c in letters.split():
            table[int(c, 16)] = [ord(ch) for ch in text]
    return table


def expand(c, decomposition):
    if c not in decomposition:
        return [c]
    return [x for d in decomposition[c] for x in expand(d, decomposition)]


def plain_form(c, category, decomposition, lower):
    cat = category.get(c)
    if c == 0x26:
        return [c]
    if cat in ("Lt", "Nd", "Nl"):
        return [c]
    if cat not in ("Lu", "Ll"):
        return []
    if c in FIXED:
        return FIXED[c]
    kept = [x for x in expand(c, decomposition) if category.get(x) in KEPT]
    return [lower.get(x, x) for x in kept]


def ascii_form(c, plain, table):
    if c in ASCII_FIXED:
        return ASCII_FIXED[c]
    if c in ASCII_PLAIN:
        return plain
    return [x for p in plain for x in table.get(p, [p])]


def utf8(cps):
    return "".join(chr(c) for c in cps).encode("utf-8")


def check(name, value, expected, failures):
    if value != expected:
        failures.append(f"{name}: {value}, expected {expected}")


def main():
    ucd = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "/usr/share/unicode")
    assigned = read_ages(ucd)
    category, decomposition, lower = read_data(ucd, assigned)
    table = read_transliteration()

    plain, ascii_ = {}, {}
    for c in category:
        p = plain_form(c, category, decomposition, lower)
        if p:
            plain[c] = p
            ascii_[c] = ascii_form(c, p, table)

    failures = []
    check("non-empty plain forms", len(plain), 3785, failures)
    check("plain forms of several code points", sum(1 for p in plain.values() if len(p) > 1), 24, failures)
    check("transliterated letters", len(table), 179, failures)
    check("code points whose foldings differ", sum(1 for c in plain if plain[c] != ascii_[c]), 269, failures)
    for c in plain:
        if c >= LIMIT:
            failures.append(f"U+{c:04X} folds to something at or above the table limit")
        source_bytes = 1 if c < 0x100 else len(utf8([c]))  # bytes 0x80-0xFF decode alone too
        for form in (plain[c], ascii_[c]):
            if len(form) > 3 or len(utf8(form)) > 4 or len(utf8(form)) > 2 * source_bytes:
                failures.append(f"U+{c:04X}: form {form} too long")
            for x in form:
                if x not in category:
                    failures.append(f"U+{c:04X}: U+{x:04X} is not assigned in 5.1")
    if failures:
        sys.exit("gen_fold_tables: " + "; ".join(failures))

    # Entry 0 is the empty pair; each distinct pair of forms is stored once.
    entries, entry_index = [([], [])], {((), ()): 0}
    values = [0] * LIMIT
    for c in sorted(plain):
        key = (tuple(plain[c]), tuple(ascii_[c]))
        if key not in entry_index:
            entry_index[key] = len(entries)
            entries.append((plain[c], ascii_[c]))
        values[c] = entry_index[key]
    blocks, block_index, index = [], {}, []
    for start in range(0, LIMIT, BLOCK):
        block = tuple(values[start:start + BLOCK])
        if block not in block_index:
            block_index[block] = len(blocks)
            blocks.append(block)
        index.append(block_index[block])

    def form_init(form):
        data = utf8(form)
        return "{" + str(len(data)) + ", {" + ", ".join(f"0x{b:02X}" for b in data.ljust(4, b"\0")) + "}}"

    lines = [
        "// Generated by tools/gen_fold_tables.py from Debian's unicode-data (Unicode 5.1.0 subset);",
        "// do not edit. Rerun: python3 tools/gen_fold_tables.py",
        '#include "engine/access/FoldTables.h"',
        "",
        "namespace com::kest::quor::access::fold {",
        "",
        f"const std::uint16_t blockIndex[{len(index)}] = {{",
    ]
    for row in range(0, len(index), 16):
        lines.append("    " + " ".join(f"{v}," for v in index[row:row + 16]))
    lines += ["};", "", f"const std::uint16_t blocks[{len(blocks)}][{BLOCK}] = {{"]
    for block in blocks:
        lines.append("    {")
        for row in range(0, BLOCK, 16):
            lines.append("        " + " ".join(f"{v}," for v in block[row:row + 16]))
        lines.append("    },")
    lines += ["};", "", f"const Entry entries[{len(entries)}] = {{"]
    for p, a in entries:
        lines.append(f"    {{{form_init(p)}, {form_init(a)}}},")
    lines += ["};", "", "}  // namespace com::kest::quor::access::fold", ""]
    OUT.write_text("\n".join(lines))
    print(f"gen_fold_tables: {len(plain)} forms, {len(entries)} entries, {len(blocks)} blocks -> {OUT}")


if __name__ == "__main__":
    main()
