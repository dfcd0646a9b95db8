#pragma once
// Byte conversion between named encodings over the C library's iconv, the only code that calls it.
// UTF-8 to the runtime's chars is decoded by Utf8Decoding instead, behind the same step.
// Internal to the runtime: String converts in one shot, the character converters of the I/O classes
// keep a descriptor open for a whole stream.
//
// Encoding names are taken in the Java spelling ("ISO8859_1", "Cp1252", "UTF8"): upper-cased in
// ASCII, and retried with "_" as "-" when refused as given. "WCHAR_T" stands for the runtime's
// chars, "UTF-16LE", and never reaches iconv (whose WCHAR_T is 4 bytes here). "UTF-16" and
// "UTF-32" read big-endian unless the text starts with a byte-order mark, which is consumed and
// picks the order; "UTF-16" writes FE FF before its big-endian units, "UTF-32" big-endian units
// without a mark, whatever the host order. Every other name reads a mark as text.
#include <cstddef>
#include <string_view>

#include "base/Containers.h"

namespace tolv::base::java::io::detail {

// How an ill-formed sequence is measured: the maximal subpart for UTF-8, one unit for UTF-16 and
// UTF-32, one byte for every other encoding.
enum class EncodingFamily { Utf8, Utf16, Utf32, Other };

// One conversion, open from construction to destruction.
class IconvDescriptor {
public:
    // isOpen() is false when iconv knows no conversion between the two names.
    IconvDescriptor(std::string_view toCode, std::string_view fromCode);
    // Closes the descriptor only when it was opened.
    ~IconvDescriptor();
    IconvDescriptor(const IconvDescriptor&) = delete;
    IconvDescriptor& operator=(const IconvDescriptor&) = delete;

    bool isOpen() const noexcept;

    // One conversion step over the two ranges, advancing them: 0 when all the input was taken, else
    // E2BIG (no room for the next character), EILSEQ (an invalid sequence at in) or EINVAL (a
    // sequence cut short at the end of the input).
    int step(const unsigned char*& in, std::size_t& inLeft, unsigned char*& out, std::size_t& outLeft) noexcept;
    // The final flush call: the bytes that bring a stateful target back to its initial state.
    int finish(unsigned char*& out, std::size_t& outLeft) noexcept;

    // Source side. The bytes of a mark that picks the order (2 or 4), 0 when the name fixes it.
    std::size_t markLength() const noexcept { return markLength_; }
    // Whether the text starts with a byte-order mark of this source.
    bool startsWithMark(const unsigned char* in, std::size_t n) const noexcept;
    // Feeds a big-endian mark, for a text that starts without a mark of its own.
    void assumeBigEndian() noexcept;
    // The length of the ill-formed sequence at in, from 1 to n (n > 0).
    std::size_t invalidLength(const unsigned char* in, std::size_t n) const noexcept;

    // Target side: the bytes written once before the first output byte (FE FF for "UTF-16").
    std::string_view leadingMark() const noexcept { return leadingMark_; }

private:
    void* cd_;
    // UTF-8 to UTF-16LE: well-formed runs decoded by hand, the rest by iconv.
    bool utf8ToUnits_ = false;
    EncodingFamily sourceFamily_ = EncodingFamily::Other;
    std::size_t markLength_ = 0;
    std::string_view leadingMark_;
};

class IconvConverter {
public:
    // Appends the converted bytes to out. A sequence that is invalid or cut short in the source
    // encoding ends the conversion; what was converted before it stays. Returns false, leaving
    // out unchanged, when no converter exists for the two names.
    static bool convert(std::string_view toCode, std::string_view fromCode, const unsigned char* input,
                        std::size_t length, com::kest::base::KString& out);

    // The name as the wrapper hands it to iconv first: ASCII upper case. Empty when the name can
    // never be opened (empty, or carrying iconv option suffixes or a zero byte).
    static com::kest::base::KString normalizeName(std::string_view name);
};

}  // namespace tolv::base::java::io::detail
