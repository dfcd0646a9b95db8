#pragma once
// A filter naming categories of points of interest: it restricts as its base does and prints its
// category list after the base's text.
#include <ostream>

#include "engine/access/ExternFilter.h"

namespace com::kest::quor::access {

class PoiFilter : public ExternFilter {
public:
    // The base's text, "PoiFilter:", then the category codes joined by ",".
    void print(std::ostream& out) const override;
};

}  // namespace com::kest::quor::access
