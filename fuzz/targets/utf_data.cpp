// Length-prefixed modified UTF-8 (DataInput's readUTF form) from outside bytes: texts are read one
// after another until the input ends or fails. Each outcome (text, malformed or end of input) and
// the bytes taken must be those of a reading of the format's rules written here: a big-endian
// 16-bit count, then one-, two- and three-byte forms; the count is tested before a form's further
// bytes are read, and both further bytes of a three-byte form are read before either is tested.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "support/MemoryDataInput.h"
#include "tolv/base/java/io/DataInputStream.h"
#include "tolv/base/java/io/EOFException.h"
#include "tolv/base/java/io/UTFDataFormatException.h"
#include "tolv/base/java/lang/String.h"

namespace {

namespace io = tolv::base::java::io;
using velmo::test::MemoryDataInput;
using velmo::test::MemoryDataInputPtr;

enum class Outcome { text, malformed, end };

struct Reading {
    Outcome outcome = Outcome::text;
    std::u16string text;
    std::size_t used = 0;  // in all, from the start of the input
};

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "readUTF check failed: %s\n", what);
        std::abort();
    }
}

// One text from position `at`.
Reading readByRules(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    Reading r;
    r.used = at;
    auto next = [&](std::uint32_t& b) {
        if (r.used >= bytes.size()) return false;
        b = bytes[r.used++];
        return true;
    };
    auto fail = [&](Outcome o) {
        r.outcome = o;
        r.text.clear();
        return r;
    };
    std::uint32_t high = 0;
    std::uint32_t low = 0;
    if (!next(high) || !next(low)) return fail(Outcome::end);
    const std::uint32_t count = high << 8 | low;
    std::uint32_t taken = 0;
    while (taken < count) {
        std::uint32_t c = 0;
        if (!next(c)) return fail(Outcome::end);
        if (c < 0x80) {
            taken += 1;
            r.text.push_back(static_cast<char16_t>(c));
        } else if (c >= 0xC0 && c < 0xE0) {
            taken += 2;
            if (taken > count) return fail(Outcome::malformed);
            std::uint32_t c2 = 0;
            if (!next(c2)) return fail(Outcome::end);
            if ((c2 & 0xC0) != 0x80) return fail(Outcome::malformed);
            r.text.push_back(static_cast<char16_t>((c & 0x1F) << 6 | (c2 & 0x3F)));
        } else if (c >= 0xE0 && c < 0xF0) {
            taken += 3;
            if (taken > count) return fail(Outcome::malformed);
            std::uint32_t c2 = 0;
            std::uint32_t c3 = 0;
            if (!next(c2) || !next(c3)) return fail(Outcome::end);
            if ((c2 & 0xC0) != 0x80 || (c3 & 0xC0) != 0x80) return fail(Outcome::malformed);
            r.text.push_back(static_cast<char16_t>((c & 0x0F) << 12 | (c2 & 0x3F) << 6 | (c3 & 0x3F)));
        } else {
            return fail(Outcome::malformed);
        }
    }
    return r;
}

}  // namespace

VELMO_FUZZ_TARGET(data, size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    MemoryDataInput* raw = new MemoryDataInput(bytes);
    const MemoryDataInputPtr in(raw);
    for (;;) {
        const Reading expected = readByRules(bytes, raw->used);
        Reading got;
        try {
            got.text = io::DataInputStream::readUTF(io::DataInputPtr(in))->units();
        } catch (const io::UTFDataFormatExceptionPtr& e) {
            check(e->getMessage().isNull(), "a malformed text has no message");
            got.outcome = Outcome::malformed;
        } catch (const io::EOFExceptionPtr&) {
            got.outcome = Outcome::end;
        }
        got.used = raw->used;
        check(got.outcome == expected.outcome, "the outcome the rules give");
        check(got.text == expected.text, "the text the rules give");
        check(got.used == expected.used, "the bytes the rules take");
        if (got.outcome != Outcome::text) return 0;
    }
}

VELMO_FUZZ_SEEDS(seeds) {
    // The readUTF tests' inputs; then the five whole texts in a row, ended by a malformed one.
    const std::vector<std::string> inputs = {
        std::string("\x00\x03" "a\xC3\xA4", 5),
        std::string("\x00\x02\xC0\x80", 4),
        std::string("\x00\x00" "A", 3),
        std::string("\x00\x03\xE2\x82\xAC", 5),
        std::string("\x00\x06\xED\xA0\xBD\xED\xB8\x80", 8),
        std::string("\x00\x01\xC3\xA4", 4),
        std::string("\x00\x02\xE2\x82", 4),
        std::string("\x00\x03\xE2" "AA", 5),
        std::string("\x00\x03\xE2\x82" "A", 5),
        std::string("\x00\x02\xC3" "A", 4),
        std::string("\x00\x01\x80", 3),
        std::string("\x00\x01\xF0", 3),
        std::string("\x00\x05" "ab", 4),
        std::string("\x00", 1),
    };
    std::string row;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        seeds.add(inputs[i]);
        if (i <= 5) row += inputs[i];
    }
    seeds.add(row);
    // A long text: a count of 0xFFFF over two-byte forms.
    std::string longText("\xFF\xFF", 2);
    for (int i = 0; i < 0x7FFF; ++i) longText += "\xC3\xA4";
    longText += "x";
    seeds.add(longText);
}
