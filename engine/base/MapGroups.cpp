#include "engine/base/MapGroups.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <tuple>

#include "engine/access/Database.h"
#include "engine/access/InternedName.h"
#include "engine/access/NameRecord.h"
#include "engine/access/UnicodeFolding.h"
#include "engine/access/Utf8Text.h"
#include "engine/base/Map.h"
#include "engine/base/CSpaceTrim.h"
#include "engine/base/NameMatching.h"
#include "engine/base/NameTable.h"
#include "engine/base/NamedPools.h"
#include "engine/base/RegexMatcher.h"

namespace com::kest::quor::base {

using com::kest::base::KString;
using com::kest::base::KUnorderedMap;
using com::kest::base::KVector;

namespace {

// Group values and selection prefixes always fold to ASCII.
constexpr std::uint32_t groupFolding = 0xFFFFFFFFu;

// A pool's length 0 means "up to the NUL": an empty view must not reach it as such.
const char* internView(StringPool& pool, std::string_view text) {
    return text.empty() ? pool.intern("") : pool.intern(text.data(), static_cast<std::uint32_t>(text.size()));
}

const char* findName(std::string_view text) {
    return text.empty() ? access::namePool().find("")
                        : access::namePool().find(text.data(), static_cast<std::uint32_t>(text.size()));
}

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

bool endsLiteral(char c) { return std::strchr("#$(<[{", c) != nullptr && c != '\0'; }

const KVector<const MapGroupEntry*>& noEntries() {
    static const KVector<const MapGroupEntry*> empty;
    return empty;
}

bool compileTerm(const MapSelectionTerm& term) {
    return term.pattern.empty() || globalRegexMatcher().compile(term.pattern, groupFolding);
}

// The term's pattern, when not empty, is the one last compiled on the global matcher.
bool termMatches(const MapSelectionTerm& term, const MapGroupEntry& entry) {
    if (term.key != undefinedGroupKey() && term.key != entry.key) return false;
    if (term.pattern.empty()) return true;
    if (!term.prefix.empty()) {
        const std::size_t length = std::strlen(entry.foldedValue);
        if (length < term.prefix.size() || std::memcmp(entry.foldedValue, term.prefix.data(), term.prefix.size()) != 0) {
            return false;
        }
    }
    return globalRegexMatcher().match(entry.value, static_cast<std::uint32_t>(std::strlen(entry.value))) >= 0;
}

bool anyEntryMatches(const MapSelectionTerm& term, const KVector<const MapGroupEntry*>& entries) {
    return std::any_of(entries.begin(), entries.end(), [&term](const MapGroupEntry* e) { return termMatches(term, *e); });
}

bool foldedLess(const MapGroupEntry* a, const MapGroupEntry* b) {
    return access::codePointLess(a->foldedValue, b->foldedValue);
}

// Code-point comparison of a folded value with a prefix that ends at the prefix's end: negative
// when the value sorts before every text beginning with the prefix, 0 when it begins with it.
int comparePrefix(const char* value, std::string_view prefix) {
    access::Utf8Reader v(value, value + std::strlen(value));
    access::Utf8Reader p(prefix.data(), prefix.data() + prefix.size());
    while (!p.atEnd()) {
        if (v.atEnd()) return -1;
        const std::uint32_t cv = v.next();
        const std::uint32_t cp = p.next();
        if (cv != cp) return cv < cp ? -1 : 1;
    }
    return 0;
}

// One search of a group query: the key's entries in value order, narrowed by the folded literal
// beginning of an anchored pattern, whose maps are selected and whose values match.
template <typename Selected>
void searchKey(MapGroupTable& table, MapGroupList& out, const char* key, std::string_view pattern,
               const Selected& selected) {
    const KVector<MapGroupEntry*>* list = table.sortedEntriesOf(key);
    if (list == nullptr || list->empty()) return;
    auto first = list->begin();
    auto last = list->end();
    if (!pattern.empty() && pattern.front() == '^') {
        const char* p = pattern.data() + 1;
        const char* const end = pattern.data() + pattern.size();
        while (p != end && !endsLiteral(*p)) access::utf8NextCodePoint(p, end);
        KString prefix;
        foldTextKeepingMetacharacters(std::string_view(pattern.data() + 1, static_cast<std::size_t>(p - pattern.data() - 1)),
                                      prefix, groupFolding);
        if (!prefix.empty() && prefix != "*") {
            first = std::partition_point(first, last, [&prefix](const MapGroupEntry* e) {
                return comparePrefix(e->foldedValue, prefix) < 0;
            });
            last = std::partition_point(first, last, [&prefix](const MapGroupEntry* e) {
                return comparePrefix(e->foldedValue, prefix) == 0;
            });
            if (first == last) return;
        }
    }
    KString expression(pattern.data(), pattern.size());
    expression.erase(std::remove(expression.begin(), expression.end(), '#'), expression.end());
    RegexMatcher& matcher = globalRegexMatcher();
    if (!expression.empty() && !matcher.compile(expression, groupFolding)) return;
    for (auto it = first; it != last; ++it) {
        const MapGroupEntry* e = *it;
        if (!selected(e->mapIndex)) continue;
        if (expression.empty() || matcher.match(e->value, static_cast<std::uint32_t>(std::strlen(e->value))) >= 0) {
            out.push_back(e);
        }
    }
}

template <typename Selected>
void appendMatching(MapGroupTable& table, MapGroupList& out, std::string_view query, const Selected& selected) {
    table.parsePending();
    if (query.empty()) return;
    std::size_t start = 0;
    for (;;) {
        const std::size_t stop = query.find('|', start);
        std::string_view part = query.substr(start, stop == std::string_view::npos ? query.npos : stop - start);
        if (!part.empty() && part.front() == '!') part.remove_prefix(1);
        const std::size_t equals = part.find('=');
        if (equals == std::string_view::npos) {
            searchKey(table, out, undefinedGroupKey(), part, selected);
            // A part that names a known key searches that key's values too.
            std::string_view name = part;
            if (!name.empty() && name.front() == '^') name.remove_prefix(1);
            const char* key = name.empty() ? nullptr : findName(name);
            if (key != nullptr && key != undefinedGroupKey()) searchKey(table, out, key, part, selected);
        } else {
            std::string_view keyText = part.substr(0, equals);
            const bool anchored = !keyText.empty() && keyText.front() == '^';
            if (anchored) keyText.remove_prefix(1);
            const char* key = findName(keyText);
            if (key != nullptr) {
                KString pattern(anchored ? "^" : "");
                pattern.append(part.substr(equals + 1));
                if (startsWith(pattern, "^.*")) pattern.erase(0, 1);
                searchKey(table, out, key, pattern, selected);
            }
        }
        if (stop == std::string_view::npos) break;
        start = stop + 1;
    }
}

}  // namespace

StringPool& groupValuePool() {
    static StringPool pool(100, 2, 0, true);
    return pool;
}

const char* undefinedGroupKey() {
    static const access::InternedName name(true, "UNDEFINED");
    return name.get();
}

MapGroupTable& mapGroupTable() {
    static MapGroupTable table;
    return table;
}

MapGroupTable::~MapGroupTable() {
    for (KeyList& list : keyLists_) {
        for (MapGroupEntry* e : list.entries) delete e;
    }
}

const MapGroupEntry& MapGroupTable::notFound() {
    static const MapGroupEntry entry{access::nameInvalid().get(), nullptr, nullptr, defaultLocaleName(), 0};
    return entry;
}

void MapGroupTable::queue(const char* text, std::uint16_t mapIndex) {
    if (text != nullptr) queue(std::string_view(text), mapIndex);
}

void MapGroupTable::queue(std::string_view text, std::uint16_t mapIndex) {
    // Pooled texts end at their first zero byte.
    text = text.substr(0, text.find('\0'));
    if (text.empty()) return;
    if (mapIndex < perMap_.size() && !perMap_[mapIndex].empty()) return;
    pending_.push_back(Pending{mapIndex, KString(text)});
    // Each text counts with the 6 bytes of the map marker that used to precede it in one text.
    pendingBytes_ += pending_.back().text.size() + 6;
    if (pendingBytes_ > pendingLimit) parsePending();
}

void MapGroupTable::parsePending() {
    if (pending_.empty()) return;
    std::size_t needed = perMap_.size();
    for (const Pending& p : pending_) needed = std::max<std::size_t>(needed, std::size_t{p.mapIndex} + 1);
    perMap_.resize(needed);
    KVector<Pending> work;
    work.swap(pending_);
    pendingBytes_ = 0;
    for (const Pending& p : work) parseText(p.mapIndex, p.text);
}

void MapGroupTable::parseText(std::uint16_t mapIndex, std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '&' || c == '|') {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < n && text[i] != '\t' && text[i] != '&' && text[i] != '|') ++i;
        // The at sign began a map marker; no token can begin with it.
        if (c == '@') continue;
        addToken(mapIndex, text.substr(start, i - start));
    }
}

