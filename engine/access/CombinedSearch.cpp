#include "engine/access/CombinedSearch.h"

#include <stdexcept>
#include <type_traits>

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

// The search has a result to read: otherwise its cursor is reset and its fields describe nothing.
template <typename Search>
bool standsOnElement(const std::unique_ptr<Search>& search) {
    return search != nullptr && search->valid != 0 && search->hasElement();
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
    settleUnsetState(state);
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

template <typename Result, typename Visit>
Result CombinedSearch::onCurrent(Result none, Visit visit) const {
    switch (currentKind) {
    case kPoint:
        return standsOnElement(pointSearch) ? visit(*pointSearch) : none;
    case kEdge:
        return standsOnElement(polylineSearch) ? visit(*polylineSearch) : none;
    case kComposedEdge:
        return standsOnElement(multiPolylineSearch) ? visit(*multiPolylineSearch) : none;
    case kArea:
        return standsOnElement(polygonSearch) ? visit(*polygonSearch) : none;
    default:
        return none;
    }
}

const ElementId& CombinedSearch::currentElementId() {
    // Edges: the edge search's own directed id; the other kinds: the element the search holds.
    elementId_ = onCurrent(ElementId::zero(), [](auto& s) { return s.queueId(); });
    return elementId_;
}

Position CombinedSearch::currentPosition() {
    return onCurrent(Position::invalid, [](auto& s) -> Position {
        using Search = std::decay_t<decltype(s)>;
        if constexpr (std::is_same_v<Search, PolylineSearch>) {
            return s.direction != 0 ? s.segmentEnd : s.segmentStart;
        } else if constexpr (std::is_same_v<Search, PolygonSearch>) {
            return s.referencePoint();
        } else {
            return s.cursor.start;
        }
    });
}

const char* CombinedSearch::currentTypeCode() const {
    return onCurrent(static_cast<const char*>(nullptr), [](auto& s) { return s.cursor.typeCode(); });
}

void CombinedSearch::collectNames() {
    // A copy of the kind's own current names: the edge collector keeps an element's names in the
    // list it first collected them into, so it is always given the search's own list.
    names.count = 0;
    onCurrent(0, [this](auto& s) {
        names.assign(s.currentNames());
        return 0;
    });
}

NameRecordList& CombinedSearch::currentNames() {
    if (names.stale != 0) {
        collectNames();
        names.stale = 0;
        names.staleCount = 0;
    }
    return names;
}

bool CombinedSearch::nameOfType(const char* nameType, com::kest::base::KString& out) {
    return nameType != nullptr && currentNames().getNameOfType(nameType, out);
}

const char* CombinedSearch::nameType(std::int32_t i) { return currentNames().typeAt(i); }

bool CombinedSearch::nameText(std::int32_t i, com::kest::base::KString& out) { return currentNames().textAt(i, out); }

NameRecord& CombinedSearch::nameRecord(std::int32_t i, bool resolve) {
    NameRecord* r = currentNames().record(i, resolve);
    if (r == nullptr) throw std::out_of_range("vector");
    return *r;
}

}  // namespace com::kest::quor::access
