#include "engine/access/NameIndexReaders.h"

#include "engine/access/UnicodeFolding.h"
#include "engine/access/Utf8Text.h"
#include "engine/base/Map.h"
#include "engine/base/NameMatching.h"
#include "engine/base/RegexMatcher.h"

namespace com::kest::quor::access {

using base::NameIterator;
using base::NameRange;
using base::NameTable;
using com::kest::base::KString;

namespace {

bool endsLiteral(std::uint32_t codePoint) {
    switch (codePoint) {
        case '#':
        case '$':
        case '(':
        case '<':
        case '[':
        case '{':
            return true;
        default:
            return false;
    }
}

// The query's beginning up to its first metacharacter: where it ends and how many code points it
// has besides "^".
struct LiteralScan {
    std::size_t end = 0;
    std::uint32_t codePoints = 0;
};

LiteralScan scanLiteral(std::string_view query) {
    LiteralScan scan;
    const char* p = query.data();
    const char* const end = p + query.size();
    while (p != end) {
        const char* const at = p;
        const std::uint32_t codePoint = utf8NextCodePoint(p, end);
        if (endsLiteral(codePoint)) {
            scan.end = static_cast<std::size_t>(at - query.data());
            return scan;
        }
        if (codePoint != '^') ++scan.codePoints;
    }
    scan.end = query.size();
    return scan;
}

bool asciiFolding(const NameTable& table) { return table.foldVariant() >= asciiFoldingFrom; }

bool prefixLess(const NameTable& table, std::string_view a, std::string_view b) {
    return asciiFolding(table) ? base::namePrefixLessAscii(a, b) : base::namePrefixLess(a, b);
}

bool fullLess(const NameTable& table, std::string_view a, std::string_view b) {
    return asciiFolding(table) ? base::nameLessAscii(a, b) : base::nameLess(a, b);
}

bool foldsToNothing(const NameTable& table, std::string_view text) {
    const CodePointFolding folding = foldingForVariant(table.foldVariant());
    Utf8Reader reader(text.data(), text.data() + text.size());
    while (!reader.atEnd()) {
        unsigned char folded[8];
        std::uint32_t length = 0;
        folding(reader.next(), folded, length);
        if (length != 0) return false;
    }
    return true;
}

// The pattern of a query: its first "#" only ends the literal prefix.
KString patternOf(std::string_view query) {
    KString pattern(query);
    const std::size_t hash = pattern.find('#');
    if (hash != KString::npos) pattern.erase(hash, 1);
    return pattern;
}

void compileQuery(const NameTable& table, std::string_view query) {
    base::globalRegexMatcher().compile(patternOf(query), table.foldVariant());
}

// Name number of the table, read, resolved and bound; false when the table cannot give its text.
bool readRecord(const NameTable& table, const base::Map& map, std::uint32_t number, NameRecord& record) {
    record = NameRecord(map.mapIndex(), table.tableNumber, number, 0);
    if (!base::NameManager::getName(table, number, record.text)) return false;
    record.table = &table;
    record.resolved = 1;
    return true;
}

template <typename KeyOf>
void collectGrouped(const NameTable& table, std::string_view query, const base::Map& map, std::uint32_t groupLimit,
                    NameGroupMap& groups, KeyOf keyOf) {
    const std::optional<CandidateRange> range = candidateRange(table, query);
    if (!range) return;
    compileQuery(table, query);
    base::RegexMatcher& matcher = base::globalRegexMatcher();
    Utf8KeyLess less;
    NameRecord record;
    KString key;
    for (std::uint64_t i = range->first; i <= range->last; ++i) {
        if (!readRecord(table, map, static_cast<std::uint32_t>(i), record)) continue;
        keyOf(record, key);
        const KString* largest = groups.largestKey();
        if (largest != nullptr && groups.size() >= groupLimit && less(*largest, key)) return;
        const std::int32_t cost = matcher.match(record.text);
        if (cost == -1) continue;
        record.extra = static_cast<std::uint32_t>(cost);
        groups.add(key, record);
        while (groups.size() > groupLimit) groups.removeLargest();
    }
}

}  // namespace

bool Utf8KeyLess::operator()(const KString& a, const KString& b) const {
    return utf8Less(a.data(), a.data() + a.size(), b.data(), b.data() + b.size());
}

void NameGroupMap::appendTo(NameRecordList& list) const {
    for (const auto& [key, records] : groups_) {
        for (const NameRecord& record : records) list.push_back(record);
    }
}

std::string_view literalPrefix(std::string_view query) {
    if (query.empty() || query.front() != '^') return {};
    return query.substr(1, scanLiteral(query).end - 1);
}

std::optional<CandidateRange> candidateRange(const NameTable& table, std::string_view query) {
    if (table.kind() != base::nameKindText || table.nameCount() == 0) return std::nullopt;
    const CandidateRange whole{0, table.nameCount() - 1};
    if (query.empty() || query.front() != '^') return whole;
    const std::string_view prefix = literalPrefix(query);
    // The prefix order puts an empty text before every other, so an empty prefix would find nothing.
    if (foldsToNothing(table, prefix)) return whole;
    const NameRange names(table);
    const NameRange equal = prefixRange(table, names.first, names.last, prefix);
    if (equal.first == equal.last) return std::nullopt;
    return CandidateRange{static_cast<std::uint32_t>(equal.first.index()),
                          static_cast<std::uint32_t>(equal.last.index() - 1)};
}

NameRange prefixRange(const NameTable& table, NameIterator first, NameIterator last, std::string_view prefix) {
    // Lower bound: the first name not before the prefix.
    for (std::int64_t length = last - first; length > 0;) {
        const std::int64_t half = length / 2;
        NameIterator middle = first + half;
        if (prefixLess(table, *middle, prefix)) {
            first = middle + 1;
            length -= half + 1;
        } else {
            length = half;
        }
    }
    // Upper bound from there, so the range stays ordered whatever the table holds.
    NameIterator upper = first;
    for (std::int64_t length = last - upper; length > 0;) {
        const std::int64_t half = length / 2;
        NameIterator middle = upper + half;
        if (!prefixLess(table, prefix, *middle)) {
            upper = middle + 1;
            length -= half + 1;
        } else {
            length = half;
        }
    }
    NameRange range;
    range.first = first;
    range.last = upper;
    return range;
}

void collectRange(const NameTable& table, std::string_view query, const base::Map& map, CandidateRange range,
                  NameRecordList& list, std::uint32_t maxNum) {
    if (table.kind() != base::nameKindText) return;
    const bool heldRecords = list.size() != 0;
    const KString lastText = heldRecords ? list[list.size() - 1].text : KString();
    compileQuery(table, query);
    const bool matching = query.find('<') != std::string_view::npos;
    base::RegexMatcher& matcher = base::globalRegexMatcher();
    std::uint32_t appended = 0;
    NameRecord record;
    for (std::uint64_t i = range.first; i <= range.last; ++i) {
        if (!readRecord(table, map, static_cast<std::uint32_t>(i), record)) continue;
        const std::int32_t cost = matching ? matcher.match(record.text) : 0;
        if (cost != -1) {
            record.extra = static_cast<std::uint32_t>(cost);
            list.push_back(record);
            if (++appended >= maxNum) return;
        }
        if (heldRecords && list.size() > maxNum && fullLess(table, lastText, record.text)) return;
    }
}

void collectNames(const NameTable& table, std::string_view query, const base::Map& map, std::uint32_t groupLimit,
                  NameGroupMap& groups) {
    collectGrouped(table, query, map, groupLimit, groups,
                   [](NameRecord& record, KString& key) { key = record.foldedText(); });
}

void collectGroups(const NameTable& table, std::string_view query, const base::Map& map, std::uint32_t groupLimit,
                   NameGroupMap& groups, std::string_view separators) {
    const std::uint32_t skipped = scanLiteral(query).codePoints;
    const std::uint32_t variant = table.foldVariant();
    collectGrouped(table, query, map, groupLimit, groups, [&](NameRecord& record, KString& key) {
        const std::string_view text = record.text;
        const char* p = text.data();
        const char* const end = p + text.size();
        for (std::uint32_t n = 0; n < skipped && p != end; ++n) {
            const char* const at = p;
            if (utf8NextCodePoint(p, end) == 0) {
                p = at;
                break;
            }
        }
        const std::size_t from = static_cast<std::size_t>(p - text.data());
        const std::size_t cut = text.find_first_of(separators, from);
        base::foldText(text.substr(0, cut), key, variant);
    });
}

}  // namespace com::kest::quor::access
