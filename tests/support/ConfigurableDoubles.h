#pragma once
// Registered classes for the tests that make objects from configuration nodes: an Initializable
// that records what init received and when it is destroyed, one whose init throws, one without
// factory, one that is not Initializable, and a test interface. Every construction through a
// factory is counted.
#include <atomic>
#include <string>

#include "sdf/SDFNode.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/util/locator/StreamLocator.h"
#include "toolkit/util/sdf/Initializable.h"

namespace velmo::test {

namespace configurable {

namespace lang = ::tolv::base::java::lang;
using ::com::kest::map::tarnel::util::locator::StreamLocatorPtr;
using ::com::kest::map::tarnel::util::sdf::Initializable;
using ::com::kest::sdf::SDFNodePtr;

inline std::atomic<int> factoryCalls{0};
inline std::atomic<int> destroyed{0};

TOLV_DECLARE_INTERFACE_PTR(Marked);
class Marked : public lang::InterfaceExtends<Marked> {
    TOLV_INTERFACE(Marked, "velmo.test.Marked")
public:
    virtual int mark() { return 0; }
};

// Records the node and the locator it was given.
TOLV_DECLARE_PTR(Recording, lang::ObjectPtr);
class Recording : public lang::Extends<Recording, lang::Object, Initializable, Marked> {
    TOLV_CLASS(Recording, "velmo.test.Recording", Default)
public:
    Recording() { ++factoryCalls; }
    Recording(const Recording&) = default;
    ~Recording() override { ++destroyed; }
    void init(const SDFNodePtr& config, const StreamLocatorPtr& given) override {
        ++inits;
        node = config;
        locator = given;
    }
    int mark() override { return 7; }

    int inits = 0;
    SDFNodePtr node;
    StreamLocatorPtr locator;
};

// Below Recording.
TOLV_DECLARE_PTR(RecordingChild, RecordingPtr);
class RecordingChild : public lang::Extends<RecordingChild, Recording> {
    TOLV_CLASS(RecordingChild, "velmo.test.RecordingChild", Default)
};

// Its init throws Exception "init refused".
TOLV_DECLARE_PTR(Refusing, lang::ObjectPtr);
class Refusing : public lang::Extends<Refusing, lang::Object, Initializable> {
    TOLV_CLASS(Refusing, "velmo.test.Refusing", Default)
public:
    Refusing() { ++factoryCalls; }
    Refusing(const Refusing&) = default;
    ~Refusing() override { ++destroyed; }
    void init(const SDFNodePtr&, const StreamLocatorPtr&) override {
        throw lang::ExceptionPtr(new lang::Exception(lang::String::fromUTF8("init refused")));
    }
};

// Cannot be made by name.
TOLV_DECLARE_PTR(Unmakeable, lang::ObjectPtr);
class Unmakeable : public lang::Extends<Unmakeable, lang::Object, Initializable> {
    TOLV_CLASS(Unmakeable, "velmo.test.Unmakeable", None)
public:
    void init(const SDFNodePtr&, const StreamLocatorPtr&) override {}
};

// Made by name, never initialised.
TOLV_DECLARE_PTR(Plain, lang::ObjectPtr);
class Plain : public lang::Extends<Plain, lang::Object> {
    TOLV_CLASS(Plain, "velmo.test.Plain", Default)
public:
    Plain() { ++factoryCalls; }
    Plain(const Plain&) = default;
    ~Plain() override { ++destroyed; }
};

// Registers every class above with the class registry.
inline void registerAll() {
    Marked::ensureClassInitialized();
    Recording::ensureClassInitialized();
    RecordingChild::ensureClassInitialized();
    Refusing::ensureClassInitialized();
    Unmakeable::ensureClassInitialized();
    Plain::ensureClassInitialized();
}

}  // namespace configurable

}  // namespace velmo::test
