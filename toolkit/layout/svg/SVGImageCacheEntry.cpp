#include "toolkit/layout/svg/SVGImageCacheEntry.h"

#include "tolv/base/java/lang/Class.h"

namespace com::kest::map::tarnel::layout::svg {

SVGImageCacheEntry::~SVGImageCacheEntry() = default;

TOLV_REGISTER_CLASS_AT_LOAD(SVGImageCacheEntry)

}  // namespace com::kest::map::tarnel::layout::svg
