#include "IconvConverter.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace tolv::base::java::io::detail {

using com::kest::base::KString;

namespace {

const iconv_t kNoDescriptor = reinterpret_cast<iconv_t>(-1);

class Descriptor {
public:
    Descriptor(const KString& toCode, const KString& fromCode) {
        cd_ = iconv_open(toCode.c_str(), fromCode.c_str());
        if (cd_ != kNoDescriptor) return;
        // Java spells some names with "_" where iconv wants "-" ("ISO8859_1").
        KString to = dashed(toCode);
        KString from = dashed(fromCode);
        if (to != toCode || from != fromCode) cd_ = iconv_open(to.c_str(), from.c_str());
    }
    ~Descriptor() {
        if (cd_ != kNoDescriptor) iconv_close(cd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    bool isOpen() const noexcept { return cd_ != kNoDescriptor; }
    iconv_t get() const noexcept { return cd_; }

private:
    static KString dashed(const KString& name) {
        KString result = name;
        std::replace(result.begin(), result.end(), '_', '-');
        return result;
    }

    iconv_t cd_;
};

bool isUtf16Name(const KString& name) { return name == "UTF-16" || name == "UTF16" || name == "UTF_16"; }

bool startsWithByteOrderMark(const unsigned char* input, std::size_t length) {
    return length >= 2 && ((input[0] == 0xFE && input[1] == 0xFF) || (input[0] == 0xFF && input[1] == 0xFE));
}

// Runs the whole input through the descriptor, growing the output as needed, then flushes the
// converter's shift state.
void runConversion(iconv_t cd, const unsigned char* input, std::size_t length, KString& out) {
    const std::size_t start = out.size();
    std::size_t produced = 0;
    out.resize(start + 2 * length);
    // iconv's prototype takes char**, though it never writes the input.
    char* in = const_cast<char*>(reinterpret_cast<const char*>(input));
    std::size_t inLeft = length;
    bool flushing = false;
    for (;;) {
        char* outPtr = out.data() + start + produced;
        std::size_t room = out.size() - start - produced;
        const std::size_t before = room;
        const std::size_t result =
            flushing ? iconv(cd, nullptr, nullptr, &outPtr, &room) : iconv(cd, &in, &inLeft, &outPtr, &room);
        const int error = errno;
        produced += before - room;
        if (result != static_cast<std::size_t>(-1)) {
            if (flushing) break;
            flushing = true;
            continue;
        }
        if (error == E2BIG) {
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
    KString to = normalizeName(toCode);
    KString from = normalizeName(fromCode);
    if (to.empty() || from.empty()) return false;
    if (input == nullptr) length = 0;

    // Big-endian "UTF-16" on both sides, as Java reads and writes it.
    if (isUtf16Name(from) && !startsWithByteOrderMark(input, length)) from = "UTF-16BE";
    const bool markedOutput = isUtf16Name(to);
    if (markedOutput) to = "UTF-16BE";

    Descriptor cd(to, from);
    if (!cd.isOpen()) return false;
    const std::size_t start = out.size();
    runConversion(cd.get(), input, length, out);
    if (markedOutput && out.size() > start) out.insert(start, "\xFE\xFF", 2);
    return true;
}

}  // namespace tolv::base::java::io::detail
