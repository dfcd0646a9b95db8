#pragma once
// What a class states about itself for its run-time class object.
#include <cstdint>

namespace tolv::base::java::lang {

class Object;

// A new instance (count 0) made by the no-argument constructor.
using ClassFactoryFunction = Object* (*)();

// One interface that a class itself declares; a null name ends the list.
struct InterfaceSlot {
    const char* name;       // dotted interface name
    std::int32_t distance;  // bytes from the object's start to the interface's sub-object
};

}  // namespace tolv::base::java::lang
