#pragma once
// Folded texts, the folded order of names and the similarity of two texts, over the Unicode
// foldings and the process-wide matcher.
#include <cstdint>
#include <string_view>

#include "base/Containers.h"
#include "engine/access/UnicodeFolding.h"

namespace com::kest::quor::base {

// destination = the folded form of source (the variant picks the folding), through the global
// matcher's scratch. destination may be the string source views.
void foldText(std::string_view source, com::kest::base::KString& destination, std::uint32_t variant);
// The same through a second matcher's scratch, so the global matcher's state is left alone.
void foldTextAlt(std::string_view source, com::kest::base::KString& destination, std::uint32_t variant);
// The folded form of a pattern: bracket expressions and the metacharacters kept.
void foldTextKeepingMetacharacters(std::string_view source, com::kest::base::KString& destination,
                                   std::uint32_t variant);

// 100 - 100 * (cost of b in a + cost of a in b) / (length of a + length of b), by approximate
// matching with unit costs in both directions (folded texts when foldFirst). 100 for two empty
// texts, 0 when either direction does not match. The global matcher keeps the last pattern.
std::int32_t similarityPercent(std::string_view a, std::string_view b, bool foldFirst, std::uint32_t variant);

// Negative when a sorts before b by folded bytes, positive after, 0 equal. Code points that fold to
// nothing are skipped; a text that folds to nothing sorts before every other. With prefix, a
// folded text and its folded prefixes are equal.
int compareFolded(access::CodePointFolding folding, std::string_view a, std::string_view b, bool prefix);

// Orders of sorted name tables, plain and ASCII folding.
bool nameLess(std::string_view name, std::string_view key);
bool namePrefixLess(std::string_view a, std::string_view b);
bool nameLessAscii(std::string_view name, std::string_view key);
bool namePrefixLessAscii(std::string_view a, std::string_view b);

}  // namespace com::kest::quor::base
