#include <gtest/gtest.h>

#include <string>

#include "support/StdoutCapture.h"
#include "support/TestRunnable.h"
#include "tolv/base/java/io/PrintStream.h"
#include "tolv/base/java/lang/ArrayIndexOutOfBoundsException.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/IllegalThreadStateException.h"
#include "tolv/base/java/lang/NotImplemented.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/System.h"
#include "tolv/base/java/lang/ThreadDeath.h"
#include "tolv/base/java/lang/ThreadGroup.h"

namespace {

using namespace tolv::base::java::lang;
using velmo::test::StdoutCapture;

std::string text(const StringPtr& s) { return s->toUTF8(); }

ThreadGroupPtr systemGroup() { return ThreadGroupPtr(new ThreadGroup()); }

ThreadPtr named(const std::string& name) { return ThreadPtr(new Thread(String::fromUTF8(name.c_str()))); }

// Adds threads "t0", "t1", ... and answers them.
std::vector<ThreadPtr> addThreads(const ThreadGroupPtr& group, int n) {
    std::vector<ThreadPtr> added;
    for (int i = 0; i < n; ++i) {
        added.push_back(named("t" + std::to_string(i)));
        group->add(added.back());
    }
    return added;
}

std::vector<std::string> listedNames(const ThreadGroupPtr& group, std::int32_t room) {
    const ThreadArrayPtr list(new ThreadArray(room));
    const std::int32_t n = group->enumerate(list);
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < n; ++i) names.push_back(text((*list)[i]->getName()));
    return names;
}

TEST(ThreadGroup, MadeByNameAsTheSystemGroup) {
    const ObjectPtr made = Class::forName(String::fromUTF8("tolv.base.java.lang.ThreadGroup"))->newInstance();
    ASSERT_FALSE(made.isNull());
    EXPECT_EQ(text(made->getClass()->getName()), "tolv.base.java.lang.ThreadGroup");
    EXPECT_EQ(text(made->toString()), "tolv.base.java.lang.ThreadGroup[name=system,maxpri=10]");
    const ThreadGroupPtr group(made);
    EXPECT_EQ(text(group->getName()), "system");
    EXPECT_EQ(group->getMaxPriority(), 10);
    EXPECT_EQ(group->activeCount(), 0);
    EXPECT_EQ(group->activeGroupCount(), 0);
    EXPECT_TRUE(group->allowThreadSuspension(false));
    EXPECT_FALSE(group->isDestroyed());
}

TEST(ThreadGroup, AddGrowsPastFourAndEight) {
    const ThreadGroupPtr group = systemGroup();
    addThreads(group, 9);
    EXPECT_EQ(group->activeCount(), 9);
    EXPECT_EQ(listedNames(group, 12),
              (std::vector<std::string>{"t0", "t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8"}));
}

TEST(ThreadGroup, RemoveShiftsTheRestDown) {
    const ThreadGroupPtr group = systemGroup();
    const auto threads = addThreads(group, 5);
    group->remove(threads[1]);
    EXPECT_EQ(group->activeCount(), 4);
    EXPECT_EQ(listedNames(group, 8), (std::vector<std::string>{"t0", "t2", "t3", "t4"}));
    // A thread that is not listed changes nothing.
    group->remove(named("stranger"));
    EXPECT_EQ(group->activeCount(), 4);
    group->remove(threads[4]);
    EXPECT_EQ(listedNames(group, 8), (std::vector<std::string>{"t0", "t2", "t3"}));
}

TEST(ThreadGroup, EnumerateCopiesAtMostWhatFits) {
    const ThreadGroupPtr group = systemGroup();
    addThreads(group, 5);
    EXPECT_EQ(listedNames(group, 3), (std::vector<std::string>{"t0", "t1", "t2"}));
    const ThreadArrayPtr list(new ThreadArray(4));
    EXPECT_EQ(group->enumerate(list, 2, false), 4);
    EXPECT_TRUE((*list)[0].isNull());
    EXPECT_EQ(text((*list)[2]->getName()), "t0");
    EXPECT_EQ(text((*list)[3]->getName()), "t1");
    EXPECT_EQ(group->enumerate(list, 4, true), 4);
    EXPECT_EQ(group->enumerate(list, 6, true), 6);
    EXPECT_THROW(group->enumerate(list, -1, true), ArrayIndexOutOfBoundsExceptionPtr);
    const ThreadGroupArrayPtr groups(new ThreadGroupArray(2));
    EXPECT_EQ(group->enumerate(groups), 0);
    EXPECT_EQ(group->enumerate(groups, 1, true), 1);
}

TEST(ThreadGroup, DestroyWithThreadsThrows) {
    const ThreadGroupPtr group = systemGroup();
    const auto threads = addThreads(group, 1);
    EXPECT_THROW(group->destroy(), IllegalThreadStateExceptionPtr);
    group->remove(threads[0]);
    // Without a parent the group is not marked destroyed and stays usable.
    group->destroy();
    EXPECT_FALSE(group->isDestroyed());
    group->add(threads[0]);
    EXPECT_EQ(group->activeCount(), 1);
}

TEST(ThreadGroup, ListPrintsIndentedLines) {
    const ThreadGroupPtr group = systemGroup();
    group->add(named("a"));
    group->add(named("b"));
    StdoutCapture out;
    group->list(tolv::base::java::lang::System::out(), 2);
    group->list();
    EXPECT_EQ(out.text(),
              "  tolv.base.java.lang.ThreadGroup[name=system,maxpri=10]\n"
              "      Thread[a,5,]\n"
              "      Thread[b,5,]\n"
              "tolv.base.java.lang.ThreadGroup[name=system,maxpri=10]\n"
              "    Thread[a,5,]\n"
              "    Thread[b,5,]\n");
}

TEST(ThreadGroup, StopOrSuspendReachesOtherThreadsOnly) {
    const ThreadGroupPtr group = systemGroup();
    group->add(Thread::currentThread());
    EXPECT_TRUE(group->stopOrSuspend(false));
    EXPECT_TRUE(group->stopOrSuspend(true));
    group->add(named("other"));
    for (bool suspend : {false, true}) {
        try {
            group->stopOrSuspend(suspend);
            ADD_FAILURE() << "nothing thrown, suspend " << suspend;
        } catch (const char* p) {
            EXPECT_STREQ(p, "NOT IMPLEMENTED");
        }
    }
}

TEST(ThreadGroup, UncaughtExceptionPrintsOnStandardErrorExceptThreadDeath) {
    const ThreadGroupPtr group = systemGroup();
    const ThreadPtr t = named("x");
    testing::internal::CaptureStderr();
    group->uncaughtException(t, ExceptionPtr(new Exception(String::fromUTF8("boom"))));
    group->uncaughtException(t, ThreadDeathPtr(new ThreadDeath()));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "tolv.base.java.lang.Exception: boom\n");
}

}  // namespace
