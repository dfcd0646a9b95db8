#pragma once
// One symbol file already read: its elements in normalised units, its reference point and its
// box, restored together on a cache hit. An entry without elements stands for a file that failed
// to read: it is not read again for the life of the image.
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/util/Vector.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/geo/DoublePoint.h"

namespace com::kest::map::tarnel::layout::svg {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(SVGImageCacheEntry, java::lang::ObjectPtr);
class SVGImageCacheEntry : public java::lang::Extends<SVGImageCacheEntry, java::lang::Object> {
    TOLV_CLASS(SVGImageCacheEntry, "com.kest.map.tarnel.layout.svg.SVGImageCacheEntry", None)
public:
    // All three null.
    SVGImageCacheEntry() = default;
    // Shares the three objects.
    SVGImageCacheEntry(const SVGImageCacheEntry&) = default;
    ~SVGImageCacheEntry() override;

    java::util::VectorPtr elements;
    ::com::kest::map::tarnel::geo::DoublePointPtr referencePoint;
    ::com::kest::map::tarnel::geo::BoundingBoxPtr boundingBox;
};

}  // namespace com::kest::map::tarnel::layout::svg
