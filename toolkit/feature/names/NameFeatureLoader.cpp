#include "toolkit/feature/names/NameFeatureLoader.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::feature::names {

NameEnumerationPtr NameFeatureLoader::findNames(const NameQueryPtr&) { java::lang::throwNotImplemented(); }

void NameFeatureLoader::resetNames() { java::lang::throwNotImplemented(); }

TOLV_REGISTER_CLASS_AT_LOAD(NameFeatureLoader)

}  // namespace com::kest::map::tarnel::feature::names
