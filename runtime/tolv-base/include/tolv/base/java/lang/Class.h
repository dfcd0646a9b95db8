#pragma once
// Run-time class objects and the type tests and interface casts built on them. Every class
// object registers by name in the class registry, which serves forName.
#include <atomic>
#include <cstdint>

#include "tolv/base/java/io/Serializable.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/ClassPtr.h"
#include "tolv/base/java/lang/InterfacePtr.h"
#include "tolv/base/java/lang/InterfaceSlot.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::io {
TOLV_DECLARE_PTR(InputStream, ::tolv::base::java::lang::ObjectPtr);
}  // namespace tolv::base::java::io
namespace tolv::base::java::net {
TOLV_DECLARE_PTR(URL, ::tolv::base::java::lang::ObjectPtr);
}  // namespace tolv::base::java::net

namespace tolv::base::java::lang {

TOLV_DECLARE_PTR(ClassLoader, ObjectPtr);
using ClassArray = TypedObjectArray<ClassPtr>;
using ClassArrayPtr = TypedObjectArrayPtr<ClassPtr>;
using StringArray = TypedObjectArray<StringPtr>;
using StringArrayPtr = TypedObjectArrayPtr<StringPtr>;

class Class : public Extends<Class, Object, io::Serializable> {
    TOLV_CLASS(Class, "tolv.base.java.lang.Class", Default)
public:
    // Registers the new class object in the class registry; a second one of the same name
    // replaces the first. The interface list ends with a null name; names are UTF-8.
    Class(const char* name, const char* superclassName, ClassFactoryFunction instanceFactory, bool isClass,
          const InterfaceSlot* interfaces);
    // The empty class object of the factory: every field null, not registered.
    Class();
    // Shares every field; the copy is not registered.
    Class(const Class& other);
    Class& operator=(const Class&) = delete;
    ~Class() override;

    // The class object registered under the name; ClassNotFoundException otherwise.
    static ClassPtr forName(const StringPtr& name);

    // "class " or "interface ", then the name.
    StringPtr toString() override;

    // A new instance from the factory, or null.
    virtual ObjectPtr newInstance();
    // NullPointerException for an object without its interface part.
    virtual bool isInstance(const InterfacePtr& r);
    virtual bool isInstance(const ObjectPtr& o);
    virtual bool isAssignableFrom(Class* c);
    virtual bool isInterface();
    virtual bool isArray();
    virtual bool isPrimitive();
    virtual StringPtr getName();
    virtual StringPtr getSimpleName();
    virtual ClassLoaderPtr getClassLoader();
    // Null for the roots and while the superclass name is not registered.
    virtual ClassPtr getSuperclass();
    // Null while one of the names is not registered; the next call tries again.
    virtual ClassArrayPtr getInterfaces();

    // Reflection beyond names is not provided: each throws "NOT IMPLEMENTED".
    virtual ClassPtr getComponentType();
    virtual std::int32_t getModifiers();
    virtual ObjectArrayPtr getSigners();
    virtual void setSigners(const ObjectArrayPtr& signers);
    virtual ClassPtr getDeclaringClass();
    virtual ClassArrayPtr getClasses();
    virtual ObjectArrayPtr getFields();
    virtual ObjectArrayPtr getMethods();
    virtual ObjectArrayPtr getConstructors();
    virtual ObjectPtr getField(const StringPtr& name);
    virtual ObjectPtr getMethod(const StringPtr& name, const ClassArrayPtr& parameterTypes);
    virtual ObjectPtr getConstructor(const ClassArrayPtr& parameterTypes);
    virtual ClassArrayPtr getDeclaredClasses();
    virtual ObjectArrayPtr getDeclaredFields();
    virtual ObjectArrayPtr getDeclaredMethods();
    virtual ObjectArrayPtr getDeclaredConstructors();
    virtual ObjectPtr getDeclaredField(const StringPtr& name);
    virtual ObjectPtr getDeclaredMethod(const StringPtr& name, const ClassArrayPtr& parameterTypes);
    virtual ObjectPtr getDeclaredConstructor(const ClassArrayPtr& parameterTypes);

    // The file of the resolved name, or null.
    virtual io::InputStreamPtr getResourceAsStream(const StringPtr& name);
    virtual net::URLPtr getResource(const StringPtr& name);
    // A name relative to the class's package as a path; a leading "/" makes it absolute.
    virtual StringPtr resolveName(const StringPtr& name);

    // Whether from is target or reaches it through its superclasses and interfaces.
    static bool isAssignable(Class* from, Class* target);
    // The sub-object of target inside o (whose class is from), or null.
    static Interface* castToInterface(Class* from, Object* o, Class* target);

private:
    StringPtr name_;
    ClassPtr superclass_;
    std::atomic<Class*> resolvedSuperclass_{nullptr};
    StringPtr superclassName_;
    ClassFactoryFunction factory_ = nullptr;
    ClassArrayPtr interfaces_;
    std::atomic<bool> interfacesResolved_{false};
    OffsetArrayPtr interfaceOffsets_;
    StringArrayPtr interfaceNames_;
    bool isClass_ = false;
};

}  // namespace tolv::base::java::lang
