#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Failures.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/feature/props/ArrayPropertySet.h"
#include "toolkit/feature/props/PropertySet.h"

using namespace tolv::base::java;
using com::kest::map::tarnel::feature::props::ArrayPropertySet;
using com::kest::map::tarnel::feature::props::ArrayPropertySetPtr;
using com::kest::map::tarnel::feature::props::PropertySet;
using com::kest::map::tarnel::feature::props::PropertySetPtr;
using lang::String;
using lang::StringPtr;

namespace {

// A subclass that provides nothing of its own.
TOLV_DECLARE_PTR(PlainProperties, PropertySetPtr);
class PlainProperties : public lang::Extends<PlainProperties, PropertySet> {
    TOLV_CLASS(PlainProperties, "velmo.test.PlainProperties", Default)
};

// Records the writes that reach it through the virtual slots.
TOLV_DECLARE_PTR(RecordingProperties, PropertySetPtr);
class RecordingProperties : public lang::Extends<RecordingProperties, PropertySet> {
    TOLV_CLASS(RecordingProperties, "velmo.test.RecordingProperties", Default)
public:
    void clear() override { calls.emplace_back("clear"); }
    void setProperty(const StringPtr& key, const lang::ObjectPtr& value) override {
        calls.push_back(std::string("set ") + key->toUTF8() + "=" + String::valueOf(value)->toUTF8());
    }
    std::vector<std::string> calls;
};

StringPtr s(const char* text) { return String::fromUTF8(text); }

}  // namespace

TEST(PropertySetTest, BaseSlotsAreNotImplemented) {
    const PropertySetPtr properties(new PlainProperties());
    EXPECT_TRUE(velmo::test::notImplemented([&] { properties->getProperty(s("name")); }));
    EXPECT_TRUE(velmo::test::notImplemented([&] { properties->size(); }));
    EXPECT_TRUE(velmo::test::notImplemented([&] { properties->keys(); }));
    EXPECT_TRUE(velmo::test::notImplemented([&] { properties->elements(); }));
    EXPECT_TRUE(velmo::test::notImplemented([&] { properties->setProperty(s("a"), s("1")); }));
    EXPECT_TRUE(velmo::test::notImplemented([&] { properties->removeProperty(s("a")); }));
    EXPECT_TRUE(velmo::test::notImplemented([&] { properties->clear(); }));
    // The copy runs through the slots: the first one it calls is clear.
    EXPECT_TRUE(velmo::test::notImplemented([&] { properties->setProperties(PropertySetPtr(new ArrayPropertySet())); }));
    EXPECT_TRUE(PropertySet::classInfo()->newInstance().isNull());
}

TEST(PropertySetTest, SetPropertiesClearsThenSetsEachKeyInOrderThroughTheSlots) {
    const ArrayPropertySetPtr source(new ArrayPropertySet());
    source->setProperty(s("a"), s("1"));
    source->setProperty(s("b"), lang::ObjectPtr());
    source->setProperty(s("c"), s("3"));
    const RecordingProperties::Ptr target(new RecordingProperties());
    target->setProperties(source);
    EXPECT_EQ(target->calls, (std::vector<std::string>{"clear", "set a=1", "set b=null", "set c=3"}));
}

// Clearing first would leave nothing to copy from the set itself.
TEST(PropertySetTest, SetPropertiesFromItselfKeepsEverything) {
    const ArrayPropertySetPtr set(new ArrayPropertySet());
    set->setProperty(s("a"), s("1"));
    set->setProperty(s("b"), s("2"));
    set->setProperties(set);
    EXPECT_EQ(std::string(set->toString()->toUTF8()), "[a:1,b:2]");
}

TEST(PropertySetTest, InternalKeyPrefixIsADot) {
    EXPECT_EQ(std::string(PropertySet::internalKeyPrefix()->toUTF8()), ".");
    EXPECT_EQ(PropertySet::internalKeyPrefix().get(), PropertySet::internalKeyPrefix().get());
}
