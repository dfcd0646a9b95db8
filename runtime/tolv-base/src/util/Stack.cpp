#include "tolv/base/java/util/Stack.h"

#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/util/EmptyStackException.h"

namespace tolv::base::java::util {

using lang::MonitorGuard;
using lang::ObjectPtr;

Stack::~Stack() = default;

ObjectPtr Stack::push(const ObjectPtr& item) {
    addElement(item);
    return item;
}

ObjectPtr Stack::pop() {
    MonitorGuard guard(this);
    const std::int32_t n = size();
    ObjectPtr top = peek();
    removeElementAt(n - 1);
    return top;
}

ObjectPtr Stack::peek() {
    MonitorGuard guard(this);
    const std::int32_t n = size();
    if (n == 0) throw EmptyStackExceptionPtr(new EmptyStackException());
    return elementAt(n - 1);
}

bool Stack::empty() { return size() == 0; }

std::int32_t Stack::search(const ObjectPtr& obj) {
    MonitorGuard guard(this);
    const std::int32_t i = lastIndexOf(obj);
    return i >= 0 ? size() - i : -1;
}

TOLV_REGISTER_CLASS_AT_LOAD(Stack)

}  // namespace tolv::base::java::util
