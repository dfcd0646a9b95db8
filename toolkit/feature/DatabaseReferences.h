#pragma once
// References to the feature database, its collections and its loaders, for the values that
// carry them without using them (events).
#include "tolv/base/java/lang/ObjectPtr.h"

namespace com::kest::map::tarnel::feature {

TOLV_DECLARE_PTR(FeatureDatabase, ::tolv::base::java::lang::ObjectPtr);
TOLV_DECLARE_PTR(FeatureCollection, ::tolv::base::java::lang::ObjectPtr);

namespace loader {
TOLV_DECLARE_PTR(FeatureLoader, ::tolv::base::java::lang::ObjectPtr);
}  // namespace loader

}  // namespace com::kest::map::tarnel::feature
