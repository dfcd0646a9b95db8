#include "tolv/base/java/lang/Interface.h"

#include "tolv/base/java/lang/Class.h"

namespace tolv::base::java::lang {

Interface::~Interface() = default;

Class* Interface::getClassObject() const { return Interface::classInfo().get(); }

Object* Interface::newCopy() const { return nullptr; }

const ClassPtr& Interface::classInfo() {
    ensureClassInitialized();
    return classObject();
}

void Interface::ensureClassInitialized() {
    static detail::ClassInitState state;
    detail::initializeClassOnce<Interface, void>(state);
}

const ClassPtr& Interface::classObject() {
    static const InterfaceSlot none[] = {{nullptr, 0}};
    static const ClassPtr info = detail::newClassObject(kClassName, nullptr, nullptr, false, none);
    return info;
}

}  // namespace tolv::base::java::lang
