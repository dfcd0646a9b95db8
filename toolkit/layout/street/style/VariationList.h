#pragma once
// The variations of a style matcher: their nodes and patterns in list order, the templates made
// so far under their combination keys, and the feature property names the patterns read. The
// cache only grows; copies of the matcher share it, on the painting thread only.
#include <cstdint>

#include "sdf/SDFNode.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "toolkit/layout/street/style/MatcherPattern.h"
#include "toolkit/util/buffer/ObjectBuffer.h"
#include "toolkit/util/locator/StreamLocator.h"
#include "toolkit/util/table/LOHashtable.h"

namespace com::kest::map::tarnel::layout::street::style {

TOLV_DECLARE_PTR(VariationList, java::lang::ObjectPtr);
class VariationList : public java::lang::Extends<VariationList, java::lang::Object> {
    TOLV_CLASS(VariationList, "com.kest.map.tarnel.layout.street.style.VariationList", None)
public:
    using Nodes = java::lang::TypedObjectArray<::com::kest::sdf::SDFNodePtr>;
    using Patterns = java::lang::TypedObjectArray<MatcherPatternPtr>;

    // Arrays of n empty entries (n >= 1), an empty cache and no property names.
    VariationList(const util::locator::StreamLocatorPtr& streamLocator, std::int32_t n);
    VariationList(const VariationList&) = default;
    ~VariationList() override;

    util::locator::StreamLocatorPtr locator;
    java::lang::TypedObjectArrayPtr<::com::kest::sdf::SDFNodePtr> nodes;
    java::lang::TypedObjectArrayPtr<MatcherPatternPtr> patterns;
    util::table::LOHashtablePtr styleCache;
    util::buffer::ObjectBufferPtr propertyKeys;
};

}  // namespace com::kest::map::tarnel::layout::street::style
