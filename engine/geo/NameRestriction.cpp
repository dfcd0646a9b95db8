#include "engine/geo/NameRestriction.h"

#include <optional>

#include "engine/access/NameIndexReaders.h"
#include "engine/base/Map.h"
#include "engine/base/NameManager.h"
#include "engine/base/NameTypeEntry.h"

namespace com::kest::quor::geo {

using base::NameTable;
using com::kest::base::KString;

namespace {

// The map's table of the name type, or null where the map has none (or names a table it lacks).
const NameTable* typedTable(const base::Map& map, const char* nameType) {
    const std::int32_t number = (*base::NameTypeEntry::get(nameType))->tableByMap(map.mapIndex());
    if (number < 0 || static_cast<std::uint32_t>(number) >= map.names().tableCount()) return nullptr;
    return &map.names().table(static_cast<std::uint32_t>(number));
}

// A text table holding a name the pattern matches among the candidates of its literal prefix. A
// name whose text cannot be read matches nothing; text only grows.
bool tableHasMatch(const NameTable& table, const NamePattern& pattern, KString& text) {
    const std::optional<access::CandidateRange> range = access::candidateRange(table, pattern.text);
    if (!range) return false;
    for (std::uint64_t k = range->first; k <= range->last; ++k) {
        if (!base::NameManager::getName(table, static_cast<std::uint32_t>(k), text)) continue;
        if (pattern.matcher->match(text) != -1) return true;
    }
    return false;
}

bool anyTableHasMatch(const base::Map& map, const NamePattern& pattern, bool freeTextOnly, KString& text) {
    const base::NameManager& names = map.names();
    for (std::uint32_t t = 0; t < names.tableCount(); ++t) {
        const NameTable& table = names.table(t);
        if (base::NameManager::nameKind(table) != base::nameKindText) continue;
        if (freeTextOnly && (*base::NameTypeEntry::get(table.typeName()))->queryMark == 0) continue;
        if (tableHasMatch(table, pattern, text)) return true;
    }
    return false;
}

}  // namespace

NamePattern::NamePattern(std::string_view pattern, bool folding, std::uint32_t compileFlags_)
    : matcher(std::make_shared<base::RegexMatcher>()), text(pattern), compileFlags(compileFlags_),
      compiled(matcher->compileText(pattern, folding, 0xFFFFFFFFu)) {}

bool NameFilter::accept(const base::Map& map) const { return mapHasMatchingNames(*this, map); }

namespace {

// A restriction equal to one before it in the list asks what that one was answered already.
bool repeatsEarlier(const com::kest::base::KVector<NameRestriction>& all, std::size_t i) {
    const NameRestriction& r = all[i];
    for (std::size_t k = 0; k < i; ++k) {
        const NameRestriction& o = all[k];
        if (o.nameType == r.nameType && o.pattern.text == r.pattern.text && o.pattern.compileFlags == r.pattern.compileFlags &&
            o.pattern.compiled == r.pattern.compiled && o.pattern.matcher->ownFolding() == r.pattern.matcher->ownFolding()) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool mapHasMatchingNames(const NameFilter& filter, const base::Map& map) {
    if (filter.restrictions == nullptr) return true;
    const auto& restrictions = *filter.restrictions;
    for (const NameRestriction& r : restrictions) {
        if (r.nameType != nullptr && typedTable(map, r.nameType) == nullptr) return false;
    }
    map.touch();
    KString text;
    for (std::size_t i = 0; i < restrictions.size(); ++i) {
        const NameRestriction& r = restrictions[i];
        if (r.nameType == nullptr || repeatsEarlier(restrictions, i)) continue;
        const NameTable& table = *typedTable(map, r.nameType);
        if (base::NameManager::nameKind(table) != base::nameKindText) continue;
        if (!tableHasMatch(table, r.pattern, text)) return false;
    }
    for (std::size_t i = 0; i < restrictions.size(); ++i) {
        const NameRestriction& r = restrictions[i];
        if (r.nameType != nullptr || repeatsEarlier(restrictions, i)) continue;
        if (!anyTableHasMatch(map, r.pattern, filter.freeTextOnly, text)) return false;
    }
    return true;
}

}  // namespace com::kest::quor::geo
