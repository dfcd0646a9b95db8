// Wildcard patterns from configuration files ("*", "?", "|", "&" and a leading "!"), matched
// against a text. The first byte picks the case mode; pattern and text follow as two parts.
// Case-sensitive answers are checked against a table-driven reading of the same rules.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "fuzz/InputParts.h"
#include "sdf/util/WildcardMatcher.h"
#include "tolv/base/java/lang/String.h"

namespace {

using com::kest::sdf::util::WildcardMatcher;
using com::kest::sdf::util::WildcardMatcherPtr;
using tolv::base::java::lang::String;
using tolv::base::java::lang::StringPtr;

std::vector<std::u16string_view> nonEmptyPieces(std::u16string_view text, char16_t separator) {
    std::vector<std::u16string_view> pieces;
    while (true) {
        const std::size_t stop = text.find(separator);
        const std::u16string_view piece = text.substr(0, stop);
        if (!piece.empty()) pieces.push_back(piece);
        if (stop == std::u16string_view::npos) return pieces;
        text.remove_prefix(stop + 1);
    }
}

// Whole-text match of "*" and "?" over units: reach[j] after i pattern units tells whether the
// first j text units can be matched.
bool globMatches(std::u16string_view glob, std::u16string_view text) {
    std::vector<char> reach(text.size() + 1, 0);
    reach[0] = 1;
    for (char16_t p : glob) {
        std::vector<char> next(text.size() + 1, 0);
        for (std::size_t j = 0; j <= text.size(); ++j) {
            if (p == u'*') {
                next[j] = reach[j] || (j > 0 && next[j - 1]);
            } else if (j > 0 && reach[j - 1] && (p == u'?' || p == text[j - 1])) {
                next[j] = 1;
            }
        }
        reach.swap(next);
    }
    return reach[text.size()] != 0;
}

bool expectedMatch(std::u16string_view pattern, std::u16string_view text) {
    for (std::u16string_view alternative : nonEmptyPieces(pattern, u'|')) {
        bool all = true;
        for (std::u16string_view conjunct : nonEmptyPieces(alternative, u'&')) {
            const bool negated = conjunct.front() == u'!';
            if (globMatches(negated ? conjunct.substr(1) : conjunct, text) == negated) all = false;
        }
        if (all) return true;
    }
    return false;
}

}  // namespace

VELMO_FUZZ_TARGET(data, size) {
    if (size < 1) return 0;
    const bool caseSensitive = (data[0] & 1) == 0;
    const auto parts = velmo::fuzz::splitParts(data + 1, size - 1, 2);
    const StringPtr pattern(new String(parts[0].data(), static_cast<std::int32_t>(parts[0].size())));
    const StringPtr text(new String(parts[1].data(), static_cast<std::int32_t>(parts[1].size())));
    const WildcardMatcherPtr matcher(new WildcardMatcher(pattern, caseSensitive));
    const bool matched = matcher->matches(text);
    if (caseSensitive && matched != expectedMatch(pattern->units(), text->units())) {
        std::fprintf(stderr, "wildcard match differs from the rules\n");
        std::abort();
    }
    WildcardMatcher::isPattern(pattern);
    matcher->toString();
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    using velmo::fuzz::joinParts;
    // Cases of the matcher's tests; the long one is the many-stars case that must end quickly.
    const std::pair<std::string, std::string> cases[] = {
        {"*.smd", "map.smd"}, {"ab*ba", "aba"}, {"a*?", "ab"}, {"!*.tmp", "b.tmp"}, {"*.txt&!a*", "b.txt"},
        {"a|b", "ab"}, {"*.SMD", "map.smd"}, {"A?C", "abc"}, {"|", "x"}, {"&", "anything"}, {"a||b|", "b"},
        {"a!*", "a!x"}, {"!", ""}, {"!!a", "a"}, {"**", "abc"}, {"*a*b*c", "xaybzcz"}, {"x&y", "x"},
        {"*a*a*a*a*a*a*a*a*a*a*b", std::string(2000, 'a')}, {"*a?*a?*a?*x*", std::string(2000, 'a')},
    };
    for (const auto& [pattern, text] : cases) {
        for (char caseMode : {'\0', '\1'}) seeds.add(std::string(1, caseMode) + joinParts({pattern, text}));
    }
}