void MapGroupTable::addToken(std::uint16_t mapIndex, std::string_view token) {
    const std::size_t equals = token.find('=');
    const char* key = equals == std::string_view::npos ? undefinedGroupKey()
                                                       : internView(access::namePool(), token.substr(0, equals));
    const std::size_t valueStart = equals == std::string_view::npos ? 0 : equals + 1;
    const std::size_t open = token.find('<', valueStart);
    const std::string_view value =
        token.substr(valueStart, (open == std::string_view::npos ? token.size() : open) - valueStart);
    const char* locale = defaultLocaleName();
    if (open != std::string_view::npos) {
        const std::size_t close = token.find('>', open + 1);
        const std::size_t end = close == std::string_view::npos ? token.size() : close;
        locale = internView(localePool(), token.substr(open + 1, end - open - 1));
    }
    KString folded;
    foldText(value, folded, groupFolding);
    const char* pooledValue = internView(groupValuePool(), value);
    const char* pooledFolded = internView(groupValuePool(), folded);
    if (folded.empty()) return;

    auto* entry = new MapGroupEntry{key, pooledValue, pooledFolded, locale, mapIndex};
    auto [at, added] = keyIndex_.try_emplace(key, keyLists_.size());
    if (added) keyLists_.push_back(KeyList{key, {}, 0});
    keyLists_[at->second].entries.push_back(entry);
    perMap_[mapIndex].push_back(entry);
}

