#pragma once
// The points of one shape by the engine's reference number, gathered in walk order and put in
// reference order once the walks end. Kept by the query and cleared per shape, so a load makes
// no allocation per point once the table has grown to the largest shape.
//
// Same answers as a map by reference: a reference met again keeps its value unless the new kind
// is smaller; a point set from an existing shape replaces what was there.
#include <cstdint>

#include "base/Containers.h"

namespace com::kest::map::tarnel::feature::kvdf {

struct MapPoint {
    double x = 0.0;
    double y = 0.0;
    std::int8_t kind = 0;
};

class PointTable {
public:
    struct Entry {
        std::int32_t reference = 0;
        std::uint32_t order = 0;  // position in walk order; ties of a reference replay in it
        bool replace = false;
        MapPoint point;
    };

    void clear() {
        entries_.clear();
        next_ = 0;
        sorted_ = true;
    }
    void insert(std::int32_t reference, const MapPoint& p) { add(reference, p, false); }
    void set(std::int32_t reference, const MapPoint& p) { add(reference, p, true); }
    // One entry per reference, ascending; the table stays so until the next insert or set.
    const com::kest::base::KVector<Entry>& sorted();

private:
    void add(std::int32_t reference, const MapPoint& p, bool replace) {
        if (!entries_.empty() && entries_.back().reference >= reference) sorted_ = false;
        entries_.push_back(Entry{reference, next_++, replace, p});
    }

    com::kest::base::KVector<Entry> entries_;
    std::uint32_t next_ = 0;
    bool sorted_ = true;  // strictly ascending references, nothing to merge
};

}  // namespace com::kest::map::tarnel::feature::kvdf
