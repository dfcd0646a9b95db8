#pragma once
// The folded form of names: each code point becomes a short, often empty, sequence (lower case,
// no marks, compatibility forms reduced, punctuation and symbols dropped), in a plain and an ASCII
// variant. Plus the plain code-point orders of UTF-8 texts.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/Containers.h"

namespace com::kest::quor::access {

// Lenient UTF-8 decoding that never reads past the range end. Continuation bytes are not checked,
// overlong forms and values up to 0x1FFFFF are taken as decoded, a stray byte is the code point of
// its value. When a lead byte announces more bytes than the range still holds, each remaining byte
// is read as the code point of its value.
class Utf8Reader {
public:
    Utf8Reader(const unsigned char* begin, const unsigned char* end) : p_(begin), end_(end) {}
    Utf8Reader(const char* begin, const char* end)
        : Utf8Reader(reinterpret_cast<const unsigned char*>(begin), reinterpret_cast<const unsigned char*>(end)) {}

    bool atEnd() const { return p_ == end_; }
    const unsigned char* position() const { return p_; }
    // Steps over one byte, whatever sequence it begins (not at the end).
    void skipByte() { ++p_; }

    // Not at the end.
    std::uint32_t next() {
        const std::uint32_t lead = *p_;
        const std::size_t length = sequenceLength(lead);
        if (length == 1 || cut_) {
            ++p_;
            return lead;
        }
        if (static_cast<std::size_t>(end_ - p_) < length) {
            cut_ = true;
            ++p_;
            return lead;
        }
        std::uint32_t value;
        switch (length) {
            case 2:
                value = ((lead & 0x1Fu) << 6) | (p_[1] & 0x3Fu);
                break;
            case 3:
                value = ((lead & 0x0Fu) << 12) | ((p_[1] & 0x3Fu) << 6) | (p_[2] & 0x3Fu);
                break;
            default:
                value = ((lead & 0x07u) << 18) | ((p_[1] & 0x3Fu) << 12) | ((p_[2] & 0x3Fu) << 6) | (p_[3] & 0x3Fu);
                break;
        }
        p_ += length;
        return value;
    }

    static std::size_t sequenceLength(std::uint32_t lead) {
        if (lead < 0xC0) return 1;
        if (lead < 0xE0) return 2;
        if (lead < 0xF0) return 3;
        if (lead < 0xF8) return 4;
        return 1;
    }

private:
    const unsigned char* p_;
    const unsigned char* end_;
    bool cut_ = false;
};

// Appends the folded form of one code point (at most 4 bytes, UTF-8) at buffer + position and
// advances position. Any value is accepted; most fold to nothing.
using CodePointFolding = void (*)(std::uint32_t codePoint, unsigned char* buffer, std::uint32_t& position);
void foldCodePoint(std::uint32_t codePoint, unsigned char* buffer, std::uint32_t& position);
void foldCodePointAscii(std::uint32_t codePoint, unsigned char* buffer, std::uint32_t& position);

// Folds a whole range; position becomes the folded length. The buffer holds 3 bytes per source
// byte (at most 2 are used). Always true.
bool foldUtf8Range(const char* text, std::uint32_t length, unsigned char* buffer, std::uint32_t& position);
bool foldUtf8RangeAscii(const char* text, std::uint32_t length, unsigned char* buffer, std::uint32_t& position);

// Maps compiled from this compile time on fold their names to ASCII (compared unsigned, so
// 0xFFFFFFFF asks for the ASCII folding).
inline constexpr std::uint32_t asciiFoldingFrom = 1280448000u;
inline CodePointFolding foldingForVariant(std::uint32_t variant) {
    return variant >= asciiFoldingFrom ? foldCodePointAscii : foldCodePoint;
}
inline bool foldUtf8RangeForVariant(std::uint32_t variant, const char* text, std::uint32_t length,
                                    unsigned char* buffer, std::uint32_t& position) {
    return variant >= asciiFoldingFrom ? foldUtf8RangeAscii(text, length, buffer, position)
                                       : foldUtf8Range(text, length, buffer, position);
}

// Code-point order without folding: a proper prefix sorts first, Z before a.
bool utf8Less(const char* aBegin, const char* aEnd, const char* bBegin, const char* bEnd);
// The same order over NUL-terminated texts.
bool codePointLess(const char* a, const char* b);
// As codePointLess, but a text and its prefixes compare equal (never less); false for an empty text.
bool codePointPrefixLess(const char* a, const char* b);

// The folding scratch: 3 bytes per source byte, grown to the text about to be folded and never
// shrunk.
class FoldScratch {
public:
    static constexpr std::uint32_t initialCapacity = 1023;
    static constexpr std::uint32_t bytesPerSourceByte = 3;

    explicit FoldScratch(std::uint32_t capacity = initialCapacity);
    ~FoldScratch();
    FoldScratch(const FoldScratch&) = delete;
    FoldScratch& operator=(const FoldScratch&) = delete;

    // Makes room for a text of sourceBytes bytes. Throws std::length_error beyond what 32 bits can
    // size, std::bad_alloc when the block cannot be had (the old buffer then stays).
    void reserve(std::size_t sourceBytes);
    unsigned char* data() { return buffer_; }
    std::uint32_t capacity() const { return capacity_; }

private:
    void reserveExactly(std::size_t sourceBytes);
    unsigned char* buffer_;
    std::uint32_t capacity_;
};

// destination = the folded form of source, through the scratch; the variant picks the folding.
// destination may be the storage source views.
void foldUtf8(FoldScratch& scratch, std::string_view source, com::kest::base::KString& destination,
              std::uint32_t variant);

}  // namespace com::kest::quor::access
