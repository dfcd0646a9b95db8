#pragma once
// A Runnable that runs a callable: the target of test threads.
#include <functional>
#include <utility>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/Runnable.h"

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

}  // namespace velmo::test
