#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <thread>
#include <vector>

#include "support/DynamicType.h"
#include "tolv/base/java/lang/ClassPattern.h"

using namespace tolv::base::java::lang;

namespace {

std::vector<int>* destructionLog = nullptr;

TOLV_DECLARE_PTR(Tracked, ObjectPtr);
class Tracked : public Extends<Tracked, Object> {
    TOLV_CLASS(Tracked, "tests.Tracked", Default)
public:
    ~Tracked() override {
        if (destructionLog) destructionLog->push_back(1);
    }
    ObjectPtr keep;  // a reference field, released with the object
};

TOLV_DECLARE_PTR(TrackedChild, TrackedPtr);
class TrackedChild : public Extends<TrackedChild, Tracked> {
    TOLV_CLASS(TrackedChild, "tests.TrackedChild", Default)
public:
    ~TrackedChild() override {
        if (destructionLog) destructionLog->push_back(2);
    }
};

// Hands itself to other code during construction, which takes and drops references.
TOLV_DECLARE_PTR(SelfSharing, ObjectPtr);
class SelfSharing : public Extends<SelfSharing, Object> {
    TOLV_CLASS(SelfSharing, "tests.SelfSharing", None)
public:
    explicit SelfSharing(bool fail) {
        ConstructionGuard guard(this);
        { ObjectPtr temporary(this); }
        if (fail) throw std::runtime_error("constructor failed");
    }
};

}  // namespace

TEST(ObjectPtrTest, LastOfTwoReferencesDestroysWithTheWholeDestructorChain) {
    std::vector<int> log;
    destructionLog = &log;
    auto* child = new TrackedChild();
    EXPECT_EQ(child->referenceCount(), 0);
    {
        TrackedChildPtr a(child);
        {
            ObjectPtr b = a;
            EXPECT_EQ(child->referenceCount(), 2);
        }
        EXPECT_EQ(child->referenceCount(), 1);
        EXPECT_TRUE(log.empty());
    }
    EXPECT_EQ(log, (std::vector<int>{2, 1}));
    destructionLog = nullptr;
}

TEST(ObjectPtrTest, AssignmentFollowsTheCountingProtocol) {
    std::vector<int> log;
    destructionLog = &log;
    TrackedPtr holder(new Tracked());
    Tracked* raw = holder.get();

    TrackedPtr& self = holder;
    holder = self;  // self-assignment
    holder = raw;
    EXPECT_EQ(raw->referenceCount(), 1);

    // The only reference to the new object lives in the old one: it is counted before the old
    // object goes, so it survives.
    auto* inner = new Tracked();
    holder->keep = inner;
    EXPECT_EQ(inner->referenceCount(), 1);
    holder = inner;
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(inner->referenceCount(), 1);
    EXPECT_EQ(holder.get(), inner);

    ObjectPtr null;
    holder = TrackedPtr();
    EXPECT_TRUE(holder.isNull());
    EXPECT_EQ(log.size(), 2u);
    destructionLog = nullptr;
}

TEST(ObjectPtrTest, ConstructionGuardLeavesCountZeroAlsoWhenTheConstructorThrows) {
    auto* ok = new SelfSharing(false);
    EXPECT_EQ(ok->referenceCount(), 0);
    ObjectPtr hold(ok);  // still alive and destroyable normally
    EXPECT_THROW(new SelfSharing(true), std::runtime_error);  // freed by the new expression, once
}

TEST(ObjectPtrTest, ConcurrentCopiesEndInExactlyOneDestruction) {
    std::vector<int> log;
    destructionLog = &log;
    {
        TrackedPtr shared(new Tracked());
        std::vector<std::thread> threads;
        for (int t = 0; t < 8; ++t) {
            threads.emplace_back([shared] {
                for (int i = 0; i < 20000; ++i) {
                    ObjectPtr copy = shared;
                    ObjectPtr again(copy);
                }
            });
        }
        for (auto& th : threads) th.join();
        EXPECT_EQ(shared->referenceCount(), 1);
    }
    EXPECT_EQ(log.size(), 1u);
    destructionLog = nullptr;
}

TEST(ObjectTest, HashEqualsAndClone) {
    ObjectPtr o(new Object());
    const auto address = reinterpret_cast<std::uintptr_t>(o.get());
    EXPECT_EQ(o->hashCode(), static_cast<std::int32_t>(address & 0x7FFFFFFF));
    EXPECT_TRUE(o->equals(o));
    ObjectPtr other(new Object());
    EXPECT_FALSE(o->equals(other));
    EXPECT_FALSE(o->equals(ObjectPtr()));

    ObjectPtr copy = o->clone();
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), o.get());
    EXPECT_EQ(copy->referenceCount(), 1);
    EXPECT_EQ(velmo::test::dynamicType(copy), typeid(Object));
}
