#pragma once
// The kind tests of property values, through the run-time class objects. A node is tested with
// SDFNodeSimple::isNode.
#include "tolv/base/java/lang/Object.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/Vector.h"

namespace com::kest::sdf {

inline bool isText(const ::tolv::base::java::lang::ObjectPtr& value) {
    return ::tolv::base::java::lang::Object::instanceOf(value, ::tolv::base::java::lang::String::classInfo().get());
}

inline bool isVector(const ::tolv::base::java::lang::ObjectPtr& value) {
    return ::tolv::base::java::lang::Object::instanceOf(value, ::tolv::base::java::util::Vector::classInfo().get());
}

}  // namespace com::kest::sdf
