#include "tolv/base/java/util/Dictionary.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace tolv::base::java::util {

Dictionary::~Dictionary() = default;

std::int32_t Dictionary::size() { lang::throwNotImplemented(); }
bool Dictionary::isEmpty() { lang::throwNotImplemented(); }
EnumerationPtr Dictionary::keys() { lang::throwNotImplemented(); }
EnumerationPtr Dictionary::elements() { lang::throwNotImplemented(); }
lang::ObjectPtr Dictionary::get(const lang::ObjectPtr&) { lang::throwNotImplemented(); }
lang::ObjectPtr Dictionary::put(const lang::ObjectPtr&, const lang::ObjectPtr&) { lang::throwNotImplemented(); }
lang::ObjectPtr Dictionary::remove(const lang::ObjectPtr&) { lang::throwNotImplemented(); }

TOLV_REGISTER_CLASS_AT_LOAD(Dictionary)

}  // namespace tolv::base::java::util
