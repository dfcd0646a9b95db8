#pragma once
// The process-wide list of (platform thread id, Thread) pairs through which a running thread
// finds its Thread object. Neither list nor mutex is ever destroyed: threads still running while
// the process exits go on using them.
#include <cstdint>
#include <mutex>

#include "base/Containers.h"
#include "tolv/base/java/lang/Thread.h"

namespace tolv::base::java::lang::detail {

struct ThreadMapEntry {
    std::uint32_t id;
    ThreadPtr thread;
};

using ThreadMapEntries = com::kest::base::KList<ThreadMapEntry>;

class ThreadMap {
public:
    static ThreadMap& instance();

    // Guards every access to the entries after start-up. Not recursive: never drop a Thread
    // reference while holding it, since the destructor that may run could need it.
    std::mutex mutex;
    // In insertion order, oldest first.
    ThreadMapEntries entries;

private:
    ThreadMap() = default;
};

}  // namespace tolv::base::java::lang::detail
