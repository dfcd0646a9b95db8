#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdf/util/SDFHashtable.h"
#include "support/CollectionProbes.h"
#include "support/Failures.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/Vector.h"
#include "toolkit/util/EmptyEnumeration.h"
#include "toolkit/util/ObjectEnumeration.h"
#include "toolkit/util/ObjectFilter.h"
#include "toolkit/util/ResourcesLoadedListener.h"
#include "toolkit/util/ThreadSafeEnumeration.h"
#include "toolkit/util/buffer/ObjectComparator.h"
#include "toolkit/util/table/OOHashtable.h"

using namespace tolv::base::java;
using namespace com::kest::map::tarnel::util;
using com::kest::sdf::util::SDFHashtable;
using com::kest::sdf::util::SDFHashtablePtr;
using lang::ObjectPtr;
using lang::String;
using velmo::test::HashedKey;

namespace {

std::vector<std::string> drain(const ObjectEnumerationPtr& e) {
    std::vector<std::string> out;
    for (ObjectPtr o = e->nextElement(); !o.isNull(); o = e->nextElement())
        out.emplace_back(o->toString()->toUTF8());
    EXPECT_TRUE(e->nextElement().isNull());
    return out;
}

// Declares every one-operation interface without providing its operation.
TOLV_DECLARE_PTR(Bare, ObjectPtr);
class Bare : public lang::Extends<Bare, lang::Object, ObjectEnumeration, ObjectFilter,
                                  ResourcesLoadedListener, buffer::ObjectComparator> {
    TOLV_CLASS(Bare, "velmo.test.Bare", None)
};

}  // namespace

TEST(EnumerationsTest, EmptyEnumerationIsOneSharedObject) {
    const EmptyEnumerationPtr& shared = EmptyEnumeration::instance();
    EXPECT_EQ(EmptyEnumeration::instance().get(), shared.get());
    EXPECT_FALSE(shared->hasMoreElements());
    EXPECT_TRUE(shared->nextElement().isNull());
    const EmptyEnumerationPtr own(new EmptyEnumeration());
    EXPECT_NE(own.get(), shared.get());
    EXPECT_FALSE(own->hasMoreElements());
}

TEST(EnumerationsTest, ThreadSafeEnumerationKeepsItsCopy) {
    const util::VectorPtr v(new util::Vector());
    for (const char* t : {"a", "b", "c"}) v->addElement(String::fromUTF8(t));
    const ObjectEnumerationPtr e = ThreadSafeEnumeration::create(v);
    v->removeAllElements();
    v->addElement(String::fromUTF8("new"));
    EXPECT_EQ(drain(e), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(drain(ThreadSafeEnumeration::create(util::VectorPtr(new util::Vector()))),
              std::vector<std::string>{});

    // Keys of hash 3 and 7 enumerate as 7, 3 (from the highest slot down).
    const SDFHashtablePtr table(new table::OOHashtable());
    table->put(new HashedKey(3, "k3"), String::fromUTF8("v3"));
    table->put(new HashedKey(7, "k7"), ObjectPtr());
    table->put(new HashedKey(5, "k5"), String::fromUTF8("v5"));
    const ObjectEnumerationPtr keys = ThreadSafeEnumeration::createKeys(table);
    const ObjectEnumerationPtr values = ThreadSafeEnumeration::createValues(table);
    table->clear();
    EXPECT_EQ(drain(keys), (std::vector<std::string>{"k7", "k5", "k3"}));
    // The null value of k7 is copied too; it reads as the end, as any null does.
    EXPECT_TRUE(values->nextElement().isNull());
    EXPECT_EQ(velmo::test::failureOf<lang::NullPointerExceptionPtr>(
                  [] { ThreadSafeEnumeration::create(util::VectorPtr()); }),
              "<no message>");
    EXPECT_EQ(velmo::test::failureOf<lang::NullPointerExceptionPtr>(
                  [] { ThreadSafeEnumeration::createKeys(SDFHashtablePtr()); }),
              "<no message>");
}

TEST(EnumerationsTest, InterfaceBodiesAreNotImplemented) {
    const BarePtr bare(new Bare());
    Bare* b = bare.get();
    EXPECT_TRUE(velmo::test::notImplemented([&] { static_cast<ObjectEnumeration*>(b)->nextElement(); }));
    EXPECT_TRUE(velmo::test::notImplemented([&] { static_cast<ObjectFilter*>(b)->accept(ObjectPtr()); }));
    EXPECT_TRUE(
        velmo::test::notImplemented([&] { static_cast<ResourcesLoadedListener*>(b)->resourcesLoaded(); }));
    EXPECT_TRUE(
        velmo::test::notImplemented([&] { static_cast<buffer::ObjectComparator*>(b)->compare(bare, bare); }));
    // Reached as interface references through the class objects.
    const ObjectFilterPtr filter{ObjectPtr(bare)};
    EXPECT_TRUE(velmo::test::notImplemented([&] { filter->accept(bare); }));
}