MapGroupTable::KeyList* MapGroupTable::keyList(const char* key) {
    auto at = keyIndex_.find(key);
    return at == keyIndex_.end() ? nullptr : &keyLists_[at->second];
}

const KVector<MapGroupEntry*>* MapGroupTable::sortedEntriesOf(const char* key) {
    parsePending();
    KeyList* list = keyList(key);
    if (list == nullptr) return nullptr;
    KVector<MapGroupEntry*>& entries = list->entries;
    if (list->sortedCount < entries.size()) {
        const auto middle = entries.begin() + static_cast<std::ptrdiff_t>(list->sortedCount);
        std::stable_sort(middle, entries.end(), foldedLess);
        std::inplace_merge(entries.begin(), middle, entries.end(), foldedLess);
        list->sortedCount = entries.size();
    }
    return &entries;
}

const KVector<const MapGroupEntry*>* MapGroupTable::mapEntries(std::uint32_t mapIndex) const {
    return mapIndex < perMap_.size() ? &perMap_[mapIndex] : nullptr;
}

bool MapGroupTable::isSelected(const MapSelection& selection, std::uint32_t mapIndex) {
    parsePending();
    const KVector<const MapGroupEntry*>* listed = mapEntries(mapIndex);
    const KVector<const MapGroupEntry*>& entries = listed != nullptr ? *listed : noEntries();
    const bool orMode = selection.mode == MapSelection::orMode;
    if (selection.terms.empty()) return orMode;
    for (const MapSelectionTerm& term : selection.terms) {
        if (!compileTerm(term)) {
            if (!orMode && term.negated == 0) return false;
            continue;
        }
        const bool any = anyEntryMatches(term, entries);
        const bool holds = term.negated != 0 ? !any : any;
        if (orMode && holds) return true;
        if (!orMode && !holds) return false;
    }
    return !orMode;
}

const MapGroupEntry& MapGroupTable::findForIndex(std::uint32_t mapIndex, const char* key, const char* locale) {
    parsePending();
    if (key == nullptr) return notFound();
    if (locale == nullptr) locale = defaultLocaleName();
    const KVector<const MapGroupEntry*>* entries = mapEntries(mapIndex);
    if (entries == nullptr) return notFound();
    const MapGroupEntry* lastDefault = nullptr;
    for (const MapGroupEntry* e : *entries) {
        if (e->key != key) continue;
        if (e->locale == locale) return *e;
        if (e->locale == defaultLocaleName()) lastDefault = e;
    }
    return lastDefault != nullptr ? *lastDefault : notFound();
}

bool MapGroupTable::valueOfIndex(std::uint32_t mapIndex, const char* key, const char* locale, const char** value) {
    const MapGroupEntry& e = findForIndex(mapIndex, key, locale);
    if (&e == &notFound()) return false;
    *value = e.value != nullptr ? e.value : "(null)";
    return true;
}

void MapGroupTable::entriesOfIndex(std::uint32_t mapIndex, const char* key, MapGroupList& out) {
    parsePending();
    if (key == nullptr) return;
    const KVector<const MapGroupEntry*>* entries = mapEntries(mapIndex);
    if (entries == nullptr) return;
    for (const MapGroupEntry* e : *entries) {
        if (e->key == key && e->locale == defaultLocaleName()) out.push_back(e);
    }
    for (const MapGroupEntry* e : *entries) {
        if (e->key == key && e->locale != defaultLocaleName()) out.push_back(e);
    }
}

