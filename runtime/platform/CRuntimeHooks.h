#pragma once
// C-runtime functions the projection library asks the platform for. They never read or change
// the process's environment or locale.
#include <cstdint>
#include <cstdio>

namespace com::kest::platform {

// Always null: the platform has no environment.
const char* getenv(const char* name);

// Changes nothing; always the empty text.
const char* setlocale(std::int32_t category, const char* locale);

// Seeks the stream to its start; the seek's result (-1 for a null stream).
std::int32_t rewind(std::FILE* stream);

}  // namespace com::kest::platform
