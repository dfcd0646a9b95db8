// One run of the structured address entry: the query read into terms and search text, then the
// levels the "output" tokens select, in token order.
#include <string_view>

#include "engine/base/NameMatching.h"
#include "engine/geo/FenwoSearch.h"
#include "engine/geo/SearchConfig.h"

namespace com::kest::quor::geo {

using com::kest::base::KString;

namespace {

struct Level {
    std::string_view key;
    void (FenwoSearch::*run)();
};

// The levels in their fixed order.
constexpr Level kLevels[] = {
    {"country", &FenwoSearch::searchCountries},
    {"state", &FenwoSearch::searchStates},
    {"city", &FenwoSearch::searchCities},
    {"zip", &FenwoSearch::searchPostcodes},
    {"street", &FenwoSearch::searchStreets},
    {"poi", &FenwoSearch::searchPois},
    {"housenumber", &FenwoSearch::searchHouseNumber},
    {"crossing", &FenwoSearch::searchCrossings},
};

bool isSeparator(char c) { return c == ' ' || c == '\t' || c == '|'; }

}  // namespace

std::uint32_t FenwoSearch::search(com::kest::base::KVector<Address>& runResults, const KString& query,
                                  SearchConfig& runConfig) {
    config = &runConfig;
    results = &runResults;
    terms.clear();
    terms.parse(query);
    searchText = buildSearchText(terms);
    base::foldText(searchText, searchText, 0xFFFFFFFFu);
    KString output;
    terms.options.getString("output", output);
    // Every separator ends a token, so an empty text is one empty token and two separators in a
    // row have an empty token between them.
    const std::string_view text(output);
    std::size_t begin = 0;
    for (;;) {
        std::size_t end = begin;
        while (end < text.size() && !isSeparator(text[end])) ++end;
        if (reachesMaxNum(static_cast<std::uint32_t>(results->size()), config->maxNum)) break;
        const std::string_view token = text.substr(begin, end - begin);
        for (const Level& level : kLevels) {
            if (level.key.substr(0, token.size()) == token && token.size() <= level.key.size()) (this->*level.run)();
        }
        if (end >= text.size()) break;
        begin = end + 1;
    }
    return static_cast<std::uint32_t>(results->size());
}

std::uint32_t runFenwoSearch(FenwoSearch::Holder& holder, com::kest::base::KVector<Address>& results,
                             const KString& query, SearchConfig& config) {
    return holder->search(results, query, config);
}

}  // namespace com::kest::quor::geo
