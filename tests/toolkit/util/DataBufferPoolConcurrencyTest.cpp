#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <set>

#include "support/RuntimeThreads.h"
#include "toolkit/util/DataBuffer.h"

namespace {

using com::kest::map::tarnel::util::DataBuffer;
using com::kest::map::tarnel::util::DataBufferPtr;

// Four threads take and give back buffers: none is ever held by two at once, and no buffer is
// lost or made twice beyond what the threads hold together.
TEST(DataBufferPoolConcurrencyTest, FourThreadsNeverShareABuffer) {
    constexpr int kRounds = 2000;
    std::atomic<int> clashes{0};
    std::mutex seenLock;
    std::set<DataBuffer*> seen;
    velmo::test::onRuntimeThreads(4, [&](int t) {
        for (int round = 0; round < kRounds; ++round) {
            const DataBufferPtr a = DataBuffer::obtain();
            const DataBufferPtr b = DataBuffer::obtain();
            for (const DataBufferPtr& mine : {a, b}) {
                mine->clear();
                for (int i = 0; i < 8; ++i) mine->writeByte(t * 16 + i);
            }
            for (const DataBufferPtr& mine : {a, b}) {
                mine->position = 0;
                for (int i = 0; i < 8; ++i) {
                    if (mine->readByte() != t * 16 + i) clashes.fetch_add(1);
                }
            }
            {
                const std::lock_guard<std::mutex> locked(seenLock);
                seen.insert(a.get());
                seen.insert(b.get());
            }
            b->recycle();
            a->recycle();
        }
    });
    EXPECT_EQ(clashes.load(), 0);
    // At most two per thread were ever out at once.
    EXPECT_LE(seen.size(), 8u);
    // All of them came back: the last recycled first.
    std::set<DataBuffer*> back;
    for (std::size_t i = 0; i < seen.size(); ++i) back.insert(DataBuffer::obtain().get());
    EXPECT_EQ(back, seen);
}

}  // namespace
