#pragma once
// Query phrases looked up in the database's name index: the pattern of one phrase variant with
// its exact prefix and error tolerance, the option text of the lookup, the graded retry, and two
// helpers of the sub-searches (the folded key of a name's first part, and the element ids that
// pass a filter).
#include <cstdint>
#include <string_view>

#include "base/Containers.h"
#include "engine/access/FilterSet.h"

namespace com::kest::quor::access {
class Database;
class ExternFilter;
class NameRecordList;
class Region;
}  // namespace com::kest::quor::access

namespace com::kest::quor::geo {

struct QueryPhrase;
class SearchConfig;

// "^", the first prefixLength code points, "#" and the rest when the variant is longer than that;
// else the whole variant ("^" first whenever prefixLength > 0); then "<p1~tolerance>". A variant
// index past the phrase's variants stands for the empty text.
com::kest::base::KString buildPhrasePattern(const QueryPhrase& phrase, std::uint32_t prefixLength,
                                            std::int32_t tolerance, std::uint32_t variant);
com::kest::base::KString buildNameIndexOptions(std::string_view typeCodes, std::string_view extraOptions,
                                               std::int32_t maxDifferent);
// Tolerance 0 first, then more for longer phrases (variant 0's bytes: 6 for 1, 9 for 2 and more),
// every variant at each; the count of the first search that finds names, else 0. Only tolerance 0
// under the Brudix strategy.
std::uint32_t searchPhraseInNameIndex(access::NameRecordList& list, const SearchConfig& config,
                                      std::string_view typeCodes, const QueryPhrase& phrase,
                                      const access::Region* region, std::uint32_t prefixLength,
                                      std::int32_t maxTolerance, std::int32_t maxDifferent);
// The folded part of the name before its first blank, "/", "(", "[" or "-" after the first byte.
com::kest::base::KString namePrefixKey(std::string_view name);
// The address ranges of the selected maps' tiles that the filter lets through: an element passes
// when its id lies in one of them.
void collectFilteredElementIds(const access::Database& database, const access::ExternFilter& filter,
                               access::FilterSet& out);

}  // namespace com::kest::quor::geo
