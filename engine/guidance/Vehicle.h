#pragma once
// The vehicle a route description is made for: it chooses the manoeuvre table.
#include <string_view>

#include "engine/guidance/ManoeuvreTable.h"

namespace com::kest::quor::base {

struct Vehicle {
    const guidance::ManoeuvreTable* table;

    // "car", "bicycle" or "feet", compared byte for byte; any other name gives the profile without
    // a table. Profiles live as long as the process and never change.
    static const Vehicle* byName(std::string_view name);
};

}  // namespace com::kest::quor::base
