#include "tolv/base/java/lang/Interface.h"

#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/ClassPattern.h"

namespace tolv::base::java::lang {

Interface::~Interface() = default;

Class* Interface::getClassObject() const { return Interface::classInfo().get(); }

Object* Interface::newCopy() const { return nullptr; }

const ClassPtr& Interface::classInfo() {
    ensureClassInitialized();
    return classObject();
}

void Interface::ensureClassInitialized() { detail::initializeRootOnce<Interface>(); }

const ClassPtr& Interface::classObject() { return detail::rootClassObject<Interface>(false); }

}  // namespace tolv::base::java::lang
