// Regular expressions from hosts and map files: a pattern with its options suffix and a text
// taken from one input, compiled and matched exactly or approximately, folded or not; and the
// similarity of the two texts. The first byte picks the folding variant and the calls.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/NameMatching.h"
#include "engine/base/RegexMatcher.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/InputParts.h"

namespace {

using namespace com::kest::quor::base;

// No folding change, the compile time of the switch to ASCII folding, and ASCII folding.
constexpr std::uint32_t kVariants[] = {0u, 1280448000u, 0xFFFFFFFFu};

enum Flag : std::uint8_t {
    compileAsText = 0x04,   // compileText instead of compile
    ownFolding = 0x08,      // with compileText
    approximate = 0x10,     // forceApproximate after compiling
    similarity = 0x20,      // also similarityPercent of the two texts
    foldFirst = 0x40,       // with similarity
    globalMatcher = 0x80,   // also regexMatch on the global matcher
};

}  // namespace

VELMO_FUZZ_TARGET(data, size) {
    if (size < 1) return 0;
    const std::uint8_t flags = data[0];
    const std::uint32_t variant = kVariants[(flags & 3u) % std::size(kVariants)];
    const auto parts = velmo::fuzz::splitParts(data + 1, size - 1, 2);
    const std::string_view pattern = parts[0];
    const std::string_view text = parts[1];

    RegexMatcher matcher;
    matcher.parseOptions(pattern);
    const bool compiled = (flags & compileAsText) != 0
                              ? matcher.compileText(pattern, (flags & ownFolding) != 0, variant)
                              : matcher.compile(pattern, variant);
    if (compiled && (flags & approximate) != 0) matcher.forceApproximate(1, 2, 3);
    matcher.match(text);
    if ((flags & similarity) != 0) similarityPercent(pattern, text, (flags & foldFirst) != 0, variant);
    if ((flags & globalMatcher) != 0) regexMatch(pattern, text, variant);
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    using velmo::fuzz::joinParts;
    auto add = [&seeds](std::uint8_t flags, std::string_view pattern, std::string_view text) {
        seeds.add(std::string(1, static_cast<char>(flags)) + joinParts({pattern, text}));
    };
    // Patterns and texts of the matcher's tests, each under a few flag sets.
    const std::pair<const char*, const char*> cases[] = {
        {"^berlin", "Berlin Mitte"}, {"abc<x1>", "abc<x1>"}, {"berlin<~1>", "berlim"}, {"a(b", "ab"},
        {"[abc<~1>", "abc"}, {"a(b<p>", "ab"}, {"[Ab]c d", "B C D"}, {"\xC3\x98", "o"},
        {"zz<p~1>", "AAAAAAAAAZ"}, {"str.sse", "strasse"}, {"b[ae]rn", "born"}, {"colou?r", "colr"},
        {"mitte$", "berlin mitt"}, {"abc<c5#2+1-3f9>", "abd"}, {"abc<i2d3s4>", "xbc"}, {"abc<d 2 0>", "ab"},
        {"a<b<~2>", "ab"}, {"abc<~99999999999>", "abc"}, {"<>", ""}, {"K\xC3\xB6ln!", "KOLN-"},
        {"\xC3\x86r\xC3\xB8", "aerx"}, {"[[:alpha:]]+[^0-9]{2,3}", "ab!?"}, {"(a|b)*c\\1", "abcb"},
        {"abc<i99999999999999999999>", "abd"},
    };
    for (const auto& [pattern, text] : cases) {
        add(0x00, pattern, text);
        add(compileAsText | ownFolding | 0x01, pattern, text);
        add(approximate | similarity | foldFirst | 0x02, pattern, text);
        add(globalMatcher, pattern, text);
    }
    // Patterns TRE mishandles, from the pattern check's tests: each is refused at once.
    const std::string refused[] = {
        "(a{1,255}){1,255}", "a{0,255}{0,255}", "((((a{1,50}){1,50}){1,50}){1,50})", "x|\\\\)", "[[:alpha:",
        std::string(511, 'a') + "<>", "(a|a)*(a|a)*(a|a)*\\1c", "\\x{" + std::string(200, '0') + "41}",
        "[" + std::string(600, '1') + "]", "a{256}",
    };
    for (const std::string& pattern : refused) add(globalMatcher | similarity, pattern, "aaa");
}
