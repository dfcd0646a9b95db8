#pragma once
// A Runnable that runs a callable: the target of test threads.
#include <functional>
#include <utility>
#include <vector>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/Runnable.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/Thread.h"

namespace velmo::test {

class TestRunnable;
using TestRunnablePtr = ::tolv::base::java::lang::TypedPtr<TestRunnable, ::tolv::base::java::lang::ObjectPtr>;

class TestRunnable : public ::tolv::base::java::lang::Extends<TestRunnable, ::tolv::base::java::lang::Object,
                                                                  ::tolv::base::java::lang::Runnable> {
    TOLV_CLASS(TestRunnable, "velmo.test.TestRunnable", None)
public:
    explicit TestRunnable(std::function<void()> body) : body_(std::move(body)) {}
    TestRunnable(const TestRunnable&) = default;

    void run() override { body_(); }

    // The interface reference a Thread takes as its target.
    static ::tolv::base::java::lang::RunnablePtr make(std::function<void()> body) {
        return ::tolv::base::java::lang::RunnablePtr(new TestRunnable(std::move(body)));
    }

private:
    std::function<void()> body_;
};

// Runs body(t) for t from 0 to count - 1, each on a runtime thread of its own, and waits for all.
template <class Body>
void onThreads(int count, Body& body) {
    std::vector<::tolv::base::java::lang::ThreadPtr> threads;
    for (int t = 0; t < count; ++t) {
        threads.emplace_back(new ::tolv::base::java::lang::Thread(TestRunnable::make([t, &body] { body(t); }),
                                                                  ::tolv::base::java::lang::String::valueOf(t)));
    }
    for (const auto& thread : threads) thread->start();
    for (const auto& thread : threads) thread->join();
}

}  // namespace velmo::test
