#pragma once
// The element views of the feature construction over the engine's three searches: what the
// construction reads of the area, composed edge or point a search stands on.
#include <cstdint>

#include "base/Containers.h"
#include "engine/access/MultiPolylineSearch.h"
#include "engine/access/PointSearch.h"
#include "engine/access/PolygonSearch.h"
#include "engine/base/MapGroups.h"
#include "engine/base/MapManager.h"
#include "toolkit/geo/DoubleGeometry.h"

namespace com::kest::map::tarnel::feature::kvdf {

// What every view reads the same way from its search.
template <class Search>
class SearchView {
public:
    explicit SearchView(Search& s) : search(s) {}

    const char* typeCode() const { return search.cursor.typeCode(); }
    std::uint32_t number() const { return search.cursor.current; }
    std::uint16_t mapIndex() const { return search.cursor.mapIndex; }
    void groupValues(const char* key, com::kest::quor::base::MapGroupList& out) const {
        const com::kest::quor::base::Map* map = com::kest::quor::base::MapManager::instance().getMap(mapIndex());
        if (map != nullptr && key != nullptr) com::kest::quor::base::mapGroupTable().entriesOf(map, key, out);
    }
    bool nameOfType(const char* nameType, com::kest::base::KString& out) { return search.getNameOfType(nameType, out); }
    bool nameOfTypeText(const char* nameType, com::kest::base::KString& out) {
        return search.getNameOfTypeText(nameType, out);
    }
    bool oneWay() const { return false; }

    Search& search;
};

class AreaView : public SearchView<com::kest::quor::access::PolygonSearch> {
public:
    static constexpr std::uint32_t kKind = 3;
    static constexpr std::int8_t kStartKind = geo::DoubleGeometry::KIND_AREA;
    static constexpr bool kPinClipped = true;
    // Below -1 the area walk yields the ring starts only.
    static constexpr double kRingStartsOnly = -2.0;

    using SearchView::SearchView;

    com::kest::quor::access::BoundingBoxRegion box() { return search.boundingBox(); }
    template <class F>
    void starts(F&& f) {
        walk(search.pointIterator(kRingStartsOnly), [&](std::int32_t r, const com::kest::quor::access::Position& p) {
            f(r, p);
            return true;
        });
    }
    template <class F>
    void all(F&& f) {
        walk(search.pointIterator(0.0), f);
    }
    template <class F>
    void clipped(const com::kest::quor::access::BoundingBoxRegion& clip, double metres, F&& f) {
        walk(search.pointIteratorIn(clip, metres), [&](std::int32_t r, const com::kest::quor::access::Position& p) {
            f(r, p);
            return true;
        });
    }

private:
    template <class F>
    static void walk(com::kest::quor::access::AreaPointIterator& it, F&& f) {
        for (; !(it.current == com::kest::quor::access::Position::invalid); ++it) {
            if (!f(static_cast<std::int32_t>(it.currentId), it.current)) return;
        }
    }
};

class LineView : public SearchView<com::kest::quor::access::MultiPolylineSearch> {
public:
    static constexpr std::uint32_t kKind = 2;
    static constexpr std::int8_t kStartKind = geo::DoubleGeometry::KIND_LINE;
    static constexpr bool kPinClipped = false;

    using SearchView::SearchView;

    bool oneWay() const { return search.cursor.oneWay != 0; }
    com::kest::quor::access::BoundingBoxRegion box() { return search.boundingBox(); }
    // The first point of the whole composed edge.
    template <class F>
    void starts(F&& f) {
        com::kest::quor::access::EdgePointIterator& it = search.pointIterator(0.0);
        if (it.valid != 0) f(it.index, it.position);
    }
    template <class F>
    void all(F&& f) {
        walk(search.pointIterator(0.0), f);
    }
    template <class F>
    void clipped(const com::kest::quor::access::BoundingBoxRegion& clip, double metres, F&& f) {
        search.iterator.begin(2, search.cursor.start, metres, clip);
        walk(search.iterator, [&](std::int32_t r, const com::kest::quor::access::Position& p) {
            f(r, p);
            return true;
        });
    }

private:
    template <class F>
    static void walk(com::kest::quor::access::EdgePointIterator& it, F&& f) {
        for (; it.valid != 0; it.advance()) {
            if (!f(it.index, it.position)) return;
        }
    }
};

class PointView : public SearchView<com::kest::quor::access::PointSearch> {
public:
    static constexpr std::uint32_t kKind = 1;

    using SearchView::SearchView;

    com::kest::quor::access::Position position() const { return search.cursor.start; }
};

}  // namespace com::kest::map::tarnel::feature::kvdf
