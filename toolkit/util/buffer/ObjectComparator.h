#pragma once
// The order of a buffer sort: negative when a sorts before b, 0 when equal in order, positive after.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"

namespace com::kest::map::tarnel::util::buffer {

namespace java = ::tolv::base::java;

TOLV_DECLARE_INTERFACE_PTR(ObjectComparator);
class ObjectComparator : public java::lang::InterfaceExtends<ObjectComparator> {
    TOLV_INTERFACE(ObjectComparator, "com.kest.map.tarnel.util.buffer.ObjectComparator")
public:
    // Implementing classes provide it; this one throws "NOT IMPLEMENTED".
    virtual std::int32_t compare(const java::lang::ObjectPtr& a, const java::lang::ObjectPtr& b);
};

}  // namespace com::kest::map::tarnel::util::buffer
