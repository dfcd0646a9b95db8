#include "tolv/base/java/lang/Object.h"

#include <cstdint>
#include <new>

#include "base/KESTByteAllocator.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/Integer.h"
#include "tolv/base/java/lang/String.h"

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

ObjectBase::~ObjectBase() {
    if (MonitorRecord* record = monitor_.load(std::memory_order_acquire)) detail::destroyMonitorRecord(record);
}

Object* ObjectBase::newCopy() const { return new Object(); }

Class* ObjectBase::getClassObject() const { return Object::classInfo().get(); }

Object::~Object() = default;

StringPtr Object::toString() { return getClass()->getName() + "@" + Integer::toString(hashCode(), 16); }

ClassPtr Object::getClass() const { return ClassPtr(getClassObject()); }

bool Object::instanceOf(const ObjectPtr& p, Class* c) { return !p.isNull() && c->isInstance(p); }

bool Object::instanceOfInterface(const InterfacePtr& p, Class* c) { return c->isInstance(p); }

const ClassPtr& Object::classInfo() {
    ensureClassInitialized();
    return classObject();
}

void Object::ensureClassInitialized() { detail::initializeRootOnce<Object>(); }

const ClassPtr& Object::classObject() { return detail::rootClassObject<Object>(true); }

}  // namespace tolv::base::java::lang
