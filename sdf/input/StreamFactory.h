#pragma once
// The one way configuration readers open a named resource: an open stream, or null when the
// factory has no resource of that name. A missing resource is never an exception.
#include "tolv/base/java/io/InputStream.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace com::kest::sdf::input {

namespace java = ::tolv::base::java;

TOLV_DECLARE_INTERFACE_PTR(StreamFactory);
class StreamFactory : public java::lang::InterfaceExtends<StreamFactory> {
    TOLV_INTERFACE(StreamFactory, "com.kest.sdf.input.StreamFactory")
public:
    // The stream, positioned at the start of the resource and owned by the caller, or null.
    // Every implementing class provides its own; this one throws "NOT IMPLEMENTED".
    virtual java::io::InputStreamPtr openStream(const java::lang::StringPtr& name);
};

}  // namespace com::kest::sdf::input
