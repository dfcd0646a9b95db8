#pragma once
// The nearest-first answer of one map file: the section tree's entries in order of the measure,
// each record decoded completely (no id from the file, every property, no changeable flag).
// A record that does not decode is logged and ends the results.
//
// When made with the owning loader's loading lock, every step holds it, so a step never overlaps
// a load of the same file; it must then not be stepped while the database monitor is held.
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/feature/Feature.h"
#include "toolkit/feature/smd/SMDLoadRequest.h"
#include "toolkit/feature/vicinity/VicinityFeatureEnumeration.h"
#include "toolkit/geo/rtree/Rectangle.h"
#include "toolkit/geo/rtree/VicinityEnumerationDataBuffer.h"
#include "toolkit/util/DataBuffer.h"

namespace com::kest::map::tarnel::feature::smd {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(SMDLoader, java::lang::ObjectPtr);

TOLV_DECLARE_PTR(VicinityEnumerationWrapper, java::lang::ObjectPtr);
class VicinityEnumerationWrapper
    : public java::lang::Extends<VicinityEnumerationWrapper, java::lang::Object, vicinity::VicinityFeatureEnumeration> {
    TOLV_CLASS(VicinityEnumerationWrapper, "com.kest.map.tarnel.feature.smd.VicinityEnumerationWrapper", None)
public:
    VicinityEnumerationWrapper(const SMDLoaderPtr& file, const SMDLoadRequestPtr& section,
                               const geo::rtree::VicinityEnumerationDataBufferPtr& entries,
                               const java::lang::ObjectPtr& loadingLock);
    VicinityEnumerationWrapper(const VicinityEnumerationWrapper&) = default;
    ~VicinityEnumerationWrapper() override;

    FeaturePtr nextFeature(const util::holder::DoubleHolderPtr& distance) override;

    SMDLoaderPtr loader;
    SMDLoadRequestPtr request;
    geo::rtree::VicinityEnumerationDataBufferPtr enumeration;
    util::DataBufferPtr buffer;
    geo::rtree::RectanglePtr rectangle;

private:
    java::lang::ObjectPtr lock;
    bool ended = false;
};

}  // namespace com::kest::map::tarnel::feature::smd
