#pragma once
// Arrays of counted references.
#include <cassert>
#include <cstdint>
#include <initializer_list>

#include "tolv/base/java/lang/Object.h"

namespace tolv::base::java::lang {

TOLV_DECLARE_PTR(ObjectArray, ObjectPtr);

class ObjectArray : public Object {
public:
    // n null references; no storage for n <= 0 (the length keeps the value given).
    explicit ObjectArray(std::int32_t n);
    // n references, element i holding values[i]; n = 0 still gets a block with its count word.
    ObjectArray(std::int32_t n, Object* const* values);
    ObjectArray(std::initializer_list<ObjectPtr> values);
    ObjectArray(const ObjectArray& other);
    ~ObjectArray() override;
    Object* newCopy() const override;

    ObjectPtr& operator[](std::int32_t i) const noexcept {
        assert(i >= 0 && i < length);
        return data[i];
    }

    ObjectPtr* data = nullptr;
    std::int32_t length;

private:
    void allocateStorage(std::int32_t n);
};

// An array whose elements all have one reference type; reached in that type, same behaviour.
template <class ElementPtr>
class TypedObjectArray : public ObjectArray {
    static_assert(sizeof(ElementPtr) == sizeof(ObjectPtr) && std::is_base_of_v<ObjectPtr, ElementPtr>);

public:
    using ObjectArray::ObjectArray;
    TypedObjectArray(std::initializer_list<ElementPtr> values) : ObjectArray(static_cast<std::int32_t>(values.size())) {
        std::int32_t i = 0;
        for (const ElementPtr& v : values) data[i++] = v;
    }
    TypedObjectArray(const TypedObjectArray&) = default;
    Object* newCopy() const override { return new TypedObjectArray(*this); }

    // The element references have the same single-word form in every reference type.
    ElementPtr& operator[](std::int32_t i) const noexcept {
        return static_cast<ElementPtr&>(ObjectArray::operator[](i));
    }
};

template <class ElementPtr>
using TypedObjectArrayPtr = TypedPtr<TypedObjectArray<ElementPtr>, ObjectArrayPtr>;

}  // namespace tolv::base::java::lang
