#include "engine/access/InternFilter.h"

#include <algorithm>

#include "engine/access/Database.h"
#include "engine/access/SearchState.h"
#include "engine/base/Map.h"
#include "engine/base/NameTypeEntry.h"
#include "engine/routing/TypeCodeEntry.h"

namespace com::kest::quor::access {

using base::Map;
using routing::TypeCodeEntry;

namespace {

constexpr std::uint32_t kBoundaryProperty = 1;

bool isBoundaryTypeCode(const char* typeCode) {
    const TypeCodeEntry* entry = TypeCodeEntry::existing(typeCode);
    return entry != nullptr && (entry->properties & kBoundaryProperty) != 0;
}

// The restricted name is one of the map's: its map, a table the map has and a name of that table
// (numeric tables have a name for every number). Unsigned, so the index -1 of "off" never fits.
bool nameRestrictionFits(const Map& map, const NameRecordHead& head) {
    if (head.mapIndex != map.mapIndex()) return false;
    const base::NameManager& names = map.names();
    if (head.nameType >= names.tableCount()) return false;
    return names.table(head.nameType).hasName(head.nameNumber);
}

bool typeCodeAllowed(const Map& map, const char* typeCode, const ExternFilter& filter) {
    if (filter.boundaryMode == 1 && !isBoundaryTypeCode(typeCode)) return false;
    if (filter.boundaryMode == 2 && isBoundaryTypeCode(typeCode)) return false;
    if (filter.namedCodesOnly) {
        const TypeCodeEntry* entry = TypeCodeEntry::existing(typeCode);
        if (entry == nullptr || entry->nameTypes.empty()) return false;
    }
    if (filter.nameRestrictionOn()) {
        // nameRestrictionFits has checked the table index.
        return TypeCodeEntry::hasNameType(typeCode, map.names().table(filter.nameRestriction.nameType).typeName());
    }
    if (filter.nameType != nullptr) return TypeCodeEntry::hasNameType(typeCode, filter.nameType);
    return true;
}

}  // namespace

std::uint32_t MapFilter::smallestMinimumSize(std::span<const std::uint32_t> ownTypes) const {
    if (!anyAccepted) return 0;
    std::uint32_t smallest = kNotAccepted;
    for (std::uint32_t t : ownTypes) {
        if (t >= minimumSizes.size()) continue;
        const std::uint32_t m = minimumSizes[t];
        if (m < smallest) smallest = m;
        if (smallest == 0) break;
    }
    return smallest;
}

bool nameRestrictionIsOpen(const MapFilter& filter) {
    return filter.name.nameType == ExternFilter::kNoNameTable && filter.nameType == nullptr;
}

bool nameRestrictionMatches(const MapFilter& filter, const NameRecord& record) {
    return record.mapIndex == filter.name.mapIndex && record.nameType == filter.name.nameType &&
           record.nameNumber == filter.name.nameNumber;
}

bool regionCoversBox(const Region& region, const BoundingBoxRegion& box) {
    for (std::int32_t i = 0; i < 4; ++i) {
        if (!region.contains(box.corner(i))) return false;
    }
    return true;
}

bool InternFilter::isCompiledFor(const Database& db, const ExternFilter& filter) const {
    return key == CompileKey{db.id(), db.changeCounter(), static_cast<std::uint32_t>(filter.id),
                             static_cast<std::uint32_t>(filter.time)};
}

InternFilter& InternFilter::operator=(const InternFilter& other) {
    if (&other == this) return *this;
    region = other.region;
    mapFilters.resize(other.mapFilters.size());
    for (std::size_t i = 0; i < other.mapFilters.size(); ++i) {
        MapFilter& to = mapFilters[i];
        const MapFilter& from = other.mapFilters[i];
        to.map = from.map;
        to.minimumSizes.assign(from.minimumSizes.begin(), from.minimumSizes.end());
        to.anyAccepted = from.anyAccepted;
        to.anyMinimumSize = from.anyMinimumSize;
        to.name = from.name;
        to.nameType = from.nameType;
    }
    database = other.database;
    key = other.key;
    directionRestriction = other.directionRestriction;
    mapPredicate = other.mapPredicate;
    metreUnits = other.metreUnits;
    return *this;
}

void InternFilter::compile(const Database& db, const ExternFilter& filter, std::uint8_t shapeMask,
                           const SearchState& state) {
    const bool byDistance = state.state == 4;
    if (byDistance) {
        key = CompileKey{};
    } else {
        if (isCompiledFor(db, filter)) return;
        key = CompileKey{db.id(), db.changeCounter(), static_cast<std::uint32_t>(filter.id),
                         static_cast<std::uint32_t>(filter.time)};
    }
    region = filter.region;
    directionRestriction = filter.directionRestriction;
    metreUnits = filter.metreUnits;
    mapPredicate = filter.mapPredicate;
    allTypeCodes = filter.typeCodes.empty();
    mapFilters.clear();
    database = &db;

    // A name type that no loaded map has a table of: nothing can match.
    if (filter.nameType != nullptr && (*base::NameTypeEntry::get(filter.nameType))->totalTables == 0) return;

    const std::uint32_t slots = db.slotCount();
    for (std::uint32_t i = 0; i < slots; ++i) {
        Map* map = Database::getActiveMap(&db, i);
        if (map == nullptr) continue;
        const BoundingBoxRegion& box = map->boundingBox();
        if (byDistance && box.packedDistanceTo(state.position) > state.maxDistance) continue;
        if (filter.nameRestrictionOn() && !nameRestrictionFits(*map, filter.nameRestriction)) continue;
        if (!region->intersects(box.min(), box.max())) continue;
        if (!mapPredicate->accept(*map)) continue;
        compileMap(*map, filter, shapeMask);
    }
}

void InternFilter::compileMap(Map& map, const ExternFilter& filter, std::uint8_t shapeMask) {
    const std::uint32_t localCount = map.localTypeCodes().size();
    if (!filter.typeCodes.empty()) {
        for (const TypeCodeRestriction& r : filter.typeCodes) {
            const TypeCodeEntry* entry = TypeCodeEntry::existing(r.typeCode);
            if (entry == nullptr || entry->definitionCount == 0) continue;
            const std::int32_t local = entry->localNumber(map.mapIndex());
            // A number beyond the map's table would index past it.
            if (local < 0 || static_cast<std::uint32_t>(local) >= localCount) continue;
            if ((entry->shapes & shapeMask) == 0) continue;
            if (!typeCodeAllowed(map, r.typeCode, filter)) continue;
            record(map, filter, static_cast<std::uint32_t>(local), r.minimumSize);
        }
        return;
    }
    for (std::uint32_t k = 0; k < localCount; ++k) {
        const char* code = map.localTypeCodes()[k];
        if (code == nullptr || *code == '\0') continue;
        if ((TypeCodeEntry::getFlags(code) & shapeMask) == 0) continue;
        if (!typeCodeAllowed(map, code, filter)) continue;
        record(map, filter, k, 0);
    }
}

void InternFilter::record(Map& map, const ExternFilter& filter, std::uint32_t localNumber, std::uint32_t minimumSize) {
    if (mapFilters.empty() || mapFilters.back().map != &map) {
        MapFilter fresh;
        fresh.map = &map;
        fresh.minimumSizes.assign(map.localTypeCodes().size(), MapFilter::kNotAccepted);
        mapFilters.push_back(std::move(fresh));
    }
    MapFilter& mf = mapFilters.back();
    mf.minimumSizes[localNumber] = minimumSize;
    mf.anyAccepted = true;
    if (minimumSize != 0) mf.anyMinimumSize = true;
    if (filter.nameRestrictionOn()) {
        mf.name = filter.nameRestriction;
    } else if (filter.nameType != nullptr) {
        mf.nameType = filter.nameType;
    }
}

void InternFilter::excludeTypeCode(const char* typeCode) {
    const TypeCodeEntry* entry = TypeCodeEntry::existing(typeCode);
    if (entry == nullptr) return;
    bool changedAny = false;
    for (MapFilter& mf : mapFilters) {
        const std::int32_t local = entry->localNumber(mf.map->mapIndex());
        if (local < 0 || static_cast<std::uint32_t>(local) >= mf.minimumSizes.size()) continue;
        std::uint32_t& m = mf.minimumSizes[static_cast<std::uint32_t>(local)];
        if (m == MapFilter::kNotAccepted) continue;
        m = MapFilter::kNotAccepted;
        changedAny = true;
    }
    if (changedAny) key = CompileKey{};
}

std::uint32_t InternFilter::findMapFilter(const Map& map) const {
    const auto at = std::lower_bound(mapFilters.begin(), mapFilters.end(), map.mapIndex(),
                                     [](const MapFilter& f, std::uint16_t index) { return f.map->mapIndex() < index; });
    return static_cast<std::uint32_t>(at - mapFilters.begin());
}

void InternFilter::print(std::ostream& out) const {
    out << "InternFilter: filterSign=[" << key.filterId << "|" << key.filterTime << "]\n";
    out.flush();
    for (const MapFilter& mf : mapFilters) {
        out << "  " << mf.map->reader().source().path() << "\n";
        out.flush();
        out << "    dirRes:" << static_cast<std::uint32_t>(directionRestriction) << "\n";
        out.flush();
        out << "    valid type codes:\n";
        out.flush();
        const auto& codes = mf.map->localTypeCodes();
        for (std::uint32_t i = 0; i < mf.minimumSizes.size(); ++i) {
            const std::uint32_t m = mf.minimumSizes[i];
            if (m == MapFilter::kNotAccepted) continue;
            const char* code = i < codes.size() ? codes[i] : nullptr;
            out << "      " << (code != nullptr ? code : "(null)") << " (" << i << ") = " << m << "\n";
            out.flush();
        }
        out << "name id restiction: ";
        if (mf.name.nameType != ExternFilter::kNoNameTable) {
            out << "id=[" << mf.name.mapIndex << "|" << mf.name.nameType << "|" << mf.name.nameNumber << "]";
        } else if (mf.nameType != nullptr) {
            out << "name type=" << mf.nameType;
        } else {
            out << "none";
        }
        out << "\n";
        out.flush();
    }
}

}  // namespace com::kest::quor::access
