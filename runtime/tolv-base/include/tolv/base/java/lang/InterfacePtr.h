#pragma once
// Interface references: the whole object (counted) and the interface's sub-object inside it.
#include <type_traits>

#include "tolv/base/java/lang/Interface.h"

namespace tolv::base::java::lang {

namespace detail {
Class* classPointer(const ClassPtr& c) noexcept;
}  // namespace detail

class InterfacePtr {
public:
    InterfacePtr() noexcept = default;
    // Stores a sub-object already found for the object; a null object gives two null words.
    InterfacePtr(Object* object, Interface* part) noexcept { assign(object, part); }
    // The sub-object of interface class i inside o, found through the class objects; a null o
    // gives two null words. Throws Exception when o's class does not implement i.
    InterfacePtr(const ObjectPtr& o, Class* i) { assign(o, i); }

    void assign(const ObjectPtr& o, Class* i);

    void assign(Object* object, Interface* part) noexcept {
        if (object == nullptr) {
            object_ = nullptr;
            part_ = nullptr;
            return;
        }
        part_ = part;
        object_ = object;
    }
    void reset() noexcept { assign(nullptr, nullptr); }

    Object* getObject() const noexcept { return object_.get(); }
    const ObjectPtr& objectPtr() const noexcept { return object_; }
    Interface* getInterface() const noexcept { return part_; }
    bool isNull() const noexcept { return object_.isNull(); }
    explicit operator bool() const noexcept { return !object_.isNull(); }

    friend bool operator==(const InterfacePtr& a, const InterfacePtr& b) noexcept {
        return a.object_ == b.object_ && a.part_ == b.part_;
    }

protected:
    Interface* accessedInterface() const { return detail::accessed(part_); }

private:
    ObjectPtr object_;
    Interface* part_ = nullptr;
};

// The reference type of interface I, same form as InterfacePtr.
template <class I, class SuperPtr = InterfacePtr>
class TypedInterfacePtr : public SuperPtr {
    static_assert(std::is_base_of_v<InterfacePtr, SuperPtr>);

public:
    using interface_type = I;

    TypedInterfacePtr() noexcept = default;
    // From an object whose class implements I, known when compiling.
    template <class X>
        requires std::is_base_of_v<I, X> && std::is_base_of_v<Object, X>
    TypedInterfacePtr(X* object) noexcept
        : SuperPtr(static_cast<Object*>(object), object != nullptr ? I::asInterface(static_cast<I*>(object)) : nullptr) {}
    template <class P>
        requires std::is_base_of_v<ObjectPtr, P> && std::is_base_of_v<I, typename P::element_type>
    TypedInterfacePtr(const P& reference) noexcept : TypedInterfacePtr(reference.get()) {}
    // Checked through the class objects: Exception when the object's class does not implement I.
    explicit TypedInterfacePtr(const ObjectPtr& object) : TypedInterfacePtr(object, detail::classPointer(I::classInfo())) {}
    // Unchecked conversion from a reference of a more general interface.
    explicit TypedInterfacePtr(const InterfacePtr& other) noexcept
        : SuperPtr(other.getObject(), other.getInterface()) {}

    I* get() const noexcept { return static_cast<I*>(I::fromInterface(this->getInterface())); }
    I* operator->() const { return static_cast<I*>(I::fromInterface(this->accessedInterface())); }
    I& operator*() const { return *static_cast<I*>(I::fromInterface(this->accessedInterface())); }

protected:
    TypedInterfacePtr(Object* object, Interface* part) noexcept : SuperPtr(object, part) {}
    TypedInterfacePtr(const ObjectPtr& object, Class* i) : SuperPtr(object, i) {}
    template <class, class>
    friend class TypedInterfacePtr;
};

}  // namespace tolv::base::java::lang

// Declares interface Name and its reference type NamePtr.
#define TOLV_DECLARE_INTERFACE_PTR(Name, ...) \
    class Name;                               \
    using Name##Ptr = ::tolv::base::java::lang::TypedInterfacePtr<Name __VA_OPT__(, ) __VA_ARGS__>
