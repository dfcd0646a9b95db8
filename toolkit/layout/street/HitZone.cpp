#include "toolkit/layout/street/HitZone.h"

namespace com::kest::map::tarnel::layout::street {

namespace lang = java::lang;

namespace {

template <class ArrayPtr>
ArrayPtr ownCopy(const ArrayPtr& a) {
    using Array = typename ArrayPtr::element_type;
    return a.isNull() ? ArrayPtr() : ArrayPtr(new Array(*a));
}

}  // namespace

HitZone::HitZone(const HitZone& other) : Extends(), object(other.object), text(other.text) {
    x = ownCopy(other.x);
    y = ownCopy(other.y);
    kinds = ownCopy(other.kinds);
    size = other.size;
}

HitZone::~HitZone() = default;

TOLV_REGISTER_CLASS_AT_LOAD(HitZone)

}  // namespace com::kest::map::tarnel::layout::street
