#pragma once
// The geocoder query read as bracketed options ("[key=value]") and the remaining words in groups
// split at strong separators; a second reading of the query, apart from the tokenizer's.
#include <string_view>

#include "base/Containers.h"
#include "engine/base/PropertyMap.h"

namespace com::kest::quor::geo {

class QueryTerms {
public:
    using Group = com::kest::base::KVector<com::kest::base::KString>;

    explicit QueryTerms(std::string_view text = {});
    ~QueryTerms();

    // Appends the options and words of text. A malformed option token clears everything and ends
    // the parse.
    void parse(std::string_view text);
    void clear();

    base::PropertyMap options;  // a later token with an equal key wins
    com::kest::base::KVector<Group> groups;
};

}  // namespace com::kest::quor::geo
