#pragma once
// The root of every runtime and toolkit class.
#include <cstdint>

#include "tolv/base/java/lang/InterfaceSlot.h"
#include "tolv/base/java/lang/ObjectBase.h"
#include "tolv/base/java/lang/ObjectPtr.h"

namespace tolv::base::java::lang {

// Also in StringPtr.h and ClassPtr.h, either of which may be the header that brought us here.
TOLV_DECLARE_PTR(String, ObjectPtr);
TOLV_DECLARE_PTR(Class, ObjectPtr);
class InterfacePtr;

class Object : public ObjectBase {
public:
    using Ptr = ObjectPtr;
    using PatternSelf = Object;
    static constexpr const char* kClassName = "tolv.base.java.lang.Object";

    Object() noexcept = default;
    Object(const Object&) noexcept = default;
    Object& operator=(const Object&) noexcept = default;
    ~Object() override;

    // The class name, "@" and the hash code in lower-case base 16.
    virtual StringPtr toString();

    // The class object of the dynamic class, counted.
    ClassPtr getClass() const;

    // Wake one or every thread waiting on this object's monitor, which the caller must own.
    void notify();
    void notifyAll();
    // Waits on this object's monitor, which the caller must own; 0 means no limit.
    void wait();
    void wait(std::int64_t millis);

    // False for null, else the class object's instance test.
    static bool instanceOf(const ObjectPtr& p, Class* c);
    static bool instanceOfInterface(const InterfacePtr& p, Class* c);

    static const ClassPtr& classInfo();
    static void ensureClassInitialized();
    static const ClassPtr& classObject();
    // A class with static fields defines its own; the class pattern runs it once.
    static void initializeStatics() {}
};

inline void ObjectPtr::retain(Object* p) noexcept {
    if (p != nullptr) p->retainReference();
}
inline void ObjectPtr::release(Object* p) noexcept {
    if (p != nullptr) p->releaseReference();
}

}  // namespace tolv::base::java::lang
