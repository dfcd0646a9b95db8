#include "capi/src/InterfaceConstants.h"

namespace com::kest::quor::capi {

namespace {

struct FixTraits {
    static constexpr access::ValueKind kind = access::ValueKind::Int32;
    static constexpr bool hasList = true;
};
struct GuideTraits {
    static constexpr access::ValueKind kind = access::ValueKind::Int32;
    static constexpr bool hasList = false;
};
struct VehicleTraits {
    static constexpr access::ValueKind kind = access::ValueKind::Reference;
    static constexpr bool hasList = false;
};

using Fix = access::ConstantCategory<FixTraits>;
using Guide = access::ConstantCategory<GuideTraits>;
using Vehicle = access::ConstantCategory<VehicleTraits>;

}  // namespace

StringPool& fixConstantPool() { return Fix::pool(); }
StringPool& guideConstantPool() { return Guide::pool(); }
StringPool& vehicleConstantPool() { return Vehicle::pool(); }

std::int32_t fixToken() { return Fix::token(); }
std::int32_t guideToken() { return Guide::token(); }
std::int32_t vehicleToken() { return Vehicle::token(); }

QUOR_Constant defineFixConstant(QUOR_Constant cell, const char* name, std::int32_t value,
                                std::string_view description) {
    return Fix::define(cell, name, value, description);
}

QUOR_Constant defineGuideConstant(QUOR_Constant cell, const char* name, std::int32_t value,
                                  std::string_view description) {
    return Guide::define(cell, name, value, description);
}

QUOR_Constant defineVehicleConstant(QUOR_Constant cell, const char* name, const guidance::ManoeuvreTable* table,
                                    std::string_view shortName) {
    return Vehicle::define(cell, name, table, shortName);
}

access::ConstantList& fixConstantList() { return Fix::list(); }

}  // namespace com::kest::quor::capi