const MapGroupEntry& MapGroupTable::find(const Map* map, const char* key, const char* locale) {
    return map == nullptr ? notFound() : findForIndex(map->mapIndex(), key, locale);
}

bool MapGroupTable::valueOf(const Map* map, const char* key, const char* locale, const char** value) {
    return map != nullptr && valueOfIndex(map->mapIndex(), key, locale, value);
}

void MapGroupTable::entriesOf(const Map* map, const char* key, MapGroupList& out) {
    if (map != nullptr) entriesOfIndex(map->mapIndex(), key, out);
}

bool mapGroupValue(const Map* map, const char* key, const char* locale, KString& value) {
    const char* text = nullptr;
    if (!mapGroupTable().valueOf(map, key, locale, &text)) return false;
    value = text;
    return true;
}

void mapGroupsMatching(MapGroupTable& table, MapGroupList& out, const access::Database* database,
                       std::string_view query) {
    appendMatching(table, out, query, [database](std::uint16_t mapIndex) {
        return database == nullptr || access::Database::getActiveMap(database, mapIndex) != nullptr;
    });
}

std::uint32_t mapGroupsToNames(const MapGroupList& list, access::NameRecordList& names) {
    // One pseudo table per key, named after the key in the name-type pool.
    static KUnorderedMap<const char*, std::unique_ptr<NameTable>> tables;
    for (const MapGroupEntry* e : list) {
        std::unique_ptr<NameTable>& table = tables[e->key];
        if (table == nullptr) {
            table = std::make_unique<NameTable>();
            table->nameType = internNameType(e->key);
        }
        access::NameRecord record(e->mapIndex, 0xFFFFFFFFu, 0xFFFFFFFFu, 0);
        record.table = table.get();
        record.setText(e->value);
        record.extraText = e->locale;
        foldText(e->value, record.folded, groupFolding);
        record.resolved = 1;
        names.push_back(record);
    }
    return names.count;
}

bool mapSelectionParse(MapSelection& selection, std::string_view text) {
    mapGroupTable().parsePending();
    selection.terms.clear();
    selection.text.assign(text.data(), text.size());
    selection.mode = MapSelection::orMode;
    if (text.empty()) return true;
    selection.mode = text.find('&') != std::string_view::npos ? MapSelection::andMode : MapSelection::orMode;
    const bool orMode = selection.mode == MapSelection::orMode;

    auto fail = [&selection] {
        selection.terms.clear();
        selection.mode = MapSelection::andMode;
        return false;
    };

    std::size_t start = 0;
    for (;;) {
        const std::size_t stop = text.find_first_of("&|", start);
        const std::string_view part = text.substr(start, stop == std::string_view::npos ? text.npos : stop - start);

        MapSelectionTerm term;
        const std::size_t equals = part.find('=');
        if (equals != std::string_view::npos) {
            std::string_view keyPart = trimCSpace(part.substr(0, equals));
            if (keyPart.empty()) return fail();
            if (keyPart.front() == '!') {
                term.negated = 1;
                keyPart = trimCSpace(keyPart.substr(1));
                if (keyPart.empty()) return fail();
            }
            bool anchored = false;
            if (keyPart.front() == '^') {
                anchored = true;
                keyPart.remove_prefix(1);
                if (keyPart.empty()) return fail();
            }
            term.key = findName(keyPart);
            if (anchored) term.pattern = "^";
            const std::string_view value = trimCSpace(part.substr(equals + 1));
            term.pattern.append(value.data(), value.size());
        } else {
            term.key = undefinedGroupKey();
            std::string_view pattern = trimCSpace(part);
            if (!pattern.empty() && pattern.front() == '!') {
                term.negated = 1;
                pattern = trimCSpace(pattern.substr(1));
            }
            term.pattern.assign(pattern.data(), pattern.size());
        }
        if (term.pattern == "*") term.pattern.clear();

        const bool anyValue = term.negated == 0 && term.key == undefinedGroupKey() && term.pattern.empty();
        if (orMode && anyValue) {
            selection.terms.clear();
            return true;
        }
        if (!orMode && term.negated == 0 && term.key == nullptr) {
            selection.terms.clear();
            return true;
        }
        // Holds for every map, so it cannot narrow an AND selection.
        if (!orMode && anyValue) {
            if (stop == std::string_view::npos) break;
            start = stop + 1;
            continue;
        }

        if (!term.pattern.empty() && term.pattern.front() == '^') {
            std::string_view literal = std::string_view(term.pattern).substr(1);
            const auto cut = std::find_if(literal.begin(), literal.end(), endsLiteral);
            literal = literal.substr(0, static_cast<std::size_t>(cut - literal.begin()));
            foldText(literal, term.prefix, groupFolding);
        }
        term.pattern.erase(std::remove(term.pattern.begin(), term.pattern.end(), '#'), term.pattern.end());
        selection.terms.push_back(std::move(term));

        if (stop == std::string_view::npos) break;
        start = stop + 1;
    }
    return true;
}

