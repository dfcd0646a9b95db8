#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <cstdint>
#include <limits>
#include <thread>
#include <vector>

#include "tolv/base/java/lang/PrimitiveArray.h"
#include "toolkit/layout/street/width/WidthFunctionConstant.h"
#include "toolkit/layout/street/width/WidthFunctionInterval.h"
#include "toolkit/layout/street/width/WidthMemo.h"

namespace {

namespace lang = ::tolv::base::java::lang;
using ::com::kest::map::tarnel::layout::street::width::WidthFunctionConstant;
using ::com::kest::map::tarnel::layout::street::width::WidthFunctionInterval;
using ::com::kest::map::tarnel::layout::street::width::WidthFunctionPtr;
using ::com::kest::map::tarnel::layout::street::width::WidthMemo;

// Threads asking one memo at different scales each get the widths of their own scale.
TEST(WidthMemoThreadsTest, ConcurrentScalesGetTheirOwnWidths) {
    const lang::DoubleArrayPtr values(new lang::DoubleArray(6));
    const double pairs[] = {500, 1, 5000, 3, 50000, 8};
    for (int i = 0; i < 6; ++i) values->data[i] = pairs[i];
    const WidthFunctionPtr fill(new WidthFunctionInterval(values));
    const WidthFunctionPtr center(new WidthFunctionConstant(0.5));
    const WidthFunctionPtr none;
    const double scales[] = {700, 2500, 9000, 60000, std::numeric_limits<double>::quiet_NaN(), 100};
    constexpr int kScales = sizeof(scales) / sizeof(scales[0]);
    std::uint64_t expected[kScales];
    for (int i = 0; i < kScales; ++i) expected[i] = std::bit_cast<std::uint64_t>(fill->getWidth(scales[i]));

    WidthMemo memo;
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int n = 0; n < 20000; ++n) {
                const int i = (n / (t + 1) + t) % kScales;
                double w[WidthMemo::kCount];
                if (!memo.widths(scales[i], fill, none, center, w) ||
                    std::bit_cast<std::uint64_t>(w[0]) != expected[i] || w[1] != 0.0 || w[2] != 0.5)
                    wrong.fetch_add(1, std::memory_order_relaxed);
            }
        });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
