#include "engine/access/AreaFeatureRegion.h"

namespace com::kest::quor::access {

AreaFeatureRegion::AreaFeatureRegion(PolygonSearch& source) : Region(true) { setArea(source); }

void AreaFeatureRegion::setArea(PolygonSearch& source) {
    if (!source.hasElement()) {
        init_ = 0;
        return;
    }
    if (search_ == nullptr) search_ = std::make_shared<PolygonSearch>();
    PolygonSearch& own = *search_;
    const bool there = own.valid != 0 && own.hasElement() && own.cursor.mapIndex == source.cursor.mapIndex &&
                       own.cursor.current == source.cursor.current;
    if (!there) {
        SearchState& st = own.cursor.state();
        st.state = 2;
        st.position = Position::invalid;
        st.element = ElementId{0, source.cursor.current, source.cursor.mapIndex};
        st.maxDistance = 0;
        st.onePerTypeCode = 0;
        own.cursor.filter() = source.cursor.filter();
        own.restart(false);
    }
    init_ = own.valid != 0 ? 1 : 0;
}

bool AreaFeatureRegion::contains(const Position& p) const { return init_ != 0 && search_->contains(p); }

bool AreaFeatureRegion::intersects(const Position& min, const Position& max) const {
    return init_ != 0 && search_->boundingBox().intersects(min, max);
}

bool AreaFeatureRegion::intersects(const Region& g) const {
    return init_ != 0 && search_->boundingBox().intersects(g);
}

Position AreaFeatureRegion::center() const { return init_ != 0 ? search_->innerPoint() : Position::invalid; }

BoundingBoxRegion AreaFeatureRegion::boundingBox() const {
    return init_ != 0 ? search_->boundingBox() : BoundingBoxRegion::invalid();
}

}  // namespace com::kest::quor::access
