#pragma once
// The root of all interfaces: an extra base part of an object that knows its containing object.
#include "tolv/base/java/lang/Object.h"

namespace tolv::base::java::lang {

class Interface {
public:
    using PatternSelf = Interface;
    static constexpr const char* kClassName = "tolv.base.java.lang.Interface";

    Interface() noexcept = default;
    // The containing class binds the owner of a copy to the copy.
    Interface(const Interface&) noexcept {}
    Interface& operator=(const Interface&) noexcept { return *this; }
    virtual ~Interface();
    // Same names and signatures as Object's, so one override in a class fills both.
    virtual Class* getClassObject() const;
    virtual Object* newCopy() const;

    Object* getObject() const noexcept { return owner_; }
    void bindOwner(Object* owner) noexcept { owner_ = owner; }
    // An interface sub-object and its root part, which share one address: an interface with several
    // super-interfaces reaches this root through its first one.
    static Interface* asInterface(Interface* p) noexcept { return p; }
    static Interface* fromInterface(Interface* p) noexcept { return p; }

    static const ClassPtr& classInfo();
    static void ensureClassInitialized();
    static const ClassPtr& classObject();
    static void initializeStatics() {}

private:
    Object* owner_ = nullptr;
};

}  // namespace tolv::base::java::lang
