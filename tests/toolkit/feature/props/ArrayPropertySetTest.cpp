#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Failures.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/NoSuchElementException.h"
#include "toolkit/feature/props/ArrayPropertiesEnumeration.h"
#include "toolkit/feature/props/ArrayPropertySet.h"
#include "toolkit/util/holder/IntHolder.h"

using namespace tolv::base::java;
using com::kest::map::tarnel::feature::props::ArrayPropertiesEnumeration;
using com::kest::map::tarnel::feature::props::ArrayPropertiesEnumerationPtr;
using com::kest::map::tarnel::feature::props::ArrayPropertySet;
using com::kest::map::tarnel::feature::props::ArrayPropertySetPtr;
using com::kest::map::tarnel::util::holder::IntHolder;
using com::kest::map::tarnel::util::holder::IntHolderPtr;
using lang::ObjectPtr;
using lang::String;
using lang::StringPtr;
using velmo::test::failureOf;

namespace {

StringPtr s(const char* text) { return String::fromUTF8(text); }

std::string text(const ArrayPropertySetPtr& set) { return set->toString()->toUTF8(); }

// The texts of what remains of an enumeration.
std::vector<std::string> rest(const util::EnumerationPtr& e) {
    std::vector<std::string> out;
    while (e->hasMoreElements()) out.push_back(String::valueOf(e->nextElement())->toUTF8());
    return out;
}

ArrayPropertySetPtr setOf(const std::vector<std::pair<const char*, const char*>>& entries) {
    const ArrayPropertySetPtr set(new ArrayPropertySet());
    for (const auto& [key, value] : entries) set->setProperty(s(key), value == nullptr ? ObjectPtr() : s(value));
    return set;
}

}  // namespace

TEST(ArrayPropertySetTest, SetKeepsPlacesAndAppendsNewKeys) {
    const ArrayPropertySetPtr set(new ArrayPropertySet());
    EXPECT_EQ(set->size(), 0);
    EXPECT_EQ(text(set), "[]");
    set->setProperty(s("a"), s("1"));
    set->setProperty(s("b"), s("2"));
    EXPECT_EQ(text(set), "[a:1,b:2]");
    set->setProperty(s("c"), s("3"));
    EXPECT_EQ(set->size(), 6);
    set->setProperty(s("b"), s("20"));
    EXPECT_EQ(text(set), "[a:1,b:20,c:3]");
    EXPECT_EQ(set->size(), 6);
    set->setProperty(s("d"), s("4"));
    EXPECT_EQ(text(set), "[a:1,b:20,c:3,d:4]");
    // Keys match by content, not identity.
    EXPECT_EQ(std::string(String::valueOf(set->getProperty(String::create(std::string("b"))))->toUTF8()), "20");
    EXPECT_TRUE(set->getProperty(s("B")).isNull());
    EXPECT_TRUE(set->getProperty(s("e")).isNull());
}

