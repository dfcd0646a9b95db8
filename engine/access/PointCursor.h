#pragma once
// The cursor over the points of interest of the tiles a search visits: the record and its name
// list.
#include "engine/access/ElementCursor.h"

namespace com::kest::quor::access {

class PointCursor : public ElementCursor {
public:
    PointCursor() : ElementCursor(3, 9) {}

    PointCursor& operator++() {
        ElementCursor::operator++();
        return *this;
    }

    // Moves over the following point record without decoding its fields, counting its name list.
    void skipElement();
    // Cross-ordered tiles: the band test, then the band is widened to the point's cross distance
    // from its centre.
    bool admitByCrossBand(const Position& point);

private:
    void readRecord(bool first) override;
};

}  // namespace com::kest::quor::access
