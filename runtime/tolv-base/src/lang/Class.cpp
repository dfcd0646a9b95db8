#include "tolv/base/java/lang/Class.h"

#include <mutex>

#include "tolv/base/java/io/InputStream.h"
#include "tolv/base/java/lang/ClassLoader.h"
#include "tolv/base/java/lang/NotImplemented.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/net/URL.h"

namespace tolv::base::java::lang {

namespace detail {

ClassPtr newClassObject(const char* name, const char* superclassName, ClassFactoryFunction instanceFactory, bool isClass,
                        const InterfaceSlot* interfaces) {
    return ClassPtr(new Class(name, superclassName, instanceFactory, isClass, interfaces));
}

Class* classPointer(const ClassPtr& c) noexcept { return c.get(); }

// Guards registration, lookups and the resolution of superclasses and interfaces.
std::recursive_mutex& registryLock() {
    static std::recursive_mutex lock;
    return lock;
}

}  // namespace detail

Class::Class(const char* name, const char* superclassName, ClassFactoryFunction instanceFactory, bool isClass,
             const InterfaceSlot* interfaces) {
    // The registry takes a reference while the object is still being built.
    ConstructionGuard guard(this);
    std::int32_t count = 0;
    while (interfaces != nullptr && interfaces[count].name != nullptr) ++count;
    interfaceNames_ = new StringArray(count);
    interfaceOffsets_ = new OffsetArray(count);
    interfaces_ = new ClassArray(count);
    for (std::int32_t k = 0; k < count; ++k) {
        (*interfaceNames_)[k] = String::fromUTF8(interfaces[k].name);
        (*interfaceOffsets_)[k] = interfaces[k].distance;
    }
    name_ = String::fromUTF8(name);
    superclassName_ = String::fromUTF8(superclassName);
    factory_ = instanceFactory;
    isClass_ = isClass;
    ClassLoader::getClassRegistry()->registerClass(ClassPtr(this));
    // The registry was made without its own class object, which may be made now.
    ClassLoader::ensureClassInitialized();
}

Class::Class() = default;

Class::Class(const Class& other)
    : Extends(other),
      name_(other.name_),
      superclass_(other.superclass_),
      resolvedSuperclass_(other.resolvedSuperclass_.load(std::memory_order_acquire)),
      superclassName_(other.superclassName_),
      factory_(other.factory_),
      interfaces_(other.interfaces_),
      interfacesResolved_(other.interfacesResolved_.load(std::memory_order_acquire)),
      interfaceOffsets_(other.interfaceOffsets_),
      interfaceNames_(other.interfaceNames_),
      isClass_(other.isClass_) {}

Class::~Class() = default;

ClassPtr Class::forName(const StringPtr& name) { return ClassLoader::getClassRegistry()->loadClass(name); }

StringPtr Class::toString() { return (isInterface() ? "interface " : "class ") + name_; }

ObjectPtr Class::newInstance() { return factory_ != nullptr ? ObjectPtr(factory_()) : ObjectPtr(); }

bool Class::isInstance(const InterfacePtr& r) {
    if (r.getObject() == nullptr) return false;
    if (r.getInterface() == nullptr) {
        NullPointerExceptionPtr e(new NullPointerException(String::fromUTF8("null Interface interface pointer")));
        e->setFile(__FILE_NAME__);
        e->setLine(__LINE__);
        throw e;
    }
    return isAssignable(r.getObject()->getClassObject(), this);
}

bool Class::isInstance(const ObjectPtr& o) {
    if (o.isNull()) return false;
    Class* c = o->getClassObject();
    return c == this || isAssignable(c, this);
}

bool Class::isAssignableFrom(Class*) { throwNotImplemented(); }

bool Class::isInterface() { return !isClass_; }

bool Class::isArray() { return false; }

bool Class::isPrimitive() { return false; }

StringPtr Class::getName() { return name_; }

StringPtr Class::getSimpleName() {
    if (name_.isNull()) return name_;
    return name_->substring(name_->lastIndexOf(u'.') + 1);
}

ClassLoaderPtr Class::getClassLoader() { return ClassLoaderPtr(); }

ClassPtr Class::getSuperclass() {
    if (Class* resolved = resolvedSuperclass_.load(std::memory_order_acquire)) return ClassPtr(resolved);
    if (superclassName_.isNull()) return ClassPtr();
    std::lock_guard<std::recursive_mutex> lock(detail::registryLock());
    if (superclass_.isNull()) {
        superclass_ = ClassLoader::getClassRegistry()->findRegisteredClass(superclassName_);
        if (!superclass_.isNull()) resolvedSuperclass_.store(superclass_.get(), std::memory_order_release);
    }
    return superclass_;
}

ClassArrayPtr Class::getInterfaces() {
    if (interfacesResolved_.load(std::memory_order_acquire)) return interfaces_;
    if (interfaces_.isNull()) return interfaces_;
    std::lock_guard<std::recursive_mutex> lock(detail::registryLock());
    const ClassLoaderPtr registry = ClassLoader::getClassRegistry();
    for (std::int32_t k = 0; k < interfaces_->length; ++k) {
        if ((*interfaces_)[k].isNull()) (*interfaces_)[k] = registry->findRegisteredClass((*interfaceNames_)[k]);
        if ((*interfaces_)[k].isNull()) return ClassArrayPtr();
    }
    interfacesResolved_.store(true, std::memory_order_release);
    return interfaces_;
}

ClassPtr Class::getComponentType() { throwNotImplemented(); }
std::int32_t Class::getModifiers() { throwNotImplemented(); }
ObjectArrayPtr Class::getSigners() { throwNotImplemented(); }
void Class::setSigners(const ObjectArrayPtr&) { throwNotImplemented(); }
ClassPtr Class::getDeclaringClass() { throwNotImplemented(); }
ClassArrayPtr Class::getClasses() { throwNotImplemented(); }
ObjectArrayPtr Class::getFields() { throwNotImplemented(); }
ObjectArrayPtr Class::getMethods() { throwNotImplemented(); }
ObjectArrayPtr Class::getConstructors() { throwNotImplemented(); }
ObjectPtr Class::getField(const StringPtr&) { throwNotImplemented(); }
ObjectPtr Class::getMethod(const StringPtr&, const ClassArrayPtr&) { throwNotImplemented(); }
ObjectPtr Class::getConstructor(const ClassArrayPtr&) { throwNotImplemented(); }
ClassArrayPtr Class::getDeclaredClasses() { throwNotImplemented(); }
ObjectArrayPtr Class::getDeclaredFields() { throwNotImplemented(); }
ObjectArrayPtr Class::getDeclaredMethods() { throwNotImplemented(); }
ObjectArrayPtr Class::getDeclaredConstructors() { throwNotImplemented(); }
ObjectPtr Class::getDeclaredField(const StringPtr&) { throwNotImplemented(); }
ObjectPtr Class::getDeclaredMethod(const StringPtr&, const ClassArrayPtr&) { throwNotImplemented(); }
ObjectPtr Class::getDeclaredConstructor(const ClassArrayPtr&) { throwNotImplemented(); }

// A class has no loader of its own: resources come from the system.
io::InputStreamPtr Class::getResourceAsStream(const StringPtr& name) {
    return ClassLoader::getSystemResourceAsStream(resolveName(name));
}

net::URLPtr Class::getResource(const StringPtr& name) { return ClassLoader::getSystemResource(resolveName(name)); }

StringPtr Class::resolveName(const StringPtr& name) {
    if (name.isNull()) return name;
    if (name->startsWith(String::fromUTF8("/"))) return name->substring(1);
    const std::int32_t dot = name_.isNull() ? -1 : name_->lastIndexOf(u'.');
    if (dot < 0) return name;
    return name_->substring(0, dot)->replace(u'.', u'/') + "/" + name;
}

bool Class::isAssignable(Class* from, Class* target) {
    Class* c = from;
    ClassPtr hold;  // keeps the superclass being walked alive
    while (c != target) {
        if (c == nullptr) return false;
        const ClassArrayPtr interfaces = c->getInterfaces();
        if (!interfaces.isNull()) {
            for (std::int32_t k = 0; k < interfaces->length; ++k) {
                if (isAssignable((*interfaces)[k].get(), target)) return true;
            }
        }
        hold = c->getSuperclass();
        if (hold.isNull()) return false;
        c = hold.get();
    }
    return true;
}

Interface* Class::castToInterface(Class* from, Object* o, Class* target) {
    if (o == nullptr || from == nullptr) return nullptr;
    Class* c = from;
    ClassPtr hold;
    while (c != target) {
        const ClassArrayPtr interfaces = c->getInterfaces();
        if (!interfaces.isNull()) {
            for (std::int32_t k = 0; k < interfaces->length; ++k) {
                Interface* s = castToInterface((*interfaces)[k].get(), o, target);
                if (s != nullptr) {
                    return reinterpret_cast<Interface*>(reinterpret_cast<unsigned char*>(s) +
                                                        (*c->interfaceOffsets_)[k]);
                }
            }
        }
        // A superclass part starts where the object starts: the pointer does not move.
        hold = c->getSuperclass();
        if (hold.isNull()) return nullptr;
        c = hold.get();
    }
    return reinterpret_cast<Interface*>(o);
}

}  // namespace tolv::base::java::lang
