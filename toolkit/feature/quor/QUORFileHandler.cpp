#include "toolkit/feature/quor/QUORFileHandler.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::feature::quor {

void QUORFileHandler::getBoundingBox(const geo::BoundingBoxPtr&) { java::lang::throwNotImplemented(); }

void QUORFileHandler::handleLoadRequests(const loader::FeatureLoadBlock::RequestsPtr&, const loader::FeatureLoadBlockPtr&) {
    java::lang::throwNotImplemented();
}

void QUORFileHandler::dispose() { java::lang::throwNotImplemented(); }

TOLV_REGISTER_CLASS_AT_LOAD(QUORFileHandler)

}  // namespace com::kest::map::tarnel::feature::quor
