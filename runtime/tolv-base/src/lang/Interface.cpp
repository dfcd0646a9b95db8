#include "tolv/base/java/lang/Interface.h"

namespace tolv::base::java::lang {

Interface::~Interface() = default;

Object* Interface::newCopy() const { return nullptr; }

const ClassDescription& Interface::classDescription() {
    static const InterfaceSlot none[] = {{nullptr, 0}};
    static const ClassDescription description{kClassName, nullptr, nullptr, false, none};
    return description;
}

}  // namespace tolv::base::java::lang
