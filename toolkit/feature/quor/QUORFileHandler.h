#pragma once
// A source of features over one set of native map files, used by the native map-file loader.
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/feature/loader/FeatureLoadBlock.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/util/sdf/Initializable.h"

namespace com::kest::map::tarnel::feature::quor {

namespace java = ::tolv::base::java;

TOLV_DECLARE_INTERFACE_PTR(QUORFileHandler);
class QUORFileHandler : public java::lang::InterfaceExtends<QUORFileHandler, util::sdf::Initializable> {
    TOLV_INTERFACE(QUORFileHandler, "com.kest.map.tarnel.feature.quor.QUORFileHandler")
public:
    // Implementing classes provide these; here they throw "NOT IMPLEMENTED".
    // The extent of the handler's map data.
    virtual void getBoundingBox(const geo::BoundingBoxPtr& out);
    // Loads the features of the requests into the loader's collection.
    virtual void handleLoadRequests(const loader::FeatureLoadBlock::RequestsPtr& requests,
                                    const loader::FeatureLoadBlockPtr& block);
    // Drops the handler's reference to its loader.
    virtual void dispose();
};

}  // namespace com::kest::map::tarnel::feature::quor
