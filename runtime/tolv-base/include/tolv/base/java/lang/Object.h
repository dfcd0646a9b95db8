#pragma once
// The root of every runtime and toolkit class.
#include "tolv/base/java/lang/ClassDescription.h"
#include "tolv/base/java/lang/ObjectBase.h"
#include "tolv/base/java/lang/ObjectPtr.h"

namespace tolv::base::java::lang {

// Also in StringPtr.h, which may be the header that brought us here.
TOLV_DECLARE_PTR(String, ObjectPtr);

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

    static const ClassDescription& classDescription();
    static void ensureClassInitialized() {}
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
