#include "tolv/base/java/util/VectorEnumerator.h"

#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/NoSuchElementException.h"

namespace tolv::base::java::util {

VectorEnumerator::VectorEnumerator(const VectorPtr& walked) : vector(walked) {}

VectorEnumerator::~VectorEnumerator() = default;

bool VectorEnumerator::hasMoreElements() { return count < vector->size(); }

lang::ObjectPtr VectorEnumerator::nextElement() {
    lang::MonitorGuard guard(vector);
    if (count < vector->size()) return vector->elementAt(count++);
    throw NoSuchElementExceptionPtr(new NoSuchElementException(lang::String::fromUTF8("VectorEnumerator")));
}

TOLV_REGISTER_CLASS_AT_LOAD(VectorEnumerator)

}  // namespace tolv::base::java::util