// Each stored key asked for by the stored object itself and by an equal String of its own: both
// find the same pair to read, replace in place and remove, whatever the key's place.
TEST(ArrayPropertySetTest, EqualKeysOfAnotherObjectActAsTheStoredOne) {
    struct Case {
        const char* key;
        bool sameObject;
        const char* afterReplace;
        const char* afterRemove;
    };
    const Case cases[] = {
        {"a", true, "[a:new,b:2,c:3]", "[b:2,c:3]"},  {"a", false, "[a:new,b:2,c:3]", "[b:2,c:3]"},
        {"b", true, "[a:1,b:new,c:3]", "[a:1,c:3]"},  {"b", false, "[a:1,b:new,c:3]", "[a:1,c:3]"},
        {"c", true, "[a:1,b:2,c:new]", "[a:1,b:2]"},  {"c", false, "[a:1,b:2,c:new]", "[a:1,b:2]"},
    };
    const char* const values[] = {"1", "2", "3"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.sameObject ? " same object" : " equal object"));
        const ArrayPropertySetPtr set(new ArrayPropertySet());
        StringPtr stored[3];
        for (int i = 0; i < 3; ++i) {
            stored[i] = s(std::string(1, static_cast<char>('a' + i)).c_str());
            set->setProperty(stored[i], s(values[i]));
        }
        const StringPtr& own = stored[c.key[0] - 'a'];
        const StringPtr asked = c.sameObject ? own : String::create(std::string(c.key));
        ASSERT_EQ(asked.get() == own.get(), c.sameObject);
        EXPECT_EQ(std::string(String::valueOf(set->getProperty(asked))->toUTF8()), values[c.key[0] - 'a']);
        set->setProperty(asked, s("new"));
        EXPECT_EQ(text(set), c.afterReplace);
        EXPECT_EQ(set->size(), 6);
        set->removeProperty(asked);
        EXPECT_EQ(text(set), c.afterRemove);
        EXPECT_TRUE(set->getProperty(own).isNull());
        EXPECT_TRUE(set->getProperty(asked).isNull());
    }
}

TEST(ArrayPropertySetTest, NullValueIsStoredAndPrinted) {
    const ArrayPropertySetPtr set = setOf({{"a", nullptr}});
    EXPECT_EQ(text(set), "[a:null]");
    EXPECT_EQ(set->size(), 2);
    EXPECT_TRUE(set->getProperty(s("a")).isNull());
    EXPECT_EQ(rest(set->keys()), (std::vector<std::string>{"a"}));
    set->setProperty(s("b"), s("2"));
    EXPECT_EQ(text(set), "[a:null,b:2]");
}

TEST(ArrayPropertySetTest, RemoveTakesOutTheKeyAndItsValue) {
    const ArrayPropertySetPtr set = setOf({{"a", "1"}, {"b", "2"}, {"c", "3"}});
    set->removeProperty(s("b"));
    EXPECT_EQ(text(set), "[a:1,c:3]");
    EXPECT_EQ(set->size(), 4);
    set->removeProperty(s("x"));
    set->removeProperty(StringPtr());
    EXPECT_EQ(text(set), "[a:1,c:3]");
    set->removeProperty(s("c"));
    EXPECT_EQ(text(set), "[a:1]");
    set->removeProperty(s("a"));
    EXPECT_EQ(set->size(), 0);
    EXPECT_EQ(text(set), "[]");
    set->removeProperty(s("a"));
    EXPECT_EQ(text(set), "[]");
    set->setProperty(s("z"), s("9"));
    set->clear();
    EXPECT_EQ(text(set), "[]");
    EXPECT_EQ(set->size(), 0);
    EXPECT_TRUE(set->getProperty(s("z")).isNull());
    set->setProperty(s("y"), s("8"));
    EXPECT_EQ(text(set), "[y:8]");
}

TEST(ArrayPropertySetTest, NullKeyIsRefusedOrAbsent) {
    const ArrayPropertySetPtr set = setOf({{"a", "1"}});
    EXPECT_EQ(failureOf<lang::NullPointerExceptionPtr>([&] { set->setProperty(StringPtr(), s("x")); }),
              "<no message>");
    EXPECT_EQ(text(set), "[a:1]");
    EXPECT_TRUE(set->getProperty(StringPtr()).isNull());
    EXPECT_TRUE(ArrayPropertySetPtr(new ArrayPropertySet())->getProperty(StringPtr()).isNull());
}

TEST(ArrayPropertySetTest, InternalAndPlainLevelAreDifferentKeys) {
    const ArrayPropertySetPtr set = setOf({{"level", "plain"}, {".level", "internal"}});
    EXPECT_EQ(std::string(String::valueOf(set->getProperty(s("level")))->toUTF8()), "plain");
    EXPECT_EQ(std::string(String::valueOf(set->getProperty(s(".level")))->toUTF8()), "internal");
    EXPECT_EQ(set->size(), 4);
}

