#pragma once
// The kinds of property values. The classes that make up nearly every tree are recognised by their
// class object alone; any other class goes through the registry's instance test.
#include "sdf/SDFNode.h"
#include "sdf/SDFNodeSimple.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Object.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/Vector.h"

namespace com::kest::sdf {

enum class ValueKind { Text, Node, Vector, Other };

inline ValueKind kindOf(const ::tolv::base::java::lang::ObjectPtr& value) {
    namespace java = ::tolv::base::java;
    if (value.isNull()) return ValueKind::Other;
    const java::lang::Class* c = value->getClassObject();
    if (c == java::lang::String::classInfo().get()) return ValueKind::Text;
    if (c == SDFNode::classInfo().get() || c == SDFNodeSimple::classInfo().get()) return ValueKind::Node;
    if (c == java::util::Vector::classInfo().get()) return ValueKind::Vector;
    if (SDFNodeSimple::classInfo()->isInstance(value)) return ValueKind::Node;
    if (java::util::Vector::classInfo()->isInstance(value)) return ValueKind::Vector;
    if (java::lang::String::classInfo()->isInstance(value)) return ValueKind::Text;
    return ValueKind::Other;
}

inline bool isText(const ::tolv::base::java::lang::ObjectPtr& value) { return kindOf(value) == ValueKind::Text; }

inline bool isVector(const ::tolv::base::java::lang::ObjectPtr& value) { return kindOf(value) == ValueKind::Vector; }

}  // namespace com::kest::sdf
