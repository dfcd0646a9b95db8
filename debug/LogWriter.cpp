#include "debug/LogWriter.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::debug {

void LogWriter::log(std::int32_t, const java::lang::StringPtr&, const java::lang::ThrowablePtr&) {
    java::lang::throwNotImplemented();
}

TOLV_REGISTER_CLASS_AT_LOAD(LogWriter)

}  // namespace com::kest::debug
