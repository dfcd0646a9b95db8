#include "toolkit/layout/street/style/VariationList.h"

namespace com::kest::map::tarnel::layout::street::style {

VariationList::VariationList(const util::locator::StreamLocatorPtr& streamLocator, std::int32_t n)
    : locator(streamLocator),
      nodes(new Nodes(n)),
      patterns(new Patterns(n)),
      styleCache(new util::table::LOHashtable()),
      propertyKeys(new util::buffer::ObjectBuffer()) {}

VariationList::~VariationList() = default;

TOLV_REGISTER_CLASS_AT_LOAD(VariationList)

}  // namespace com::kest::map::tarnel::layout::street::style
