#pragma once
// Resources from the runtime's class path, asked of this factory's own class.
#include "sdf/input/StreamFactory.h"
#include "tolv/base/java/lang/ClassPattern.h"

namespace com::kest::sdf::input {

TOLV_DECLARE_PTR(ClasspathStreamFactory, java::lang::ObjectPtr);
class ClasspathStreamFactory
    : public java::lang::Extends<ClasspathStreamFactory, java::lang::Object, StreamFactory> {
    TOLV_CLASS(ClasspathStreamFactory, "com.kest.sdf.input.ClasspathStreamFactory", Default)
public:
    ClasspathStreamFactory() = default;
    ClasspathStreamFactory(const ClasspathStreamFactory&) = default;
    ~ClasspathStreamFactory() override;

    // "a.sdf" and "/a.sdf" name one resource; a name starting "http://" (exactly) is none.
    java::io::InputStreamPtr openStream(const java::lang::StringPtr& name) override;
};

}  // namespace com::kest::sdf::input
