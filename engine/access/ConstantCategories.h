#pragma once
// The engine's constant categories: general values, search kinds, edge iterations, shapes and sides.
#include <cstdint>
#include <string_view>

#include "engine/access/NamedConstant.h"

namespace com::kest::quor::access {

// Shape masks of the searches.
constexpr std::uint8_t shapePoint = 1;
constexpr std::uint8_t shapeLine = 2;
constexpr std::uint8_t shapeRing = 4;

StringPool& generalConstantPool();
StringPool& searchKindPool();
StringPool& edgeIterationPool();
StringPool& shapePool();
StringPool& sidePool();

std::int32_t generalToken();
std::int32_t searchKindToken();
std::int32_t edgeIterationToken();
std::int32_t shapeToken();
std::int32_t sideToken();

// Every definer stores the pooled name in cell, registers cell under the name and returns it; a
// null cell or name throws std::runtime_error before anything changes. The general and
// edge-iteration values are ordinals: callers pass the pool's size just before the definition.
QUOR_Constant defineGeneralConstant(QUOR_Constant cell, const char* name, std::uint32_t value,
                                    std::string_view description);
QUOR_Constant defineSearchConstant(QUOR_Constant cell, const char* name, std::uint32_t value,
                                   std::string_view description);
QUOR_Constant defineEdgeIterationConstant(QUOR_Constant cell, const char* name, std::uint32_t value,
                                          std::string_view description);
QUOR_Constant defineShapeConstant(QUOR_Constant cell, const char* name, std::uint32_t value,
                                  std::string_view description);
QUOR_Constant defineSideConstant(QUOR_Constant cell, const char* name, std::uint32_t value,
                                 std::string_view description);

// The side handles in definition order (kept, never searched).
ConstantList& sideConstantList();

// True for a handle of a defined search-kind constant only.
bool isSearchKindConstant(QUOR_Constant c);

}  // namespace com::kest::quor::access
