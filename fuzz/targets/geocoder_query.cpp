// Geocoder query texts: the blank and dash rewrite, then the tokenizer with its bracket fields and
// the options they carry. The rewrite must never grow the text, and every phrase must lie within
// the tokens.
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/access/Database.h"
#include "engine/geo/QuerySpaces.h"
#include "engine/geo/SearchConfig.h"
#include "engine/geo/Tokenizer.h"
#include "fuzz/FuzzTarget.h"

VELMO_FUZZ_TARGET(data, size) {
    using namespace com::kest::quor::geo;
    if (size == 0) return 0;
    // The first byte picks the database's locale, which decides the German rules.
    static com::kest::quor::access::Database database(0);
    database.setLocale((data[0] & 1) != 0 ? "de" : nullptr);
    com::kest::base::KString query(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t before = query.size();
    normalizeQuerySpaces(query);
    if (query.size() > before) std::abort();

    SearchConfig config(&database);
    Tokenizer tokenizer;
    tokenizer.tokenize(query, config);
    for (std::uint32_t i = 0; i < tokenizer.phrases.size(); ++i) {
        const QueryPhrase& p = tokenizer.phrases[i];
        if (p.index != i || p.first > p.last || p.last >= tokenizer.tokens.size() || p.variants.empty()) std::abort();
    }
    for (const QueryToken& t : tokenizer.tokens) {
        if ((t.classes.bits & ~kAllTokenClasses) != 0) std::abort();
    }
    for (std::uint32_t slot = 0; slot <= 10; ++slot) tokenizer.phraseForClass(slot);
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    for (const char* t : {"\x01Hauptstr. 5, 12345 Berlin", "\x01[city=Berlin] Hauptstrasse", "\x00Hauptstrasse [city=Berlin]",
                          "\x01[Longitude = 13.4][latitude=52.5]", "\x01-13.4 -52.5", "\x01St. Georgen",
                          "\x00St. Georgen", "\x01Haupt-/Nebenstrasse", "\x01Mueller Schroeder",
                          "\x01[max-num=3][category=71010810|osr_space][sphere=11,48,100][bbox=10,47,12,49] x",
                          "\x01[a==b][=a] x", "\x01x] [city=Berlin", "\x01" "a\xE2\x80\x93" "b\xC2\xA0" "c\xEF\xBC\x9B" "d\xA0\xE2\x80",
                          "\x01[more=a,b][locale=de][index=4294967295][strategy=grep]"}) {
        seeds.add(std::string(t[0] == '\0' ? std::string(1, '\0') + (t + 1) : std::string(t)));
    }
    // Long queries of repeated words: their phrases are the costliest part of a query.
    for (const auto& [word, times] : {std::pair{"Landstrasse 20 Vaduz ", 45}, std::pair{"abcd ", 225}}) {
        std::string query;
        for (int i = 0; i < times; ++i) query += word;
        seeds.add(std::string(1, '\x01') + query);
    }
}
