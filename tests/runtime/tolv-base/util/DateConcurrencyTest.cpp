#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>

#include "support/RuntimeThreads.h"
#include "tolv/base/java/util/Date.h"

using namespace tolv::base::java;

// Dates without a calendar of their own share one, under its monitor: four threads reading the
// fields of their own dates each see their own.
TEST(DateConcurrencyTest, FieldsThroughTheSharedCalendar) {
    std::atomic<int> wrong{0};
    velmo::test::onRuntimeThreads(4, [&](int t) {
        for (int i = 0; i < 300; ++i) {
            // Day t * 1000 + i after 1970, at t hours.
            const std::int64_t day = t * 1000 + i;
            const util::DatePtr d(new util::Date(day * 86400000 + t * 3600000));
            const std::int32_t weekday = static_cast<std::int32_t>((day + 4) % 7);
            if (d->getHours() != t || d->getDay() != weekday || d->getMinutes() != 0) ++wrong;
        }
    });
    EXPECT_EQ(wrong.load(), 0);
}
