#pragma once
// The dynamic type of the object a counted reference holds. typeid of the dereference itself
// would evaluate a call inside typeid, which clang warns about.
#include <typeinfo>

namespace velmo::test {

template <class Ptr>
const std::type_info& dynamicType(const Ptr& p) {
    const auto& object = *p;
    return typeid(object);
}

}  // namespace velmo::test
