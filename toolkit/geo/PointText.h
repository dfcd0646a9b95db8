#pragma once
// The one text form of a point, "(x,y)" with the runtime's decimal text of each coordinate; the
// points, the point buffers and the shared-point buffers all write their points through it.
#include "tolv/base/java/lang/StringBuffer.h"

namespace com::kest::map::tarnel::geo {

void appendPointText(const ::tolv::base::java::lang::StringBufferPtr& text, double x, double y);

}  // namespace com::kest::map::tarnel::geo
