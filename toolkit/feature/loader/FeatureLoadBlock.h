#pragma once
// The unit of loading: the requests of one view, the union of their regions and their ppu range,
// handed to every loader of the feature database. A copy shares the arrays and the region.
#include <atomic>
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "toolkit/feature/loader/FeatureLoadRequest.h"
#include "toolkit/geo/BoundingRegion.h"

namespace com::kest::map::tarnel::feature::loader {

TOLV_DECLARE_PTR(FeatureLoadBlock, java::lang::ObjectPtr);
class FeatureLoadBlock : public java::lang::Extends<FeatureLoadBlock, java::lang::Object> {
    TOLV_CLASS(FeatureLoadBlock, "com.kest.map.tarnel.feature.loader.FeatureLoadBlock", None)
public:
    using Requests = java::lang::TypedObjectArray<FeatureLoadRequestPtr>;
    using RequestsPtr = java::lang::TypedObjectArrayPtr<FeatureLoadRequestPtr>;

    // No ids, no requests, an empty region, ppu range -Double::MAX_VALUE .. Double::MAX_VALUE,
    // level 0: a block that asks for tiles only.
    FeatureLoadBlock();
    explicit FeatureLoadBlock(const FeatureLoadRequestPtr& r);
    explicit FeatureLoadBlock(const RequestsPtr& rs);
    FeatureLoadBlock(const FeatureLoadBlock&) = default;
    ~FeatureLoadBlock() override;

    // A dump of the counts, region, ppu range, level and each request's text; "requests: null"
    // without a request array.
    java::lang::StringPtr toString() override;

    // Keeps rs itself, refills the region from the requests' regions (a request without one
    // adds nothing) and takes the ppu range from them; an empty or null array keeps the range.
    virtual void setRequests(const RequestsPtr& rs);

    // When set, only the features listed are loaded.
    java::lang::LongArrayPtr objectIds;
    java::lang::LongArrayPtr nameIds;
    RequestsPtr requests;
    geo::BoundingRegionPtr region;
    double minPpu;
    double maxPpu;
    // The database's level, written when the block is handed over.
    std::int32_t level = 0;

    // The database stamps the level again on an abort while a worker may be reading it for the
    // load it was handed earlier: both go through these.
    void stampLevel(std::int32_t value) { std::atomic_ref<std::int32_t>(level).store(value, std::memory_order_relaxed); }
    std::int32_t stampedLevel() const {
        return std::atomic_ref<std::int32_t>(const_cast<std::int32_t&>(level)).load(std::memory_order_relaxed);
    }
};

}  // namespace com::kest::map::tarnel::feature::loader
