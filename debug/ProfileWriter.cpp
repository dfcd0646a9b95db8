#include "debug/ProfileWriter.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::debug {

void ProfileWriter::write(const java::lang::StringPtr&, std::int64_t, const java::lang::StringPtr&) {
    java::lang::throwNotImplemented();
}

TOLV_REGISTER_CLASS_AT_LOAD(ProfileWriter)

}  // namespace com::kest::debug
