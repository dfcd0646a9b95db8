#!/usr/bin/env python3
"""Prints the expected values of the wildcard matcher's table test as a C++ table.

Run by hand (never from the build):  python3 tools/wildcard_oracle.py
Patterns hold only "*", "?" and letters, where the matcher and Python's fnmatch.fnmatchcase follow
the same rules ("*" any run of units, "?" exactly one unit, letters themselves). Each row gives one
character per text of kWildcardTexts: '1' for a match. The case-blind row matches both sides
lower-cased, which is the same for ASCII letters.
"""
from fnmatch import fnmatchcase

TEXTS = ["", "a", "b", "A", "aa", "ab", "ba", "bA", "aab", "aba", "abb", "bab", "abab", "abba",
         "baab", "ababa", "aAbB", "bbbbba", "roadmap", "maproad"]
PATTERNS = ["a", "A", "ab", "*", "?", "**", "??", "*?", "?*", "*a", "a*", "*a*", "?a", "a?",
            "a*b", "a*a", "*ab*", "*b*a*", "ab*ba", "a?b*", "*a?b", "?*?", "a**b", "*a*b*a",
            "b??", "*A*", "*B", "a*B*", "??b*", "*b?", "?a*a?", "*road*", "map*", "*map",
            "m?p*d", "*o*a*"]


def row(pattern, fold):
    if fold:
        return "".join("1" if fnmatchcase(t.lower(), pattern.lower()) else "0" for t in TEXTS)
    return "".join("1" if fnmatchcase(t, pattern) else "0" for t in TEXTS)


def main():
    print("const char* const kWildcardTexts[] = {" + ", ".join('"%s"' % t for t in TEXTS) + "};")
    print("const WildcardRow kWildcardRows[] = {")
    for p in PATTERNS:
        print('    {"%s", "%s", "%s"},' % (p, row(p, False), row(p, True)))
    print("};")


if __name__ == "__main__":
    main()
