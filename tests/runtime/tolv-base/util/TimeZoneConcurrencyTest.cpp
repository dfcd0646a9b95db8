#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "support/PresetProperties.h"
#include "support/RuntimeThreads.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/TimeZone.h"

using namespace tolv::base::java;

// Four threads make the first getDefault at once: one default is chosen, each gets a copy.
TEST(TimeZoneConcurrencyTest, FirstDefaultFromFourThreads) {
    const velmo::test::PresetProperties preset{{"user.timezone", "Europe/Paris"}};
    std::atomic<int> wrong{0};
    util::TimeZonePtr zones[4];
    velmo::test::onRuntimeThreads(4, [&](int t) {
        zones[t] = util::TimeZone::getDefault();
        if (std::string(zones[t]->getID()->toUTF8()) != "ECT" || zones[t]->getRawOffset() != 3600000) ++wrong;
        for (int i = 0; i < 50; ++i) {
            if (util::TimeZone::getTimeZone(lang::String::fromUTF8("PST"))->getRawOffset() != -28800000) ++wrong;
        }
    });
    EXPECT_EQ(wrong.load(), 0);
    for (int a = 0; a < 4; ++a) {
        for (int b = a + 1; b < 4; ++b) EXPECT_NE(zones[a].get(), zones[b].get());
    }
}
