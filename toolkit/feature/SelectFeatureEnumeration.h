#pragma once
// The lazy form of a collection's selection over several selectors: one selector's candidate
// table at a time, one feature per call. Reads the live tables without a lock; a caller whose
// collection other threads change holds the collection's lock.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/util/Enumeration.h"
#include "toolkit/feature/FeatureCollection.h"
#include "toolkit/feature/FeatureEnumeration.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/geo/BoundingRegion.h"

namespace com::kest::map::tarnel::feature {

TOLV_DECLARE_PTR(SelectFeatureEnumeration, java::lang::ObjectPtr);
class SelectFeatureEnumeration
    : public java::lang::Extends<SelectFeatureEnumeration, java::lang::Object, FeatureEnumeration> {
    TOLV_CLASS(SelectFeatureEnumeration, "com.kest.map.tarnel.feature.SelectFeatureEnumeration", None)
public:
    // The level test only with levelCheck.
    SelectFeatureEnumeration(const FeatureCollectionPtr& over, const FeatureCollection::SelectorsPtr& chosen,
                             bool levelCheck, std::int32_t level);
    // Shares the collection, the selectors, the current table enumeration and the box.
    SelectFeatureEnumeration(const SelectFeatureEnumeration&) = default;
    ~SelectFeatureEnumeration() override;

    FeaturePtr nextFeature() override;

    FeatureCollectionPtr collection;
    FeatureCollection::SelectorsPtr selectors;
    std::int8_t levelCheck;
    std::int32_t level;
    FeaturePattern::ConditionsPtr properties;
    std::int32_t propertyCount = 0;
    std::int32_t index = 0;
    geo::BoundingRegionPtr region;
    double minWidth = 0.0;
    double minHeight = 0.0;
    std::int32_t flagMask = 0;
    java::util::EnumerationPtr current;
    geo::BoundingBoxPtr boxBuffer;
};

}  // namespace com::kest::map::tarnel::feature
