#pragma once
// How deep the configuration readers let a tree grow below the node they fill (which is level 0).
// The readers and the tree operations recurse once per level; real configurations stay far below.
#include <cstdint>

namespace com::kest::sdf::parser {

inline constexpr std::int32_t NESTING_LIMIT = 256;

}  // namespace com::kest::sdf::parser
