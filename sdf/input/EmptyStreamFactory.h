#pragma once
// A stream factory that has no resources: texts parsed from a bare stream include nothing.
#include "sdf/input/StreamFactory.h"
#include "tolv/base/java/lang/ClassPattern.h"

namespace com::kest::sdf::input {

TOLV_DECLARE_PTR(EmptyStreamFactory, java::lang::ObjectPtr);
class EmptyStreamFactory : public java::lang::Extends<EmptyStreamFactory, java::lang::Object, StreamFactory> {
    TOLV_CLASS(EmptyStreamFactory, "com.kest.sdf.input.EmptyStreamFactory", Default)
public:
    EmptyStreamFactory() = default;
    EmptyStreamFactory(const EmptyStreamFactory&) = default;
    ~EmptyStreamFactory() override;

    // Null for every name, null included.
    java::io::InputStreamPtr openStream(const java::lang::StringPtr& name) override;
};

}  // namespace com::kest::sdf::input
