#pragma once
// The class pattern: every runtime and toolkit class states its dotted name, superclass,
// interfaces and factory once, and gets from here its run-time class object (made and registered
// on first use), copy operation, factory, interface sub-objects with owner pointers, and
// once-only class initialisation.
//
//   TOLV_DECLARE_PTR(Vector, AbstractListPtr);
//   class Vector : public Extends<Vector, AbstractList, List, Cloneable> {
//       TOLV_CLASS(Vector, "tolv.base.java.util.Vector", Default)
//   public:
//       Vector();
//   };
#include <atomic>
#include <cstdint>
#include <mutex>
#include <type_traits>
#include <utility>

#include "tolv/base/java/lang/ClassPtr.h"
#include "tolv/base/java/lang/Interface.h"
#include "tolv/base/java/lang/InterfacePtr.h"
#include "tolv/base/java/lang/InterfaceSlot.h"
#include "tolv/base/java/lang/Object.h"
#include "tolv/base/java/lang/ObjectPtr.h"

namespace tolv::base::java::lang {

enum class ClassFactory { None, Default };

namespace detail {

// Re-entrant once-only initialisation: the flag is set before the class object is made, so the
// objects made on the way (the Strings of a class name inside String's own initialisation) do
// not start it again; other threads wait until it has run.
struct ClassInitState {
    std::atomic<bool> done{false};
    bool started = false;
    std::recursive_mutex lock;
};

template <class Self, class Super>
void initializeClassOnce(ClassInitState& state) {
    if (state.done.load(std::memory_order_acquire)) return;
    std::lock_guard<std::recursive_mutex> guard(state.lock);
    if (state.started) return;
    state.started = true;
    Self::classObject();
    // A class without static fields of its own inherits its superclass's initialiser: skip it.
    if constexpr (!std::is_same_v<Super, void>) {
        // Compared when running: an initialiser defined in another file has no address while compiling.
        if (&Self::initializeStatics != &Super::initializeStatics) Self::initializeStatics();
    }
    state.done.store(true, std::memory_order_release);
}

// Makes and registers a class object; the arguments are those of Class::Class.
ClassPtr newClassObject(const char* name, const char* superclassName, ClassFactoryFunction factory, bool isClass,
                        const InterfaceSlot* interfaces);

// The raw pointer of a class-object reference, where Class may still be incomplete.
Class* classPointer(const ClassPtr& c) noexcept;

// Distance of a base part from the object's start, read off the compiler's own layout.
template <class Self, class Part>
std::int32_t distanceOf() {
    alignas(Self) static unsigned char probe[sizeof(Self)];
    Self* self = reinterpret_cast<Self*>(probe);
    const auto* start = reinterpret_cast<const unsigned char*>(static_cast<Object*>(self));
    const auto* part = reinterpret_cast<const unsigned char*>(static_cast<Part*>(self));
    return static_cast<std::int32_t>(part - start);
}

// Distance of a base part from the start of Self, for the super-interfaces of an interface.
template <class Self, class Part>
std::int32_t distanceInside() {
    alignas(Self) static unsigned char probe[sizeof(Self)];
    Self* self = reinterpret_cast<Self*>(probe);
    const auto* part = reinterpret_cast<const unsigned char*>(static_cast<Part*>(self));
    return static_cast<std::int32_t>(part - probe);
}

template <class Extends, class... Args>
constexpr bool isCopySource =
    sizeof...(Args) == 1 && (std::is_base_of_v<Extends, std::remove_cvref_t<Args>> && ...);

// Builds an object without initialising its class first; only for the class registry, which the
// first class object needs before any class can be initialised.
struct WithoutClassInit {};

}  // namespace detail

namespace detail {
// The class object of a root (Object, Interface), which has no superclass and no interfaces.
template <class Root>
const ClassPtr& rootClassObject(bool isClass) {
    static const InterfaceSlot none[] = {{nullptr, 0}};
    static const ClassPtr info = newClassObject(Root::kClassName, nullptr, nullptr, isClass, none);
    return info;
}
template <class Root>
void initializeRootOnce() {
    static ClassInitState state;
    initializeClassOnce<Root, void>(state);
}
}  // namespace detail

template <class Self, class Super, class... Interfaces>
class Extends : public Super, public Interfaces... {
public:
    using SuperClass = Super;
    // The superclass's initialiser, not an interface's, is the one a class without its own inherits.
    using Super::initializeStatics;

    // The class object, made and registered on first use.
    static const ClassPtr& classInfo() {
        ensureClassInitialized();
        return classObject();
    }

    static void ensureClassInitialized() {
        static detail::ClassInitState state;
        detail::initializeClassOnce<Self, Super>(state);
    }

    // Only through the once-only initialisation: the superclass and the interfaces are made
    // first, so that the names this class object records can be resolved.
    static const ClassPtr& classObject() {
        static_assert(std::is_same_v<typename Self::PatternSelf, Self>, "the class lacks TOLV_CLASS");
        static_assert(std::is_base_of_v<typename Super::Ptr, typename Self::Ptr>,
                      "the reference type must derive from the superclass's");
        static const ClassPtr info = [] {
            Super::ensureClassInitialized();
            (Interfaces::ensureClassInitialized(), ...);
            static const InterfaceSlot slots[] = {{Interfaces::kClassName, detail::distanceOf<Self, Interfaces>()}...,
                                                  {nullptr, 0}};
            return detail::newClassObject(Self::kClassName, Super::kClassName, factory(), true, slots);
        }();
        return info;
    }

