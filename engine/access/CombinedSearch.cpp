#include "engine/access/CombinedSearch.h"

#include "engine/access/ConstantCategories.h"
#include "engine/access/SearchSteps.h"

namespace com::kest::quor::access {

namespace {

// A search an earlier start left is stopped and made invalid, so that a kind this start does not
// restart never yields a result read through its reset cursor.
template <typename Search>
void stopOrMake(std::unique_ptr<Search>& search, bool make) {
    if (search != nullptr) {
        search->stop();
        search->valid = 0;
    } else if (make) {
        search = std::make_unique<Search>();
    }
}

template <typename Search>
void prepare(Search* search, const Database& database, const ExternFilter& filter, const SearchState& state) {
    if (search == nullptr) return;
    // The state first: a distance-ordered compile leaves out the maps beyond the radius of this
    // start's position, not of an earlier one.
    search->cursor.state() = state;
    search->cursor.filter().compile(database, filter, Search::kShapeMask, search->cursor.state());
}

template <typename Search>
bool restartKind(Search* search, bool run, bool ordered) {
    if (search == nullptr || !run) return false;
    return search->restart(ordered);
}

// The distance of the search's next result in ordered mode; all ones when its queue is empty.
template <typename Search>
PackedDistance nextDistance(const Search& search) {
    const auto& entries = search.distanceQueue.entries;
    return entries.empty() ? 0xFFFFFFFFu : entries[entries.size() - 1].distance;
}

template <typename Search>
bool isValid(const std::unique_ptr<Search>& search) {
    return search != nullptr && search->valid != 0;
}

// Moves the sub-search on, releasing its tile once it has no further result.
template <typename Search>
void nextOf(Search& search) {
    search.next();
    if (search.valid == 0) search.cursor.releaseTile();
}

}  // namespace

CombinedSearch::~CombinedSearch() {
    state.nameFeatures.clear();
    pointSearch.reset();
    polylineSearch.reset();
    multiPolylineSearch.reset();
    polygonSearch.reset();
}

void CombinedSearch::beginWithState(const Database& database, const ExternFilter& filter) {
    if (state.state == 6) {
        state.state = 0;
        state.position = Position::invalid;
        state.element.number = 0;
        state.element.mapWord = 0;
        state.maxDistance = 0;
        state.onePerTypeCode = 0;
    }
    if (filter.nameRestrictionOn() && !beginNameStep(database, filter, state)) {
        currentKind = kDone;
        return;
    }
    begin(database, filter);
    restart(state.state == 4 || state.onePerTypeCode != 0);
}

void CombinedSearch::beginOrderedByDistance(const Database& database, const ExternFilter& filter,
                                            const Position& position, double radius, std::uint8_t onePerTypeCode) {
    if (!(position == Position::invalid)) {
        state.state = 4;
        state.position = position;
        state.element.number = 0;
        state.element.mapWord = 0;
        state.maxDistance = radiusDistance(radius);
        state.onePerTypeCode = onePerTypeCode;
    }
    beginWithState(database, filter);
}

void CombinedSearch::begin(const Database& database, const ExternFilter& filter) {
    stopOrMake(pointSearch, true);
    useComposedEdges = filter.combineLines ? 1 : 0;
    stopOrMake(polylineSearch, useComposedEdges == 0);
    stopOrMake(multiPolylineSearch, useComposedEdges != 0);
    stopOrMake(polygonSearch, true);
    prepare(pointSearch.get(), database, filter, state);
    if (useComposedEdges == 0) {
        prepare(polylineSearch.get(), database, filter, state);
    } else {
        prepare(multiPolylineSearch.get(), database, filter, state);
    }
    prepare(polygonSearch.get(), database, filter, state);
    currentKind = kDone;
    currentDistance = 0xFFFFFFFFu;
}

void CombinedSearch::restart(bool orderedRun) {
    markNamesStale(names);
    ordered = orderedRun ? 1 : 0;
    const bool lines = (shapeMask & shapeLine) != 0;
    auto take = [this](bool valid, std::int32_t kind) {
        if (currentKind == kDone && valid) currentKind = kind;
    };
    take(restartKind(pointSearch.get(), (shapeMask & shapePoint) != 0, orderedRun), kPoint);
    if (useComposedEdges == 0) {
        take(restartKind(polylineSearch.get(), lines, orderedRun), kEdge);
    } else {
        take(restartKind(multiPolylineSearch.get(), lines, orderedRun), kComposedEdge);
    }
    take(restartKind(polygonSearch.get(), (shapeMask & shapeRing) != 0, orderedRun), kArea);
    if (ordered != 0 && currentKind != kDone) chooseNearest();
}

void CombinedSearch::chooseNearest() {
    currentDistance = 0xFFFFFFFFu;
    if (isValid(pointSearch)) {
        currentKind = kPoint;
        currentDistance = nextDistance(*pointSearch);
    }
    auto consider = [this](PackedDistance d, std::int32_t kind) {
        if (d < currentDistance) {
            currentKind = kind;
            currentDistance = d;
        }
    };
    if (useComposedEdges == 0) {
        if (isValid(polylineSearch)) consider(nextDistance(*polylineSearch), kEdge);
    } else if (isValid(multiPolylineSearch)) {
        consider(nextDistance(*multiPolylineSearch), kComposedEdge);
    }
    if (isValid(polygonSearch)) consider(nextDistance(*polygonSearch), kArea);
}

void CombinedSearch::next() {
    markNamesStale(names);
    switch (currentKind) {
    case kPoint:
        nextOf(*pointSearch);
        break;
    case kEdge:
        nextOf(*polylineSearch);
        break;
    case kComposedEdge:
        nextOf(*multiPolylineSearch);
        break;
    case kArea:
        nextOf(*polygonSearch);
        break;
    default:
        return;
    }
    if (ordered != 0) {
        chooseNearest();
        if (currentDistance == 0xFFFFFFFFu) currentKind = kDone;
        return;
    }
    if (currentKind == kPoint && !isValid(pointSearch)) currentKind = kEdge;
    if (currentKind == kEdge && (useComposedEdges != 0 || !isValid(polylineSearch))) currentKind = kComposedEdge;
    if (currentKind == kComposedEdge && (useComposedEdges == 0 || !isValid(multiPolylineSearch))) currentKind = kArea;
    if (currentKind == kArea && !isValid(polygonSearch)) currentKind = kDone;
}

}  // namespace com::kest::quor::access
