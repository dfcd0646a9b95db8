#pragma once
// The text of a name's coordinate: six decimals, never trimmed, whatever the process locale.
#include "tolv/base/java/lang/StringBuffer.h"

namespace com::kest::map::tarnel::feature::names {

// Non-finite values as the runtime writes them ("nan", "+inf", "-inf").
void appendCoordinate(const ::tolv::base::java::lang::StringBufferPtr& sb, double value);

}  // namespace com::kest::map::tarnel::feature::names
