#include "runtime/platform/CRuntimeHooks.h"

namespace com::kest::platform {

const char* getenv(const char* /*name*/) { return nullptr; }

const char* setlocale(std::int32_t /*category*/, const char* /*locale*/) { return ""; }

std::int32_t rewind(std::FILE* stream) {
    if (stream == nullptr) return -1;
    return std::fseek(stream, 0, SEEK_SET);
}

}  // namespace com::kest::platform
