#pragma once
// Engine regions as the engine prints them, for the adapter's diagnostics.
#include "engine/access/Region.h"
#include "tolv/base/java/lang/String.h"

namespace com::kest::map::tarnel::feature::kvdf {

::tolv::base::java::lang::StringPtr regionText(const com::kest::quor::access::Region& region);

}  // namespace com::kest::map::tarnel::feature::kvdf
