#include "tolv/base/java/lang/Object.h"

#include <cstdint>
#include <new>

#include "base/KESTByteAllocator.h"

namespace tolv::base::java::lang {

using com::kest::base::getKESTByteAllocator;

void* ObjectBase::operator new(std::size_t size) {
    void* p = size <= 0xFFFFFFFFu ? getKESTByteAllocator().reallocate(nullptr, static_cast<unsigned int>(size))
                                  : nullptr;
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

void ObjectBase::operator delete(void* p) noexcept {
    if (p != nullptr) getKESTByteAllocator().reallocate(p, 0);
}

std::int32_t ObjectBase::hashCode() {
    return static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(static_cast<Object*>(this)) & 0x7FFFFFFF);
}

bool ObjectBase::equals(const ObjectPtr& other) { return other.get() == static_cast<Object*>(this); }

ObjectPtr ObjectBase::clone() { return ObjectPtr(newCopy()); }

void ObjectBase::finalize() {}

ObjectBase::~ObjectBase() = default;

Object* ObjectBase::newCopy() const { return new Object(); }

Object::~Object() = default;

StringPtr Object::toString() { return StringPtr(); }

const ClassDescription& Object::classDescription() {
    static const InterfaceSlot none[] = {{nullptr, 0}};
    static const ClassDescription description{kClassName, nullptr, nullptr, true, none};
    return description;
}

}  // namespace tolv::base::java::lang
