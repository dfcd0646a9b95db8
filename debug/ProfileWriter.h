#pragma once
// Where the records of Profiler go.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace com::kest::debug {

namespace java = ::tolv::base::java;

TOLV_DECLARE_INTERFACE_PTR(ProfileWriter);
class ProfileWriter : public java::lang::InterfaceExtends<ProfileWriter> {
    TOLV_INTERFACE(ProfileWriter, "com.kest.debug.ProfileWriter")
public:
    // One record: the category of the work, its duration and a detail text. Implementing classes
    // provide it; this one throws "NOT IMPLEMENTED".
    virtual void write(const java::lang::StringPtr& category, std::int64_t millis, const java::lang::StringPtr& detail);
};

}  // namespace com::kest::debug
