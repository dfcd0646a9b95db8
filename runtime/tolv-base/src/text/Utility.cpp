#include "tolv/base/java/text/Utility.h"

namespace tolv::base::java::text {

using lang::DoubleArray;
using lang::DoubleArrayPtr;
using lang::IntArray;
using lang::IntArrayPtr;
using lang::ObjectArray;
using lang::ObjectArrayPtr;
using lang::ObjectPtr;

namespace {

template <class Array>
bool inside(const Array* a, std::int32_t start, std::int32_t len) {
    return a != nullptr && start >= 0 && static_cast<std::int64_t>(start) + len <= a->length;
}

template <class Array, class Same>
bool regionMatches(const Array* source, std::int32_t sourceStart, const Array* target, std::int32_t targetStart,
                   std::int32_t len, Same same) {
    if (len <= 0) return true;
    if (!inside(source, sourceStart, len) || !inside(target, targetStart, len)) return false;
    for (std::int32_t k = 0; k < len; ++k) {
        if (!same((*source)[sourceStart + k], (*target)[targetStart + k])) return false;
    }
    return true;
}

// The target as an array of the source's kind and length, or null.
template <class Array>
Array* sameShape(const Array& source, const ObjectPtr& target) {
    auto* other = dynamic_cast<Array*>(target.get());
    return other != nullptr && other->length == source.length ? other : nullptr;
}

}  // namespace

Utility::~Utility() = default;

bool Utility::arrayEquals(const ObjectArrayPtr& source, const ObjectPtr& target) {
    if (source.isNull()) return target.isNull();
    ObjectArray* other = sameShape(*source, target);
    return other != nullptr && arrayRegionMatches(source, 0, ObjectArrayPtr(other), 0, source->length);
}

bool Utility::arrayEquals(const IntArrayPtr& source, const ObjectPtr& target) {
    if (source.isNull()) return target.isNull();
    IntArray* other = sameShape(*source, target);
    return other != nullptr && arrayRegionMatches(source, 0, IntArrayPtr(other), 0, source->length);
}

bool Utility::arrayEquals(const DoubleArrayPtr& source, const ObjectPtr& target) {
    if (source.isNull()) return target.isNull();
    DoubleArray* other = sameShape(*source, target);
    return other != nullptr && arrayRegionMatches(source, 0, DoubleArrayPtr(other), 0, source->length);
}

bool Utility::arrayEquals(const ObjectPtr& source, const ObjectPtr& target) {
    if (source.isNull()) return target.isNull();
    if (auto* objects = dynamic_cast<ObjectArray*>(source.get())) return arrayEquals(ObjectArrayPtr(objects), target);
    if (auto* ints = dynamic_cast<IntArray*>(source.get())) return arrayEquals(IntArrayPtr(ints), target);
    if (auto* doubles = dynamic_cast<DoubleArray*>(source.get())) return arrayEquals(DoubleArrayPtr(doubles), target);
    return source->equals(target);
}

bool Utility::arrayRegionMatches(const ObjectArrayPtr& source, std::int32_t sourceStart, const ObjectArrayPtr& target,
                                 std::int32_t targetStart, std::int32_t len) {
    return regionMatches(source.get(), sourceStart, target.get(), targetStart, len,
                         [](const ObjectPtr& a, const ObjectPtr& b) { return arrayEquals(a, b); });
}

bool Utility::arrayRegionMatches(const IntArrayPtr& source, std::int32_t sourceStart, const IntArrayPtr& target,
                                 std::int32_t targetStart, std::int32_t len) {
    return regionMatches(source.get(), sourceStart, target.get(), targetStart, len,
                         [](std::int32_t a, std::int32_t b) { return a == b; });
}

bool Utility::arrayRegionMatches(const DoubleArrayPtr& source, std::int32_t sourceStart, const DoubleArrayPtr& target,
                                 std::int32_t targetStart, std::int32_t len) {
    return regionMatches(source.get(), sourceStart, target.get(), targetStart, len,
                         [](double a, double b) { return a == b; });
}

bool Utility::objectEquals(const ObjectPtr& source, const ObjectPtr& target) {
    if (source.isNull()) return target.isNull();
    return source->equals(target);
}

TOLV_REGISTER_CLASS_AT_LOAD(Utility)

}  // namespace tolv::base::java::text
