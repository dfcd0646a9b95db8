#include "tolv/base/java/lang/InterfacePtr.h"

#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/String.h"

namespace tolv::base::java::lang {

void InterfacePtr::assign(const ObjectPtr& o, Class* i) {
    if (o.isNull()) {
        reset();
        return;
    }
    Interface* part = Class::castToInterface(o->getClassObject(), o.get(), i);
    if (part == nullptr) {
        reset();
        // A plain Exception: there is no class-cast exception in the library.
        throw ExceptionPtr(new Exception("Illegal class {" + o->getClass()->getName() + "} to interface {" +
                                         i->getName() + "} casting"));
    }
    part_ = part;
    object_ = o;
}

}  // namespace tolv::base::java::lang
