#include "engine/base/NameMatching.h"

#include "engine/base/RegexMatcher.h"

namespace com::kest::quor::base {

namespace {

using access::CodePointFolding;
using access::Utf8Reader;
using com::kest::base::KString;

RegexMatcher& alternateRegexMatcher() {
    static RegexMatcher matcher;
    return matcher;
}

// One side of a folded comparison: the folded bytes of its current code point.
class FoldedSide {
public:
    explicit FoldedSide(std::string_view text) : reader_(text.data(), text.data() + text.size()) {}

    // False when the text has no folded byte left.
    bool fill(CodePointFolding folding) {
        while (read_ == count_) {
            if (reader_.atEnd()) return false;
            read_ = 0;
            count_ = 0;
            folding(reader_.next(), folded_, count_);
            if (count_ != 0) produced_ = true;
        }
        return true;
    }
    unsigned char current() const { return folded_[read_]; }
    void advance() { ++read_; }
    bool produced() const { return produced_; }

private:
    Utf8Reader reader_;
    unsigned char folded_[8];
    std::uint32_t count_ = 0;
    std::uint32_t read_ = 0;
    bool produced_ = false;
};

}  // namespace

void foldText(std::string_view source, KString& destination, std::uint32_t variant) {
    access::foldUtf8(globalRegexMatcher().scratch(), source, destination, variant);
}

void foldTextAlt(std::string_view source, KString& destination, std::uint32_t variant) {
    access::foldUtf8(alternateRegexMatcher().scratch(), source, destination, variant);
}

void foldTextKeepingMetacharacters(std::string_view source, KString& destination, std::uint32_t variant) {
    access::FoldScratch& scratch = globalRegexMatcher().scratch();
    scratch.reserve(source.size());
    const std::uint32_t length =
        foldPatternBytes(source.data(), static_cast<std::uint32_t>(source.size()), scratch.data(), variant);
    destination.assign(reinterpret_cast<const char*>(scratch.data()), length);
}

std::int32_t similarityPercent(std::string_view a, std::string_view b, bool foldFirst, std::uint32_t variant) {
    KString foldedA;
    KString foldedB;
    if (foldFirst) {
        // Fold-first mode spells both texts in ASCII whatever the variant.
        foldText(a, foldedA, 0xFFFFFFFFu);
        foldText(b, foldedB, 0xFFFFFFFFu);
        a = foldedA;
        b = foldedB;
    }
    RegexMatcher& matcher = globalRegexMatcher();
    matcher.compileText(a, true, variant);
    matcher.forceApproximate(1, 1, 1);
    const std::int32_t aInB = matcher.match(b);
    matcher.compileText(b, true, variant);
    matcher.forceApproximate(1, 1, 1);
    const std::int32_t bInA = matcher.match(a);

    const std::int64_t total = static_cast<std::int64_t>(a.size()) + static_cast<std::int64_t>(b.size());
    if (total == 0) return 100;
    if (aInB < 0 || bInA < 0) return 0;
    return static_cast<std::int32_t>(100 - (static_cast<std::int64_t>(aInB) + bInA) * 100 / total);
}

int compareFolded(CodePointFolding folding, std::string_view a, std::string_view b, bool prefix) {
    FoldedSide sideA(a);
    FoldedSide sideB(b);
    for (;;) {
        const bool moreA = sideA.fill(folding);
        const bool moreB = sideB.fill(folding);
        if (moreA && moreB) {
            const unsigned char byteA = sideA.current();
            const unsigned char byteB = sideB.current();
            if (byteA != byteB) return byteA < byteB ? -1 : 1;
            sideA.advance();
            sideB.advance();
            continue;
        }
        if (!sideA.produced()) return sideB.produced() ? -1 : 0;
        if (!sideB.produced()) return 1;
        if (prefix) return 0;
        if (moreA == moreB) return 0;
        return moreA ? 1 : -1;
    }
}

bool nameLess(std::string_view name, std::string_view key) {
    return compareFolded(access::foldCodePoint, name, key, false) < 0;
}

bool namePrefixLess(std::string_view a, std::string_view b) {
    return compareFolded(access::foldCodePoint, a, b, true) < 0;
}

bool nameLessAscii(std::string_view name, std::string_view key) {
    return compareFolded(access::foldCodePointAscii, name, key, false) < 0;
}

bool namePrefixLessAscii(std::string_view a, std::string_view b) {
    return compareFolded(access::foldCodePointAscii, a, b, true) < 0;
}

}  // namespace com::kest::quor::base
