#include "engine/geo/PhraseSearch.h"

#include <charconv>

#include "engine/access/ExternFilter.h"
#include "engine/access/NameIndexSearch.h"
#include "engine/access/NameRecord.h"
#include "engine/access/TileCursor.h"
#include "engine/access/UnicodeFolding.h"
#include "engine/base/NameMatching.h"
#include "engine/geo/QueryMemo.h"
#include "engine/geo/SearchConfig.h"
#include "engine/geo/Tokenizer.h"

namespace com::kest::quor::geo {

using com::kest::base::KString;

namespace {

void appendInt(KString& out, std::int32_t value) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, static_cast<std::size_t>(end - digits));
}

std::string_view variantText(const QueryPhrase& phrase, std::uint32_t variant) {
    if (variant >= phrase.variants.size()) return {};
    return phrase.variants[variant];
}

}  // namespace

KString buildPhrasePattern(const QueryPhrase& phrase, std::uint32_t prefixLength, std::int32_t tolerance,
                           std::uint32_t variant) {
    const std::string_view text = variantText(phrase, variant);
    KString pattern;
    if (prefixLength > 0) {
        pattern.push_back('^');
        // Counted on the bounded decoder: a cut or invalid sequence counts byte by byte.
        access::Utf8Reader reader(text.data(), text.data() + text.size());
        for (std::uint32_t n = 0; n < prefixLength && !reader.atEnd(); ++n) reader.next();
        const auto cut = static_cast<std::size_t>(reinterpret_cast<const char*>(reader.position()) - text.data());
        if (!reader.atEnd()) {
            pattern.append(text.substr(0, cut));
            pattern.push_back('#');
            pattern.append(text.substr(cut));
        } else {
            pattern.append(text);
        }
    } else {
        pattern.append(text);
    }
    pattern.append("<p1~");
    appendInt(pattern, tolerance);
    pattern.push_back('>');
    return pattern;
}

KString buildNameIndexOptions(std::string_view typeCodes, std::string_view extraOptions, std::int32_t maxDifferent) {
    KString options("strategy=PrecompiledUnique|types=");
    options.append(typeCodes);
    if (!extraOptions.empty()) {
        options.push_back('|');
        options.append(extraOptions);
    }
    options.append("|max-different=");
    appendInt(options, maxDifferent);
    options.append("|ordered=false|separator=+-,.:;/\\&$");
    return options;
}

std::uint32_t searchPhraseInNameIndex(access::NameRecordList& list, const SearchConfig& config,
                                      std::string_view typeCodes, const QueryPhrase& phrase,
                                      const access::Region* region, std::uint32_t prefixLength,
                                      std::int32_t maxTolerance, std::int32_t maxDifferent) {
    const std::int32_t highest = config.strategy == Brudix ? 0 : maxTolerance;
    const auto search = [&]() -> std::uint32_t {
        const std::size_t firstLength = variantText(phrase, 0).size();
        const KString options = buildNameIndexOptions(typeCodes, {}, maxDifferent);
        for (std::int32_t t = 0; t <= highest; ++t) {
            const std::size_t gate = t == 0 ? 0 : (t == 1 ? 6 : 9);
            // Variant 0 gates every variant.
            if (firstLength < gate) return 0;
            for (std::uint32_t j = 0; j < phrase.variants.size(); ++j) {
                const KString pattern = buildPhrasePattern(phrase, prefixLength, t, j);
                const std::uint32_t found = access::searchNameIndex(config.database, pattern, options.c_str(), list, region);
                if (found > 0) return found;
            }
        }
        return 0;
    };
    QueryMemo* memo = QueryMemo::active();
    if (memo == nullptr || config.database == nullptr) return search();
    // Phrases of equal variants find the same names: one key per search the pass can make.
    KString key(typeCodes);
    for (const KString& v : phrase.variants) {
        key.push_back('\0');
        key.append(v);
    }
    key.push_back('\0');
    appendInt(key, static_cast<std::int32_t>(prefixLength));
    key.push_back(',');
    appendInt(key, highest);
    key.push_back(',');
    appendInt(key, maxDifferent);
    key.push_back(',');
    key.append(reinterpret_cast<const char*>(&region), sizeof region);
    return memo->nameSearch(*config.database, key, list, search);
}

KString namePrefixKey(std::string_view name) {
    // The separators are ASCII, so searching from the second byte is searching after the first
    // character.
    std::size_t end = name.size();
    if (name.size() > 1) {
        const std::size_t found = name.find_first_of(" /([-", 1);
        if (found != std::string_view::npos) end = found;
    }
    KString key;
    base::foldText(name.substr(0, end), key, 0xFFFFFFFFu);
    return key;
}

void collectFilteredElementIds(const access::Database& database, const access::ExternFilter& filter,
                               access::FilterSet& out) {
    access::TileCursor cursor;
    cursor.state().state = 5;
    cursor.filter().compile(database, filter, 255, cursor.state());
    cursor.collectRanges(out);
    cursor.releaseTile();
}

}  // namespace com::kest::quor::geo