    Class* getClassObject() const override { return detail::classPointer(Self::classInfo()); }

    Object* newCopy() const override {
        if constexpr (std::is_copy_constructible_v<Self> && !std::is_abstract_v<Self>) {
            return new Self(static_cast<const Self&>(*this));
        } else {
            return nullptr;
        }
    }

protected:
    template <class... Args>
        requires(!detail::isCopySource<Extends, Args...>)
    Extends(Args&&... args) : Super(std::forward<Args>(args)...), Interfaces()... {
        ensureClassInitialized();
        bindOwners();
    }
    explicit Extends(detail::WithoutClassInit) : Super(), Interfaces()... { bindOwners(); }
    Extends(const Extends& other) : Super(other), Interfaces(other)... { bindOwners(); }
    Extends& operator=(const Extends&) = default;
    ~Extends() override = default;

private:
    static Object* makeInstance() { return new Self(); }
    static constexpr ClassFactoryFunction factory() {
        if constexpr (Self::kFactory == ClassFactory::Default) {
            return &makeInstance;
        } else {
            return nullptr;
        }
    }
    void bindOwners() noexcept {
        [[maybe_unused]] Object* self = this;
        (static_cast<Interfaces&>(*this).bindOwner(self), ...);
    }
};

// An interface and the interfaces it extends. The first is recorded as its superclass and leads
// the layout (it shares the interface's address); the others are recorded as its interfaces, at
// their distances, so the instance tests and casts find each of them.
template <class Self, class SuperInterface = Interface, class... MoreInterfaces>
class InterfaceExtends : public SuperInterface, public MoreInterfaces... {
public:
    static const ClassPtr& classInfo() {
        ensureClassInitialized();
        return classObject();
    }

    static void ensureClassInitialized() {
        static detail::ClassInitState state;
        detail::initializeClassOnce<Self, void>(state);
    }

    static const ClassPtr& classObject() {
        static_assert(std::is_same_v<typename Self::PatternSelf, Self>, "the interface lacks TOLV_INTERFACE");
        static const ClassPtr info = [] {
            SuperInterface::ensureClassInitialized();
            (MoreInterfaces::ensureClassInitialized(), ...);
            static const InterfaceSlot slots[] = {
                {MoreInterfaces::kClassName, detail::distanceInside<Self, MoreInterfaces>()}..., {nullptr, 0}};
            return detail::newClassObject(Self::kClassName, SuperInterface::kClassName, nullptr, false, slots);
        }();
        return info;
    }

    // Through the first super-interface, so that the root part is named once.
    static Interface* asInterface(Self* p) noexcept {
        return SuperInterface::asInterface(static_cast<SuperInterface*>(p));
    }
    static Self* fromInterface(Interface* p) noexcept {
        return static_cast<Self*>(SuperInterface::fromInterface(p));
    }
    Object* getObject() const noexcept { return SuperInterface::getObject(); }
    // Every super-interface's part knows the containing object.
    void bindOwner(Object* owner) noexcept {
        SuperInterface::bindOwner(owner);
        (MoreInterfaces::bindOwner(owner), ...);
    }
};

// Holds one reference to an object under construction, so that code it hands itself to may take
// and drop references; the constructor still leaves the object at count 0, also when it throws.
class ConstructionGuard {
public:
    explicit ConstructionGuard(ObjectBase* self) noexcept : self_(self) { self_->retainReference(); }
    ~ConstructionGuard() { self_->releaseWithoutDestroy(); }
    ConstructionGuard(const ConstructionGuard&) = delete;
    ConstructionGuard& operator=(const ConstructionGuard&) = delete;

private:
    ObjectBase* self_;
};

}  // namespace tolv::base::java::lang

#define TOLV_PATTERN_NAMES_(Self_, name_)        \
public:                                         \
    using Ptr = Self_##Ptr;                     \
    using PatternSelf = Self_;                  \
    static constexpr const char* kClassName = name_;

// Inside the body of a class: its dotted name and whether it has a factory (Default or None).
#define TOLV_CLASS(Self_, name_, factory_)                                                          \
    TOLV_PATTERN_NAMES_(Self_, name_)                                                               \
    static constexpr ::tolv::base::java::lang::ClassFactory kFactory =                              \
        ::tolv::base::java::lang::ClassFactory::factory_;                                           \
                                                                                                    \
private:

// Inside the body of an interface: its dotted name.
#define TOLV_INTERFACE(Self_, name_) \
    TOLV_PATTERN_NAMES_(Self_, name_) \
                                      \
private:

// A static field behind its accessor: the class is initialised first, the field is made on first
// use and released at exit.
#define TOLV_STATIC_FIELD(Type_, name_, ...) \
    static Type_& name_() {                  \
        PatternSelf::ensureClassInitialized(); \
        static Type_ field_{__VA_ARGS__};      \
        return field_;                         \
    }

// In a class's source file: its class object is made and registered when the library loads.
#define TOLV_REGISTER_CLASS_AT_LOAD(Self_)                                          \
    namespace {                                                                     \
    [[maybe_unused]] const bool registeredAtLoad##Self_ = (Self_::ensureClassInitialized(), true); \
    }