TEST(ArrayPropertySetTest, EnumerationsWalkTheArrayTheyWereMadeOver) {
    const ArrayPropertySetPtr set = setOf({{"a", "1"}, {"b", "2"}});
    const util::EnumerationPtr keys = set->keys();
    const util::EnumerationPtr values = set->elements();
    set->setProperty(s("c"), s("3"));
    set->setProperty(s("b"), s("22"));
    EXPECT_EQ(rest(keys), (std::vector<std::string>{"a", "b"}));
    // The replaced value went into the array the enumeration walks.
    const util::EnumerationPtr before = set->elements();
    set->setProperty(s("a"), s("11"));
    EXPECT_EQ(rest(before), (std::vector<std::string>{"11", "22", "3"}));
    EXPECT_EQ(rest(values), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(rest(set->keys()), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(ArrayPropertySetTest, NextElementPastTheEndThrows) {
    const util::EnumerationPtr keys = setOf({{"a", "1"}})->keys();
    EXPECT_EQ(rest(keys), (std::vector<std::string>{"a"}));
    EXPECT_EQ(failureOf<util::NoSuchElementExceptionPtr>([&] { keys->nextElement(); }), "<no message>");
    const util::EnumerationPtr none = ArrayPropertySetPtr(new ArrayPropertySet())->elements();
    EXPECT_FALSE(none->hasMoreElements());
    EXPECT_EQ(failureOf<util::NoSuchElementExceptionPtr>([&] { none->nextElement(); }), "<no message>");
}

TEST(ArrayPropertySetTest, EnumerationCopySharesTheArrayAndCopiesTheIndex) {
    const ArrayPropertiesEnumerationPtr keys(setOf({{"a", "1"}, {"b", "2"}})->keys().objectPtr());
    keys->nextElement();
    const ArrayPropertiesEnumerationPtr copy(keys->clone());
    EXPECT_EQ(rest(copy), (std::vector<std::string>{"b"}));
    EXPECT_EQ(rest(keys), (std::vector<std::string>{"b"}));
}

TEST(ArrayPropertySetTest, CopySharesTheArrayUntilAKeyIsAddedOrRemoved) {
    const ArrayPropertySetPtr set = setOf({{"a", "1"}, {"b", "2"}});
    const ArrayPropertySetPtr copy(set->clone());
    copy->setProperty(s("a"), s("10"));
    EXPECT_EQ(text(set), "[a:10,b:2]");
    copy->setProperty(s("c"), s("3"));
    copy->setProperty(s("a"), s("100"));
    EXPECT_EQ(text(set), "[a:10,b:2]");
    EXPECT_EQ(text(copy), "[a:100,b:2,c:3]");
    const ArrayPropertySetPtr other(set->clone());
    set->removeProperty(s("b"));
    other->setProperty(s("a"), s("7"));
    EXPECT_EQ(text(set), "[a:10]");
    EXPECT_EQ(text(other), "[a:7,b:2]");
}

TEST(ArrayPropertySetTest, SetPropertiesDiscardsTheOldKeysFirst) {
    const ArrayPropertySetPtr target = setOf({{"b", "old b"}, {"c", "old c"}});
    target->setProperties(setOf({{"a", "new a"}, {"b", "new b"}}));
    EXPECT_EQ(text(target), "[a:new a,b:new b]");
}

TEST(ArrayPropertySetTest, ValuesOfAnyClass) {
    const ArrayPropertySetPtr set(new ArrayPropertySet());
    const IntHolderPtr holder(new IntHolder());
    holder->value = 5;
    set->setProperty(s("n"), holder);
    EXPECT_EQ(set->getProperty(s("n")).get(), holder.get());
    EXPECT_EQ(ArrayPropertySetPtr(ArrayPropertySet::classInfo()->newInstance())->size(), 0);
}
