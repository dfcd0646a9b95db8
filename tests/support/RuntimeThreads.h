#pragma once
// Runs a body on several runtime threads at once and waits for all of them.
#include <vector>

#include "support/TestRunnable.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/Thread.h"

namespace velmo::test {

// body(t) for t = 0 .. count - 1, each on a thread of its own.
template <class Body>
void onRuntimeThreads(int count, Body body) {
    namespace lang = tolv::base::java::lang;
    std::vector<lang::ThreadPtr> threads;
    for (int t = 0; t < count; ++t) {
        threads.emplace_back(
            new lang::Thread(TestRunnable::make([t, &body] { body(t); }), lang::String::valueOf(t)));
    }
    for (const lang::ThreadPtr& thread : threads) thread->start();
    for (const lang::ThreadPtr& thread : threads) thread->join();
}

}  // namespace velmo::test