void mapSelectionEvaluate(MapGroupTable& table, const MapSelection& selection, const MapBitSet& openMaps,
                          MapBitSet& result) {
    table.parsePending();
    const bool orMode = selection.mode == MapSelection::orMode;
    const std::size_t n = openMaps.size();
    result.assign(n, !orMode);
    if (selection.terms.empty()) {
        // Without terms the mode alone decides, for open maps only.
        for (std::size_t i = 0; i < n; ++i) result[i] = orMode && openMaps[i];
        return;
    }
    for (const MapSelectionTerm& term : selection.terms) {
        if (!compileTerm(term)) {
            if (!orMode && term.negated == 0) {
                result.assign(n, false);
                return;
            }
            continue;
        }
        for (std::size_t i = 0; i < n; ++i) {
            if (!openMaps[i]) {
                result[i] = false;
                continue;
            }
            if (orMode ? static_cast<bool>(result[i]) : !result[i]) continue;
            const KVector<const MapGroupEntry*>* listed = table.mapEntries(static_cast<std::uint32_t>(i));
            const bool any = anyEntryMatches(term, listed != nullptr ? *listed : noEntries());
            const bool holds = term.negated != 0 ? !any : any;
            if (orMode && holds) result[i] = true;
            if (!orMode && !holds) result[i] = false;
        }
    }
}

void mapGroupsFilter(MapGroupList& list, const char* locale) {
    if (locale == nullptr) return;
    const char* const fallback = defaultLocaleName();
    std::stable_sort(list.begin(), list.end(), [](const MapGroupEntry* a, const MapGroupEntry* b) {
        if (a->mapIndex != b->mapIndex) return a->mapIndex < b->mapIndex;
        return std::less<const char*>()(a->key, b->key);
    });
    MapGroupList kept;
    kept.reserve(list.size());
    for (auto group = list.begin(); group != list.end();) {
        auto groupEnd = std::find_if(group, list.end(), [group](const MapGroupEntry* e) {
            return e->mapIndex != (*group)->mapIndex || e->key != (*group)->key;
        });
        const bool localised = locale != fallback && std::any_of(group, groupEnd, [locale](const MapGroupEntry* e) {
                                   return e->locale == locale;
                               });
        if (localised) {
            std::copy_if(group, groupEnd, std::back_inserter(kept),
                         [locale](const MapGroupEntry* e) { return e->locale == locale; });
        } else {
            auto first = std::find_if(group, groupEnd, [fallback](const MapGroupEntry* e) { return e->locale == fallback; });
            if (first != groupEnd) kept.push_back(*first);
        }
        group = groupEnd;
    }
    list.swap(kept);
}

void mapGroupsDistinct(MapGroupList& list) {
    auto identity = [](const MapGroupEntry* e) { return std::make_tuple(e->key, e->foldedValue, e->locale); };
    std::sort(list.begin(), list.end(), [&identity](const MapGroupEntry* a, const MapGroupEntry* b) {
        // Pointer order through std::less: total even across pools.
        const auto ia = identity(a);
        const auto ib = identity(b);
        std::less<const char*> less;
        if (std::get<0>(ia) != std::get<0>(ib)) return less(std::get<0>(ia), std::get<0>(ib));
        if (std::get<1>(ia) != std::get<1>(ib)) return less(std::get<1>(ia), std::get<1>(ib));
        return less(std::get<2>(ia), std::get<2>(ib));
    });
    list.erase(std::unique(list.begin(), list.end(),
                           [&identity](const MapGroupEntry* a, const MapGroupEntry* b) { return identity(a) == identity(b); }),
               list.end());
}

void mapGroupsSortByValue(MapGroupList& list) {
    std::stable_sort(list.begin(), list.end(), [](const MapGroupEntry* a, const MapGroupEntry* b) {
        if (a->key != b->key) return std::less<const char*>()(a->key, b->key);
        return foldedLess(a, b);
    });
}

}  // namespace com::kest::quor::base
