#pragma once
// Counted references: every reference to a runtime object goes through one of these.
#include <cstddef>
#include <type_traits>
#include <utility>

#include "tolv/base/java/lang/ObjectBase.h"

namespace tolv::base::java::lang {

namespace detail {

// NullPointerException without a message.
[[noreturn]] void throwNullPointer();

// The target of a member access through a reference: a null one throws NullPointerException
// instead of crashing. Object and interface references both access through here.
template <class T>
inline T* accessed(T* p) {
    if (p == nullptr) [[unlikely]] throwNullPointer();
    return p;
}

// The raw object word; copying it does not count.
class ObjectPtrBase {
public:
    ObjectPtrBase() noexcept = default;
    explicit ObjectPtrBase(Object* p) noexcept : ptr_(p) {}

    friend bool operator==(const ObjectPtrBase& a, const ObjectPtrBase& b) noexcept { return a.ptr_ == b.ptr_; }
    friend bool operator==(const ObjectPtrBase& a, std::nullptr_t) noexcept { return a.ptr_ == nullptr; }

protected:
    Object* accessedPointer() const { return accessed(ptr_); }

    Object* ptr_ = nullptr;
};

// Marks the unchecked conversion from a reference of a superclass.
struct Unchecked {};

}  // namespace detail

class ObjectPtr : public detail::ObjectPtrBase {
public:
    ObjectPtr() noexcept = default;
    ObjectPtr(Object* p) noexcept : ObjectPtrBase(p) { retain(p); }
    ObjectPtr(const ObjectPtr& other) noexcept : ObjectPtrBase(other.ptr_) { retain(ptr_); }
    ObjectPtr(ObjectPtr&& other) noexcept : ObjectPtrBase(other.ptr_) { other.ptr_ = nullptr; }
    ~ObjectPtr() { release(ptr_); }

    ObjectPtr& operator=(const ObjectPtr& other) noexcept {
        assign(other.ptr_);
        return *this;
    }
    ObjectPtr& operator=(ObjectPtr&& other) noexcept {
        if (this != &other) {
            Object* old = ptr_;
            ptr_ = other.ptr_;
            other.ptr_ = nullptr;
            release(old);
        }
        return *this;
    }
    ObjectPtr& operator=(Object* p) noexcept {
        assign(p);
        return *this;
    }

    // The raw pointer, null included; member access throws NullPointerException for null.
    Object* get() const noexcept { return ptr_; }
    Object* operator->() const { return accessedPointer(); }
    Object& operator*() const { return *accessedPointer(); }
    explicit operator bool() const noexcept { return ptr_ != nullptr; }
    bool isNull() const noexcept { return ptr_ == nullptr; }

protected:
    ObjectPtr(Object* p, detail::Unchecked) noexcept : ObjectPtr(p) {}

    // The new object is counted before the old one is released, so that releasing the old one
    // can never destroy the new one first.
    void assign(Object* q) noexcept {
        if (q == ptr_) return;
        retain(q);
        Object* old = ptr_;
        ptr_ = q;
        release(old);
    }

private:
    // Defined in Object.h, once Object is complete.
    static inline void retain(Object* p) noexcept;
    static inline void release(Object* p) noexcept;
};

// The reference type of class T, one word, deriving from the reference type of T's superclass.
template <class T, class SuperPtr>
class TypedPtr : public SuperPtr {
    static_assert(std::is_base_of_v<ObjectPtr, SuperPtr>);

public:
    using element_type = T;

    TypedPtr() noexcept = default;
    TypedPtr(T* p) noexcept : SuperPtr(static_cast<Object*>(p), detail::Unchecked{}) {}
    TypedPtr(const TypedPtr&) noexcept = default;
    TypedPtr(TypedPtr&&) noexcept = default;
    // Unchecked conversion from a reference of any superclass: no class test is made.
    explicit TypedPtr(const ObjectPtr& other) noexcept : SuperPtr(other.get(), detail::Unchecked{}) {}

    TypedPtr& operator=(const TypedPtr&) noexcept = default;
    TypedPtr& operator=(TypedPtr&&) noexcept = default;
    TypedPtr& operator=(T* p) noexcept {
        this->assign(static_cast<Object*>(p));
        return *this;
    }

    T* get() const noexcept { return static_cast<T*>(this->ptr_); }
    T* operator->() const { return static_cast<T*>(this->accessedPointer()); }
    T& operator*() const { return *static_cast<T*>(this->accessedPointer()); }

protected:
    TypedPtr(Object* p, detail::Unchecked u) noexcept : SuperPtr(p, u) {}
    template <class, class>
    friend class TypedPtr;
};

}  // namespace tolv::base::java::lang

// Declares class Name and its reference type NamePtr, derived from SuperPtr.
#define TOLV_DECLARE_PTR(Name, SuperPtr) \
    class Name;                          \
    using Name##Ptr = ::tolv::base::java::lang::TypedPtr<Name, SuperPtr>

// The counting operations need the complete Object.
#include "tolv/base/java/lang/Object.h"

