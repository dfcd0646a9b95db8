#pragma once
// Projection names of the engine's table and definition texts, each resolved once per process to a
// handle that lives until unload; failures are remembered as null.
#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/access/ProjAdapter.h"
#include "engine/base/StringPool.h"

namespace com::kest::quor::access {

// A table name stands for its row's definition; any other text is a definition itself. Null gives
// null and is not remembered.
const ProjectionHandle* findProjection(const char* text);

// The definition of the first row "[name]" of a table text, up to the end of its line.
std::optional<std::string_view> findProjectionDefinition(std::string_view table, std::string_view name);

// The texts resolved so far.
base::StringPool& projectionNamePool();
// Entries of the resolved-handle cache, null handles included.
std::size_t projectionCacheSize();

}  // namespace com::kest::quor::access
