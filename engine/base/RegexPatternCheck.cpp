#include "engine/base/RegexPatternCheck.h"

#include <tre/tre.h>

#include <algorithm>
#include <cstddef>
#include <optional>

namespace com::kest::quor::base {

namespace {

using Count = std::uint64_t;

// Counts saturate here, far above every budget, so nested repetitions cannot overflow them.
constexpr Count many = Count{1} << 40;

Count add(Count a, Count b) { return std::min(many, a + b); }
Count mul(Count a, Count b) { return a != 0 && b > many / a ? many : std::min(many, a * b); }

// TRE's repetition limit (RE_DUP_MAX).
constexpr int maxRepeat = 255;
// Deeper nesting of groups is refused; no sane pattern comes near it.
constexpr int maxDepth = 64;
// A wide character given as "\x{...}" beyond Unicode would reach TRE's internal codes.
constexpr Count maxCodePoint = 0x10FFFF;
constexpr int maxHexDigits = 8;

// What TRE builds for a subexpression: its positions, the entries of its first and last position
// sets, whether it matches the empty text, and the work of building it (set entries of every node,
// transitions, nodes). Transitions join every last position of one part with every first position
// of the part that may follow it; that product is where patterns grow quadratically.
struct Shape {
    Count positions = 0;
    Count first = 0;
    Count last = 0;
    bool nullable = true;
    Count work = 1;
};

Count nodeWork(Count first, Count last) { return add(add(first, last), 1); }

// An empty match or an assertion; positions of an atom that a {0} discarded stay counted.
Shape emptyShape(Count positions = 0) { return Shape{positions, 0, 0, true, 1}; }

// One position matching any of `entries` character ranges, which TRE keeps as a chain of unions.
Shape leafShape(Count entries) {
    return Shape{1, entries, entries, false, add(mul(entries, entries), mul(entries, 5))};
}

Shape concatenation(const Shape& a, const Shape& b) {
    Shape s;
    s.positions = add(a.positions, b.positions);
    s.first = a.nullable ? add(a.first, b.first) : a.first;
    s.last = b.nullable ? add(a.last, b.last) : b.last;
    s.nullable = a.nullable && b.nullable;
    s.work = add(add(a.work, b.work), add(nodeWork(s.first, s.last), mul(a.last, b.first)));
    return s;
}

Shape alternative(const Shape& a, const Shape& b) {
    Shape s;
    s.positions = add(a.positions, b.positions);
    s.first = add(a.first, b.first);
    s.last = add(a.last, b.last);
    s.nullable = a.nullable || b.nullable;
    s.work = add(add(a.work, b.work), nodeWork(s.first, s.last));
    return s;
}

// An iteration node TRE keeps as it is (max -1: unbounded, which loops the last positions back).
Shape iteration(const Shape& a, int min, int max) {
    Shape s = a;
    s.nullable = min == 0 || a.nullable;
    s.work = add(add(a.work, nodeWork(a.first, a.last)), max < 0 ? mul(a.last, a.first) : 0);
    return s;
}

// x{min,max} as TRE expands it: min copies in a row, then a looping copy or a nest of optional
// copies.
Shape repetition(const Shape& x, int min, int max) {
    if (min == 0 && max == 0) return emptyShape(x.positions);
    if (min <= 1 && max <= 1) return iteration(x, min, max);
    std::optional<Shape> fixed;
    for (int j = 0; j < min; ++j) fixed = fixed ? concatenation(*fixed, x) : x;
    std::optional<Shape> optional;
    if (max < 0) {
        optional = iteration(x, 0, -1);
    } else {
        for (int j = min; j < max; ++j) {
            optional = alternative(emptyShape(), optional ? concatenation(x, *optional) : x);
        }
    }
    if (!fixed) return *optional;
    if (!optional) return *fixed;
    return concatenation(*fixed, *optional);
}

bool isAsciiLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }

bool isHexDigit(wchar_t c) { return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F'); }

int hexValue(wchar_t c) {
    if (c <= L'9') return c - L'0';
    return (c | 0x20) - L'a' + 10;
}

// The pattern parsed as TRE parses extended syntax; every refusal returns false.
class PatternParser {
public:
    PatternParser(std::wstring_view pattern, bool caseless) : p_(pattern), caseless_(caseless) {}

    bool parse(Shape& out) {
        if (!alternation(0, out) || pos_ != p_.size()) return false;
        return concatenation(out, leafShape(1)).work <= patternWorkBudget;  // with TRE's end marker
    }

private:
    bool atEnd() const { return pos_ >= p_.size(); }
    bool has(std::size_t ahead) const { return pos_ + ahead < p_.size(); }
    wchar_t at(std::size_t ahead) const { return p_[pos_ + ahead]; }

    static bool within(const Shape& s) { return s.positions <= maxPatternPositions && s.work <= patternWorkBudget; }

    Count letterEntries(wchar_t c) const { return caseless_ && isAsciiLetter(c) ? 2 : 1; }

    bool alternation(int depth, Shape& out) {
        if (!branch(depth, out)) return false;
        while (!atEnd() && at(0) == L'|') {
            ++pos_;
            Shape next;
            if (!branch(depth, next)) return false;
            out = alternative(out, next);
            if (!within(out)) return false;
        }
        return true;
    }

    // Pieces up to a '|', the end, or the ')' that closes the current group.
    bool branch(int depth, Shape& out) {
        if (!piece(depth, out)) return false;
        while (!atEnd() && at(0) != L'|' && !(at(0) == L')' && depth > 0)) {
            Shape next;
            if (!piece(depth, next)) return false;
            out = concatenation(out, next);
            if (!within(out)) return false;
        }
        return true;
    }

    bool piece(int depth, Shape& out) {
        if (!atom(depth, out)) return false;
        while (!atEnd()) {
            const wchar_t c = at(0);
            int min = 0;
            int max = -1;
            if (c == L'*' || c == L'+' || c == L'?') {
                if (has(1) && (at(1) == L'*' || at(1) == L'+')) return false;  // TRE: reserved
                pos_ += has(1) && at(1) == L'?' ? 2 : 1;                        // '?' asks for minimal
                if (c == L'+') min = 1;
                if (c == L'?') max = 1;
            } else if (c == L'{') {
                ++pos_;
                if (!bound(min, max)) return false;
            } else {
                break;
            }
            out = repetition(out, min, max);
            if (!within(out)) return false;
        }
        return true;
    }

    // "{m}", "{m,}" or "{m,n}" with m <= n <= 255, then an optional '?'. TRE's forms with approximate
    // settings, blanks or a missing minimum are refused.
    bool bound(int& min, int& max) {
        if (!number(min)) return false;
        max = min;
        if (!atEnd() && at(0) == L',') {
            ++pos_;
            max = -1;
            if (!atEnd() && at(0) != L'}' && !number(max)) return false;
        }
        if (atEnd() || at(0) != L'}' || (max >= 0 && min > max)) return false;
        ++pos_;
        if (!atEnd() && at(0) == L'?') {
            ++pos_;
        } else if (!atEnd() && (at(0) == L'*' || at(0) == L'+')) {
            return false;  // TRE: reserved
        }
        return true;
    }

    bool number(int& value) {
        if (atEnd() || at(0) < L'0' || at(0) > L'9') return false;
        value = 0;
        while (!atEnd() && at(0) >= L'0' && at(0) <= L'9') {
            value = value * 10 + (at(0) - L'0');
            if (value > maxRepeat) return false;
            ++pos_;
        }
        return true;
    }

    bool atom(int depth, Shape& out) {
        if (atEnd()) {
            out = emptyShape();
            return true;
        }
        const wchar_t c = at(0);
        switch (c) {
            case L'(': {
                if (has(1) && at(1) == L'?') return false;  // TRE's (?...) extensions
                if (depth + 1 > maxDepth) return false;
                ++pos_;
                if (!alternation(depth + 1, out)) return false;
                if (atEnd() || at(0) != L')') return false;
                ++pos_;
                return true;
            }
            case L')':
                if (depth > 0) {
                    out = emptyShape();  // "()" and "(a|)": TRE reads an empty atom
                    return true;
                }
                // TRE takes a ')' after a backslash for an empty atom without consuming it, even when
                // the backslash is the second one of "\\", and then loops without end.
                if (pos_ > 0 && p_[pos_ - 1] == L'\\') return false;
                ++pos_;
                out = leafShape(1);
                return true;
            case L'[':
                ++pos_;
                return bracket(out);
            case L'\\':
                return escape(out);
            case L'.':
                ++pos_;
                out = leafShape(2);
                return true;
            case L'^':
            case L'$':
                ++pos_;
                out = emptyShape();
                return true;
            case L'*':
            case L'+':
            case L'?':
            case L'{':
            case L'|':
                out = emptyShape();  // TRE: an empty atom, the character is read next
                return true;
            default:
                ++pos_;
                out = leafShape(letterEntries(c));
                return true;
        }
    }

    bool escape(Shape& out) {
        if (!has(1)) return false;
        const wchar_t c = at(1);
        pos_ += 2;
        switch (c) {
            case L'b':
            case L'B':
            case L'<':
            case L'>':
                out = emptyShape();
                return true;
            case L'Q':
                return false;  // TRE's literal run up to "\E"
            case L'x':
                return hexEscape(out);
            default:
                if (c >= L'0' && c <= L'9') return false;  // back references: exponential matching
                // An escaped character, or a class escape such as \w that TRE reads as a bracket of
                // two items: at most seven entries with both cases and a negation.
                out = leafShape(7);
                return true;
        }
    }

    // "\xH", "\xHH" or "\x{H...}"; TRE copies the braced digits into a small buffer unchecked.
    bool hexEscape(Shape& out) {
        if (atEnd()) return false;
        if (at(0) == L'{') {
            ++pos_;
            Count value = 0;
            int digits = 0;
            while (!atEnd() && isHexDigit(at(0))) {
                if (++digits > maxHexDigits) return false;
                value = value * 16 + static_cast<Count>(hexValue(at(0)));
                ++pos_;
            }
            if (atEnd() || at(0) != L'}' || value > maxCodePoint) return false;
            ++pos_;
        } else {
            for (int i = 0; i < 2 && !atEnd() && isHexDigit(at(0)); ++i) ++pos_;
        }
        out = leafShape(2);
        return true;
    }

    // After the '['. Items in TRE's order of tests: a range, a collating element or equivalence
    // class (which TRE refuses), a character class, a single character. TRE adds the other case of
    // every letter and one range for a negation.
    bool bracket(Shape& out) {
        Count entries = 0;
        bool negated = false;
        if (!atEnd() && at(0) == L'^') {
            negated = true;
            ++pos_;
        }
        const std::size_t start = pos_;
        for (;;) {
            if (atEnd()) return false;
            const wchar_t c = at(0);
            if (c == L']' && pos_ > start) {
                ++pos_;
                break;
            }
            if (has(2) && at(1) == L'-' && at(2) != L']') {
                const wchar_t high = at(2);
                if (c > high) return false;
                entries = add(entries, 1);
                if (caseless_) {
                    if (c <= L'z' && high >= L'a') entries = add(entries, 1);
                    if (c <= L'Z' && high >= L'A') entries = add(entries, 1);
                }
                pos_ += 3;
            } else if (c == L'[' && has(1) && (at(1) == L'.' || at(1) == L'=')) {
                return false;
            } else if (c == L'[' && has(1) && at(1) == L':') {
                // The class ends at the first ':' after its name, which must be followed by ']'.
                const std::size_t colon = p_.find(L':', pos_ + 2);
                if (colon == std::wstring_view::npos || colon + 1 >= p_.size() || p_[colon + 1] != L']') return false;
                entries = add(entries, 1);
                pos_ = colon + 2;
            } else {
                // TRE: two ranges may not share an end point.
                if (c == L'-' && pos_ != start && !(has(1) && at(1) == L']')) return false;
                entries = add(entries, letterEntries(c));
                ++pos_;
            }
        }
        if (negated) entries = add(entries, 1);
        out = leafShape(entries);
        return true;
    }

    std::wstring_view p_;
    bool caseless_;
    std::size_t pos_ = 0;
};

}  // namespace

PatternCheck checkPattern(std::wstring_view pattern, std::uint32_t compileFlags) {
    constexpr std::uint32_t required = REG_EXTENDED | REG_NOSUB;
    constexpr std::uint32_t allowed = required | REG_ICASE | REG_NEWLINE;
    if ((compileFlags & required) != required || (compileFlags & ~allowed) != 0) return PatternCheck{};
    PatternParser parser(pattern, (compileFlags & REG_ICASE) != 0);
    Shape shape;
    if (!parser.parse(shape)) return PatternCheck{};
    return PatternCheck{true, static_cast<std::uint32_t>(shape.positions)};
}

}  // namespace com::kest::quor::base
