#include "engine/access/ConstantCategories.h"

namespace com::kest::quor::access {

namespace {

struct GeneralTraits {
    static constexpr ValueKind kind = ValueKind::Ordinal;
    static constexpr bool hasList = false;
};
struct SearchKindTraits {
    static constexpr ValueKind kind = ValueKind::Byte;
    static constexpr bool hasList = false;
};
struct EdgeIterationTraits {
    static constexpr ValueKind kind = ValueKind::Ordinal;
    static constexpr bool hasList = false;
};
struct ShapeTraits {
    static constexpr ValueKind kind = ValueKind::Byte;
    static constexpr bool hasList = false;
};
struct SideTraits {
    static constexpr ValueKind kind = ValueKind::Byte;
    static constexpr bool hasList = true;
};

using General = ConstantCategory<GeneralTraits>;
using SearchKind = ConstantCategory<SearchKindTraits>;
using EdgeIteration = ConstantCategory<EdgeIterationTraits>;
using Shape = ConstantCategory<ShapeTraits>;
using Side = ConstantCategory<SideTraits>;

}  // namespace

StringPool& generalConstantPool() { return General::pool(); }
StringPool& searchKindPool() { return SearchKind::pool(); }
StringPool& edgeIterationPool() { return EdgeIteration::pool(); }
StringPool& shapePool() { return Shape::pool(); }
StringPool& sidePool() { return Side::pool(); }

std::int32_t generalToken() { return General::token(); }
std::int32_t searchKindToken() { return SearchKind::token(); }
std::int32_t edgeIterationToken() { return EdgeIteration::token(); }
std::int32_t shapeToken() { return Shape::token(); }
std::int32_t sideToken() { return Side::token(); }

QUOR_Constant defineGeneralConstant(QUOR_Constant cell, const char* name, std::uint32_t value,
                                    std::string_view description) {
    return General::define(cell, name, value, description);
}

QUOR_Constant defineSearchConstant(QUOR_Constant cell, const char* name, std::uint32_t value,
                                   std::string_view description) {
    return SearchKind::define(cell, name, value, description);
}

QUOR_Constant defineEdgeIterationConstant(QUOR_Constant cell, const char* name, std::uint32_t value,
                                          std::string_view description) {
    return EdgeIteration::define(cell, name, value, description);
}

QUOR_Constant defineShapeConstant(QUOR_Constant cell, const char* name, std::uint32_t value,
                                  std::string_view description) {
    return Shape::define(cell, name, value, description);
}

QUOR_Constant defineSideConstant(QUOR_Constant cell, const char* name, std::uint32_t value,
                                 std::string_view description) {
    return Side::define(cell, name, value, description);
}

ConstantList& sideConstantList() { return Side::list(); }

bool isSearchKindConstant(QUOR_Constant c) {
    const NamedConstant* rec = constantRecord(c);
    return rec != nullptr && rec->token == searchKindToken();
}

}  // namespace com::kest::quor::access
