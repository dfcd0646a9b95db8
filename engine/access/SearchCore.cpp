#include "engine/access/SearchCore.h"

#include "engine/access/Database.h"
#include "engine/base/Map.h"
#include "engine/base/NameManager.h"
#include "engine/base/NameTable.h"

namespace com::kest::quor::access {

bool beginNameStep(const Database& database, const ExternFilter& filter, SearchState& state) {
    base::Map* map = Database::getActiveMap(&database, filter.nameRestriction.mapIndex);
    if (map == nullptr) return false;
    map->touch();
    NameRecord record(filter.nameRestriction);
    // A table or name the map does not have leaves the state; the compiled filter then holds no
    // filter for the map and the search finds nothing.
    if (!record.attach(map->names())) return true;
    const base::NameFeatureIndex* index = record.table->nameFeatureIndex.get();
    if (index != nullptr && index->reader != nullptr) {
        state.beginNameFeatures(record.featuresBegin(), record.featuresEnd(), map->mapIndex());
    }
    return true;
}

PackedDistance radiusDistance(double radius) {
    if (radius == 1e10) return 0xFFFFFFFFu;
    return packedSquare(metersToEngine(radius));
}

bool namesMatch(const MapFilter& filter, const NameRecordList& names) {
    for (std::uint32_t i = 0; i < names.count; ++i) {
        const NameRecord& r = names[i];
        if (filter.name.nameType == ExternFilter::kNoNameTable) {
            if (r.table != nullptr && r.typeName() == filter.nameType) return true;
        } else if (nameRestrictionMatches(filter, r)) {
            return true;
        }
    }
    return false;
}

std::uint32_t minimumSizeOf(const ElementCursor& cursor) {
    const MapFilter* filter = cursor.currentMapFilter();
    if (filter == nullptr || !filter->anyAccepted) return MapFilter::kNotAccepted;
    if (cursor.typeIndex < 0) return cursor.filter().allTypeCodes ? 0 : MapFilter::kNotAccepted;
    const auto t = static_cast<std::uint32_t>(cursor.typeIndex);
    return t < filter->minimumSizes.size() ? filter->minimumSizes[t] : MapFilter::kNotAccepted;
}

bool tileSizeAdmits(ElementCursor& cursor, std::uint32_t m) {
    if (m == MapFilter::kNotAccepted) return false;
    return m == 0 || cursor.sizeMetric() >= m;
}

bool elementSizeAdmits(const ElementCursor& cursor, const BoundingBoxRegion& box, std::uint32_t m) {
    return m == 0 || m == MapFilter::kNotAccepted || box.extent(cursor.filter().metreUnits) >= m;
}

bool crossOrdered(const ElementCursor& cursor) { return cursor.position().map->header().orderPoi != 0; }

void appendName(NameRecordList& list, const ElementCursor& cursor, const NameListState& state) {
    NameRecord& r = list.push_back(NameRecord(cursor.mapIndex, static_cast<std::uint32_t>(state.nameType),
                                              static_cast<std::uint32_t>(state.nameNumber), 0));
    r.attach(cursor.position().map->names());
}

}  // namespace com::kest::quor::access
