#pragma once
// The constant categories that only the C interface names: position fixes, guidance results and
// vehicles.
#include <cstdint>
#include <string_view>

#include "engine/access/NamedConstant.h"

namespace com::kest::quor::guidance {
struct ManoeuvreTable;
}  // namespace com::kest::quor::guidance

namespace com::kest::quor::capi {

using access::StringPool;

StringPool& fixConstantPool();
StringPool& guideConstantPool();
StringPool& vehicleConstantPool();

std::int32_t fixToken();
std::int32_t guideToken();
std::int32_t vehicleToken();

// As every definer: the pooled name goes into cell, cell is registered under the name and
// returned; a null cell or name throws std::runtime_error before anything changes.
QUOR_Constant defineFixConstant(QUOR_Constant cell, const char* name, std::int32_t value,
                                std::string_view description);
QUOR_Constant defineGuideConstant(QUOR_Constant cell, const char* name, std::int32_t value,
                                  std::string_view description);
// The value is the vehicle's manoeuvre table, the description its short name.
QUOR_Constant defineVehicleConstant(QUOR_Constant cell, const char* name, const guidance::ManoeuvreTable* table,
                                    std::string_view shortName);

// The position-fix handles in definition order (kept, never searched).
access::ConstantList& fixConstantList();

}  // namespace com::kest::quor::capi
