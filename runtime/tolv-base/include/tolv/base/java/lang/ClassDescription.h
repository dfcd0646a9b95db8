#pragma once
// What a class tells about itself, in the order its run-time class object takes it.
#include <cstdint>

namespace tolv::base::java::lang {

class Object;

struct InterfaceSlot {
    const char* name;  // dotted interface name; null ends the list
    std::int32_t distance;  // bytes from the object's start to the interface's sub-object
};

struct ClassDescription {
    const char* name;
    const char* superclassName;  // null for the roots
    Object* (*factory)();        // a new instance (count 0), or null
    bool isClass;                // false for interfaces
    const InterfaceSlot* interfaces;
};

}  // namespace tolv::base::java::lang
