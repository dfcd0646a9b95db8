#include "engine/geo/SearchPositioning.h"

#include "engine/access/ConstantCategories.h"
#include "engine/access/Database.h"
#include "engine/access/PoiFilter.h"
#include "engine/access/PointSearch.h"
#include "engine/access/PolygonSearch.h"
#include "engine/access/SearchState.h"
#include "engine/base/Map.h"

namespace com::kest::quor::geo {

namespace {

using access::ElementId;

template <typename Search>
Search& seekElement(const access::Database& database, const ElementId& id, Search& search,
                    const access::ExternFilter& unrestricted) {
    if (search.valid != 0 && search.hasElement() && search.cursor.mapIndex == id.mapIndex() &&
        search.cursor.current == id.number) {
        return search;
    }
    access::SearchState& st = search.cursor.state();
    st.state = 2;
    st.position = access::Position::invalid;
    st.element = id;
    st.maxDistance = 0;
    st.onePerTypeCode = 0;
    search.cursor.filter().compile(database, unrestricted, Search::kShapeMask, st);
    search.restart(false);
    return search;
}

}  // namespace

access::PointSearch& seekPointElement(const access::Database& database, const ElementId& id,
                                      access::PointSearch& search) {
    static const access::PoiFilter unrestricted;
    return seekElement(database, id, search, unrestricted);
}

access::PolygonSearch& seekPolygonElement(const access::Database& database, const ElementId& id,
                                          access::PolygonSearch& search) {
    return seekElement(database, id, search, access::ExternFilter::everything());
}

void setElementList(access::SearchState& state, std::span<const ElementId> ids) {
    state.nameFeatures.clear();
    state.state = 3;
    state.position = access::Position::invalid;
    state.nameFeatures.insert(state.nameFeatures.end(), ids.begin(), ids.end());
    state.element = state.nameFeatures.empty() ? ElementId::zero() : state.nameFeatures.front();
    state.maxDistance = 0;
    state.onePerTypeCode = 0;
}

access::NameRecord* findNameOfType(access::PointSearch& search, const char* nameType, bool resolve) {
    if (search.isAtEnd()) return nullptr;
    const std::int32_t i = search.indexOfNameType(nameType);
    return i < 0 ? nullptr : search.getName(i, resolve);
}

MapListSelector::MapListSelector(std::span<const std::uint16_t> mapIndexes) : maps(mapIndexes.begin(), mapIndexes.end()) {
    std::sort(maps.begin(), maps.end());
}

bool MapListSelector::accept(const base::Map& map) const {
    return maps.empty() || std::binary_search(maps.begin(), maps.end(), map.mapIndex());
}

}  // namespace com::kest::quor::geo
