#include "IconvConverter.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

#include "Utf8Decoding.h"

namespace tolv::base::java::io::detail {

using com::kest::base::KString;

namespace {

const iconv_t kNoDescriptor = reinterpret_cast<iconv_t>(-1);

constexpr std::string_view kUtf16BigEndianMark("\xFE\xFF", 2);
constexpr std::string_view kUtf32BigEndianMark("\x00\x00\xFE\xFF", 4);

KString dashed(const KString& name) {
    KString result = name;
    std::replace(result.begin(), result.end(), '_', '-');
    return result;
}

// The spelling names are compared in: "_" as "-", and "UTF8", "UTF16", "UTF32" with their dash.
KString comparable(const KString& upper) {
    KString result = dashed(upper);
    if (result.size() > 3 && result.compare(0, 3, "UTF") == 0 && result[3] != '-') result.insert(3, "-");
    return result;
}

bool startsWith(const KString& s, std::string_view prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// One side of a conversion after the name rules.
struct Side {
    KString name;  // empty: never opens
    EncodingFamily family = EncodingFamily::Other;
    std::size_t markLength = 0;
    std::string_view leadingMark;
};

Side resolve(std::string_view given, bool source) {
    Side side;
    side.name = IconvConverter::normalizeName(given);
    if (side.name.empty()) return side;
    const KString key = comparable(side.name);
    if (key == "WCHAR-T") {
        // The runtime's chars in machine order; iconv's own WCHAR_T is UCS-4 here.
        side.name = "UTF-16LE";
        side.family = EncodingFamily::Utf16;
    } else if (key == "UTF-16") {
        side.family = EncodingFamily::Utf16;
        side.name = source ? "UTF-16" : "UTF-16BE";
        if (source) side.markLength = kUtf16BigEndianMark.size();
        if (!source) side.leadingMark = kUtf16BigEndianMark;
    } else if (key == "UTF-32") {
        side.family = EncodingFamily::Utf32;
        side.name = source ? "UTF-32" : "UTF-32BE";
        if (source) side.markLength = kUtf32BigEndianMark.size();
    } else if (startsWith(key, "UTF-16")) {
        side.family = EncodingFamily::Utf16;
    } else if (startsWith(key, "UTF-32")) {
        side.family = EncodingFamily::Utf32;
    } else if (key == "UTF-8") {
        side.family = EncodingFamily::Utf8;
    }
    return side;
}

// The maximal subpart of an ill-formed UTF-8 sequence: a lead byte with the following bytes that
// still form a prefix of a well-formed sequence; any other byte stands alone.
std::size_t utf8InvalidLength(const unsigned char* in, std::size_t n) {
    const unsigned char lead = in[0];
    if (lead < 0xC2 || lead > 0xF4) return 1;
    const std::size_t need = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    std::size_t i = 1;
    for (; i < need && i < n; ++i) {
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (i == 1) {
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        }
        if (in[i] < low || in[i] > high) break;
    }
    return i;
}

// Runs the whole input through the descriptor, growing the output as needed, then flushes the
// converter's shift state.
void runConversion(IconvDescriptor& cd, const unsigned char* input, std::size_t length, KString& out) {
    const std::size_t start = out.size();
    std::size_t produced = 0;
    out.resize(start + 2 * length);
    const unsigned char* in = input;
    std::size_t inLeft = length;
    bool flushing = false;
    for (;;) {
        auto* outPtr = reinterpret_cast<unsigned char*>(out.data()) + start + produced;
        std::size_t room = out.size() - start - produced;
        const std::size_t before = room;
        const int result = flushing ? cd.finish(outPtr, room) : cd.step(in, inLeft, outPtr, room);
        produced += before - room;
        if (result == 0) {
            if (flushing) break;
            flushing = true;
            continue;
        }
        if (result == E2BIG) {
            const std::size_t capacity = out.size() - start;
            out.resize(start + std::max<std::size_t>(2 * capacity, 16));
            continue;
        }
        // An invalid or cut-short sequence: keep what came before it, closing the shift state.
        if (flushing) break;
        flushing = true;
    }
    out.resize(start + produced);
}

}  // namespace

IconvDescriptor::IconvDescriptor(std::string_view toCode, std::string_view fromCode) : cd_(kNoDescriptor) {
    const Side to = resolve(toCode, false);
    const Side from = resolve(fromCode, true);
    if (to.name.empty() || from.name.empty()) return;
    sourceFamily_ = from.family;
    markLength_ = from.markLength;
    leadingMark_ = to.leadingMark;
    iconv_t cd = iconv_open(to.name.c_str(), from.name.c_str());
    if (cd == kNoDescriptor) {
        // Java spells some names with "_" where iconv wants "-" ("ISO8859_1").
        const KString dashedTo = dashed(to.name);
        const KString dashedFrom = dashed(from.name);
        if (dashedTo != to.name || dashedFrom != from.name) cd = iconv_open(dashedTo.c_str(), dashedFrom.c_str());
    }
    cd_ = cd;
    utf8ToUnits_ = cd != kNoDescriptor && from.family == EncodingFamily::Utf8 && to.name == "UTF-16LE";
}

IconvDescriptor::~IconvDescriptor() {
    if (cd_ != kNoDescriptor) iconv_close(static_cast<iconv_t>(cd_));
}

bool IconvDescriptor::isOpen() const noexcept { return cd_ != kNoDescriptor; }

int IconvDescriptor::step(const unsigned char*& in, std::size_t& inLeft, unsigned char*& out,
                          std::size_t& outLeft) noexcept {
    if (utf8ToUnits_ && in != nullptr) {
        const int result = decodeUtf8Run(in, inLeft, out, outLeft);
        // iconv judges the first byte the run stopped at, and goes on from there.
        if (result != 0 || inLeft == 0) return result;
    }
    // iconv reads a null input pointer as a flush request, and its prototype takes char** though
    // it never writes the input.
    static const char kNothing = 0;
    char* inPtr = const_cast<char*>(in != nullptr ? reinterpret_cast<const char*>(in) : &kNothing);
    // glibc insists on an output pointer even for no room.
    char noRoom = 0;
    char* outPtr = out != nullptr ? reinterpret_cast<char*>(out) : &noRoom;
    const std::size_t result = iconv(static_cast<iconv_t>(cd_), &inPtr, &inLeft, &outPtr, &outLeft);
    const int error = errno;
    if (in != nullptr) in = reinterpret_cast<const unsigned char*>(inPtr);
    if (out != nullptr) out = reinterpret_cast<unsigned char*>(outPtr);
    return result == static_cast<std::size_t>(-1) ? error : 0;
}

int IconvDescriptor::finish(unsigned char*& out, std::size_t& outLeft) noexcept {
    char* outPtr = reinterpret_cast<char*>(out);
    const std::size_t result = iconv(static_cast<iconv_t>(cd_), nullptr, nullptr, &outPtr, &outLeft);
    const int error = errno;
    out = reinterpret_cast<unsigned char*>(outPtr);
    return result == static_cast<std::size_t>(-1) ? error : 0;
}

bool IconvDescriptor::startsWithMark(const unsigned char* in, std::size_t n) const noexcept {
    if (markLength_ == 0 || in == nullptr || n < markLength_) return false;
    if (markLength_ == 2) return (in[0] == 0xFE && in[1] == 0xFF) || (in[0] == 0xFF && in[1] == 0xFE);
    return (in[0] == 0 && in[1] == 0 && in[2] == 0xFE && in[3] == 0xFF) ||
           (in[0] == 0xFF && in[1] == 0xFE && in[2] == 0 && in[3] == 0);
}

void IconvDescriptor::assumeBigEndian() noexcept {
    if (markLength_ == 0 || !isOpen()) return;
    const std::string_view mark = markLength_ == 2 ? kUtf16BigEndianMark : kUtf32BigEndianMark;
    const auto* in = reinterpret_cast<const unsigned char*>(mark.data());
    std::size_t inLeft = mark.size();
    // The mark itself yields nothing.
    unsigned char scratch[8];
    unsigned char* out = scratch;
    std::size_t room = sizeof scratch;
    static_cast<void>(step(in, inLeft, out, room));
}

std::size_t IconvDescriptor::invalidLength(const unsigned char* in, std::size_t n) const noexcept {
    switch (sourceFamily_) {
        case EncodingFamily::Utf8: return utf8InvalidLength(in, n);
        case EncodingFamily::Utf16: return std::min<std::size_t>(2, n);
        case EncodingFamily::Utf32: return std::min<std::size_t>(4, n);
        case EncodingFamily::Other: break;
    }
    return 1;
}

KString IconvConverter::normalizeName(std::string_view name) {
    KString result;
    if (name.empty() || name.find('/') != std::string_view::npos || name.find('\0') != std::string_view::npos) {
        return result;
    }
    result.reserve(name.size());
    for (char c : name) result.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    return result;
}

bool IconvConverter::convert(std::string_view toCode, std::string_view fromCode, const unsigned char* input,
                             std::size_t length, KString& out) {
    IconvDescriptor cd(toCode, fromCode);
    if (!cd.isOpen()) return false;
    if (input == nullptr) length = 0;
    if (cd.markLength() > 0 && !cd.startsWithMark(input, length)) cd.assumeBigEndian();
    const std::size_t start = out.size();
    runConversion(cd, input, length, out);
    if (out.size() > start) out.insert(start, cd.leadingMark());
    return true;
}

}  // namespace tolv::base::java::io::detail
