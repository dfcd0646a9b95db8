#include "engine/base/RegexMatcher.h"

#include <locale.h>
#include <tre/tre.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "engine/base/RegexPatternCheck.h"

namespace com::kest::quor::base {

namespace {

using access::Utf8Reader;

static_assert(sizeof(CompiledExpression) == sizeof(regex_t));
static_assert(offsetof(CompiledExpression, value) == offsetof(regex_t, value));
static_assert(sizeof(ApproximateParameters) == sizeof(regaparams_t));
static_assert(offsetof(ApproximateParameters, maxErrors) == offsetof(regaparams_t, max_err));
static_assert(sizeof(ApproximateResult) == sizeof(regamatch_t));
static_assert(offsetof(ApproximateResult, cost) == offsetof(regamatch_t, cost));
static_assert(offsetof(ApproximateResult, substitutions) == offsetof(regamatch_t, num_subst));

// The records are copied to and from TRE's own types around each call.
template <typename To, typename From>
To asTre(const From& from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

// Bytes from 0x80 on become one private-use character each, in byte order (bracket ranges keep
// their meaning) and without case, so REG_ICASE folds ASCII letters only.
constexpr wchar_t highByteBase = 0xF700;

constexpr std::uint32_t defaultFoldedFlags = REG_EXTENDED | REG_NOSUB;                // 9
constexpr std::uint32_t defaultUnfoldedFlags = REG_EXTENDED | REG_ICASE | REG_NOSUB;  // 11

// TRE lower-cases through towlower, which follows the thread's locale: compile and match under "C".
class CLocaleScope {
public:
    CLocaleScope() : previous_(uselocale(cLocale())) {}
    ~CLocaleScope() { uselocale(previous_); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    static locale_t cLocale() {
        struct Holder {
            locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
            ~Holder() {
                if (locale != static_cast<locale_t>(nullptr)) freelocale(locale);
            }
        };
        static Holder holder;
        if (holder.locale == static_cast<locale_t>(nullptr)) throw std::runtime_error("no C locale");
        return holder.locale;
    }
    locale_t previous_;
};

ApproximateParameters unsetParameters() {
    constexpr std::int32_t u = RegexMatcher::unset;
    return ApproximateParameters{u, u, u, u, u, u, u, u};
}

// Adds a digit to an options number. Unset counts as 0 before the number's first digit; a number
// too large for 32 bits saturates at the largest cost (unset would make a huge cost the default 1).
void addDigit(std::int32_t& value, char digit) {
    const std::int64_t base = value == RegexMatcher::unset ? 0 : value;
    const std::int64_t next = base * 10 + (digit - '0');
    value = static_cast<std::int32_t>(std::min<std::int64_t>(next, RegexMatcher::largest));
}

// TRE adds one edit's cost to a running cost no higher than the maximum, in int arithmetic, so a
// large cost wrapped round into a cheap (even negative) one. The maximum and the edit costs it is
// handed stay within half the range each; only a match dearer than about 10^9 is lost.
regaparams_t treParameters(const ApproximateParameters& parameters) {
    constexpr std::int32_t half = std::int32_t{1} << 30;
    ApproximateParameters p = parameters;
    p.costInsert = std::min(p.costInsert, half);
    p.costDelete = std::min(p.costDelete, half);
    p.costSubstitute = std::min(p.costSubstitute, half);
    p.maxCost = std::min(p.maxCost, half - 1);
    return asTre<regaparams_t>(p);
}

bool isPatternMetacharacter(unsigned char c) {
    switch (c) {
        case '.':
        case '$':
        case '+':
        case '?':
        case '*':
        case '^':
        case '|':
        case ']':
            return true;
        default:
            return false;
    }
}

}  // namespace

RegexMatcher::RegexMatcher() : parameters_(unsetParameters()) {}

RegexMatcher::~RegexMatcher() { release(); }

void RegexMatcher::release() {
    if (compiled_) {
        regex_t expression = asTre<regex_t>(expression_);
        tre_regfree(&expression);
        expression_ = CompiledExpression{};
        compiled_ = false;
    }
}

std::uint32_t RegexMatcher::parseOptions(std::string_view pattern) {
    parameters_ = unsetParameters();
    compileFlags_ = 0;
    ownFolding_ = false;
    auto length = static_cast<std::uint32_t>(pattern.size());
    std::int32_t ignored = unset;
    std::int32_t foldingNumber = unset;

    const std::size_t open = pattern.empty() || pattern.back() != '>' ? std::string_view::npos
                                                                      : pattern.rfind('<', pattern.size() - 1);
    if (open != std::string_view::npos) {
        std::int32_t* selected = nullptr;
        bool valid = true;
        for (std::size_t i = open + 1; valid && i + 1 < pattern.size(); ++i) {
            const char c = pattern[i];
            switch (c) {
                case 'i': selected = &parameters_.costInsert; break;
                case 'd': selected = &parameters_.costDelete; break;
                case 's': selected = &parameters_.costSubstitute; break;
                case 'c': selected = &parameters_.maxCost; break;
                case '+': selected = &parameters_.maxInsert; break;
                case '-': selected = &parameters_.maxDelete; break;
                case '#': selected = &parameters_.maxSubstitute; break;
                case '~': selected = &parameters_.maxErrors; break;
                case 'f': selected = &ignored; break;
                case 'p':
                    ownFolding_ = true;
                    selected = &foldingNumber;
                    break;
                case ' ': break;
                default:
                    if (c >= '0' && c <= '9' && selected != nullptr) {
                        addDigit(*selected, c);
                    } else {
                        valid = false;
                    }
                    break;
            }
        }
        if (valid) {
            length = static_cast<std::uint32_t>(open);
        } else {
            parameters_ = unsetParameters();
            ownFolding_ = false;
            foldingNumber = unset;
        }
    }

    exact_ = length == pattern.size();
    if (!exact_) {
        if (parameters_.costInsert == unset) parameters_.costInsert = 1;
        if (parameters_.costDelete == unset) parameters_.costDelete = 1;
        if (parameters_.costSubstitute == unset) parameters_.costSubstitute = 1;
        if (parameters_.maxErrors == 0) parameters_.maxCost = 0;
        if (foldingNumber != unset) ownFolding_ = foldingNumber > 0;
    }
    return length;
}

bool RegexMatcher::compile(std::string_view pattern, std::uint32_t variant) {
    return compileWith(pattern, false, variant, false);
}

bool RegexMatcher::compileText(std::string_view pattern, bool ownFolding, std::uint32_t variant) {
    return compileWith(pattern, ownFolding, variant, true);
}

bool RegexMatcher::compileWith(std::string_view pattern, bool ownFolding, std::uint32_t variant, bool callerFolding) {
    scratch_.reserve(pattern.size());
    variant_ = variant;
    release();
    const std::uint32_t length = parseOptions(pattern);
    if (callerFolding) ownFolding_ = ownFolding;

    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(pattern.data());
    std::uint32_t count = length;
    if (ownFolding_) {
        count = foldPatternBytes(pattern.data(), length, scratch_.data(), variant_);
        bytes = scratch_.data();
        if (compileFlags_ == 0) compileFlags_ = defaultFoldedFlags;
    } else if (compileFlags_ == 0) {
        compileFlags_ = defaultUnfoldedFlags;
    }

    const wchar_t* wide = widen(bytes, count);
    // Patterns come from maps and hosts: TRE sees only what the check lets through.
    const PatternCheck check = checkPattern(std::wstring_view(wide, count), compileFlags_);
    positions_ = check.positions;
    if (!check.accepted || tooLargeForApproximate()) return false;
    regex_t expression{};
    int status;
    {
        CLocaleScope scope;
        status = tre_regwncomp(&expression, wide, count, static_cast<int>(compileFlags_));
    }
    compiled_ = status == REG_OK;
    if (compiled_) expression_ = asTre<CompiledExpression>(expression);
    return compiled_;
}

bool RegexMatcher::tooLargeForApproximate() const { return !exact_ && positions_ > maxApproximatePositions; }

std::int32_t RegexMatcher::match(std::string_view text) {
    if (text.size() > std::numeric_limits<std::uint32_t>::max()) return -1;
    return match(text.data(), static_cast<std::uint32_t>(text.size()));
}

std::int32_t RegexMatcher::match(const char* text, std::uint32_t length) {
    if (!compiled_ || tooLargeForApproximate()) return -1;
    scratch_.reserve(length);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
    std::uint32_t count = length;
    if (ownFolding_) {
        access::foldUtf8RangeForVariant(variant_, text, length, scratch_.data(), count);
        bytes = scratch_.data();
    }
    const wchar_t* wide = widen(bytes, count);
    const regex_t expression = asTre<regex_t>(expression_);
    CLocaleScope scope;
    if (exact_) {
        return tre_regwnexec(&expression, wide, count, 0, nullptr, 0) == REG_OK ? 0 : -1;
    }
    result_.cost = 0;
    regamatch_t result = asTre<regamatch_t>(result_);
    const int status = tre_regawnexec(&expression, wide, count, &result, treParameters(parameters_), 0);
    result_ = asTre<ApproximateResult>(result);
    if (status != REG_OK) return -1;
    return result_.cost;
}

void RegexMatcher::forceApproximate(std::int32_t insertCost, std::int32_t deleteCost, std::int32_t substituteCost) {
    exact_ = false;
    parameters_.costInsert = insertCost;
    parameters_.costDelete = deleteCost;
    parameters_.costSubstitute = substituteCost;
}

const wchar_t* RegexMatcher::widen(const unsigned char* bytes, std::size_t n) {
    // At least one element, so the pointer is valid for an empty text too.
    if (wide_.size() < n + 1) wide_.resize(n + 1);
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char b = bytes[i];
        wide_[i] = b < 0x80 ? static_cast<wchar_t>(b) : static_cast<wchar_t>(highByteBase + b);
    }
    wide_[n] = 0;
    return wide_.data();
}

std::uint32_t foldPatternBytes(const char* text, std::uint32_t length, unsigned char* buffer, std::uint32_t variant) {
    const access::CodePointFolding fold = access::foldingForVariant(variant);
    std::uint32_t position = 0;
    Utf8Reader reader(text, text + length);
    bool inBracket = false;
    while (!reader.atEnd()) {
        const unsigned char c = *reader.position();
        if (inBracket || c == '[' || isPatternMetacharacter(c)) {
            if (c == '[') inBracket = true;
            else if (c == ']') inBracket = false;
            buffer[position++] = c;
            reader.skipByte();
            continue;
        }
        fold(reader.next(), buffer, position);
    }
    return position;
}

RegexMatcher& globalRegexMatcher() {
    static RegexMatcher matcher;
    return matcher;
}

std::int32_t regexMatch(std::string_view pattern, std::string_view text, std::uint32_t variant) {
    RegexMatcher& matcher = globalRegexMatcher();
    matcher.compile(pattern, variant);
    return matcher.match(text);
}

}  // namespace com::kest::quor::base
