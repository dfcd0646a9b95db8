// String from outside bytes and back: UTF-8 texts (the longest valid prefix is kept), UTF-16 units
// written out as UTF-8 and read again, and bytes in a named encoding through the iconv wrapper.
// The first byte picks the form; for encodings it also picks the name.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/FuzzTarget.h"
#include "tolv/base/java/lang/String.h"

namespace {

using namespace tolv::base::java::lang;

enum Form : std::uint8_t { utf8Bytes, utf16Units, encodedBytes, formCount };

constexpr const char* kEncodings[] = {"UTF8",   "ISO8859_1", "Cp1252", "UTF-16", "UTF-16LE",
                                      "ASCII",  "utf-8",     "EUC_JP", "x/y",    ""};

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "string check failed: %s\n", what);
        std::abort();
    }
}

// Length of the longest prefix of well-formed UTF-8 (no overlong forms, no surrogates, nothing
// above U+10FFFF), and its count of UTF-16 units.
std::size_t validUtf8Prefix(std::string_view s, std::size_t& units) {
    std::size_t i = 0;
    units = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        std::uint32_t cp = 0;
        std::uint32_t least = 0;
        if (b < 0x80) {
            n = 1;
            cp = b;
        } else if (b >= 0xC0 && b < 0xE0) {
            n = 2;
            cp = b & 0x1Fu;
            least = 0x80;
        } else if (b >= 0xE0 && b < 0xF0) {
            n = 3;
            cp = b & 0x0Fu;
            least = 0x800;
        } else if (b >= 0xF0 && b < 0xF8) {
            n = 4;
            cp = b & 0x07u;
            least = 0x10000;
        } else {
            break;
        }
        if (i + n > s.size()) break;
        bool ok = true;
        for (std::size_t k = 1; k < n; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0u) != 0x80u) ok = false;
            cp = (cp << 6) | (c & 0x3Fu);
        }
        if (!ok || cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) break;
        units += cp >= 0x10000 ? 2 : 1;
        i += n;
    }
    return i;
}

std::string bytesOf(const ByteArrayPtr& array) {
    return std::string(reinterpret_cast<const char*>(array->data), static_cast<std::size_t>(array->length));
}

ByteArrayPtr arrayOf(std::string_view bytes) {
    return ByteArrayPtr(new ByteArray(static_cast<std::int32_t>(bytes.size()), bytes.data()));
}

bool wellFormed(std::u16string_view units) {
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 1 == units.size() || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF) return false;
            ++i;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

void fromUtf8(std::string_view bytes) {
    std::size_t units = 0;
    const std::size_t valid = validUtf8Prefix(bytes, units);
    StringPtr s(new String(bytes.data(), static_cast<std::int32_t>(bytes.size())));
    check(static_cast<std::size_t>(s->length()) == units, "units of the valid prefix");
    check(bytesOf(s->getBytes()) == bytes.substr(0, valid), "UTF-8 of a String read from UTF-8");
    StringPtr fromArray(new String(arrayOf(bytes)));
    check(fromArray->units() == s->units(), "the byte-array constructor reads alike");
    // The C-string forms stop at the first zero byte.
    const std::string cText(bytes.substr(0, bytes.find('\0')));
    StringPtr fromC = String::fromUTF8(cText.c_str());
    check(std::strcmp(fromC->toUTF8(), std::string(bytes.substr(0, std::min(valid, cText.size()))).c_str()) == 0,
          "fromUTF8 and toUTF8");
}

void fromUnits(std::string_view bytes) {
    std::u16string units(bytes.size() / 2, u'\0');
    std::memcpy(units.data(), bytes.data(), units.size() * 2);
    StringPtr s(new String(std::u16string_view(units)));
    const std::string utf8 = bytesOf(s->getBytes());
    StringPtr back(new String(utf8.data(), static_cast<std::int32_t>(utf8.size())));
    if (wellFormed(units)) check(back->units() == s->units(), "well-formed UTF-16 through UTF-8 and back");
    s->hashCode();
    s->toLowerCase();
    s->toUpperCase();
    s->trim();
}

void fromEncoding(std::string_view bytes, const char* name) {
    StringPtr encoding = String::fromUTF8(name);
    StringPtr s(new String(arrayOf(bytes), 0, static_cast<std::int32_t>(bytes.size()), encoding));
    const std::string again = bytesOf(s->getBytes(encoding));
    // Every byte is a character of ISO 8859-1.
    if (std::strcmp(name, "ISO8859_1") == 0) check(again == bytes, "ISO 8859-1 bytes and back");
    s->getBytes();
}

}  // namespace

VELMO_FUZZ_TARGET(data, size) {
    if (size < 1) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (static_cast<Form>(data[0] % formCount)) {
        case utf8Bytes:
            fromUtf8(bytes);
            break;
        case utf16Units:
            fromUnits(bytes);
            break;
        case encodedBytes:
            fromEncoding(bytes, kEncodings[(data[0] / formCount) % std::size(kEncodings)]);
            break;
        default:
            break;
    }
    return 0;
}

namespace {

std::string seed(Form form, std::string_view text, std::size_t encoding = 0) {
    std::string s(1, static_cast<char>(form + formCount * encoding));
    s.append(text);
    return s;
}

}  // namespace

VELMO_FUZZ_SEEDS(seeds) {
    // Valid texts of one to four bytes per code point, then the faults a decoder must stop at:
    // a cut sequence, overlong forms, a surrogate, a code point above U+10FFFF, a stray
    // continuation byte, and a zero byte inside.
    for (std::string_view t : {std::string_view("Stra\xC3\x9F" "e"), std::string_view("\xE2\x82\xAC\xF0\x9F\x98\x80!"),
                               std::string_view("ab\xE2\x82"), std::string_view("\xC0\xAF"),
                               std::string_view("\xE0\x80\xAF"), std::string_view("x\xED\xA0\x80y"),
                               std::string_view("\xF4\x90\x80\x80"), std::string_view("\x80z"),
                               std::string_view("a\0b", 3), std::string_view("")}) {
        seeds.add(seed(utf8Bytes, t));
    }
    // UTF-16LE units: a pair, a lone high and a lone low surrogate, a zero unit.
    for (std::string_view t : {std::string_view("A\0\x3D\xD8\x00\xDE", 6), std::string_view("\x00\xD8" "a\0", 4),
                               std::string_view("\x00\xDC", 2), std::string_view("\0\0b\0", 4)}) {
        seeds.add(seed(utf16Units, t));
    }
    for (std::size_t e = 0; e < std::size(kEncodings); ++e) {
        seeds.add(seed(encodedBytes, "\xE4\xF6\xFC \x80\x9F\xFF", e));
        seeds.add(seed(encodedBytes, "\xFE\xFF\0A\xD8\x3D\xDE\x00", e));
    }
}
