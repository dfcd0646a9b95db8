#include <gtest/gtest.h>

#include "runtime/platform/ThreadId.h"
#include "support/SystemThreadName.h"

namespace {

// The system keeps 15 bytes; a character that would be cut goes whole. UTF-8 by hand: "ä" is
// C3 A4, "€" E2 82 AC, U+1F600 F0 9F 98 80.
TEST(ThreadNameTest, NamesTheCallingThreadWithinFifteenBytes) {
    const struct {
        const char* given;
        const char* shown;
    } cases[] = {
        {"TimerThread", "TimerThread"},
        {"FeatureLoaderThread", "FeatureLoaderTh"},
        {"exactly15bytes!", "exactly15bytes!"},
        {"abcdefghijklmn\xC3\xA4", "abcdefghijklmn"},
        {"abcdefghijklm\xC3\xA4z", "abcdefghijklm\xC3\xA4"},
        {"abcdefghijklm\xE2\x82\xAC", "abcdefghijklm"},
        {"abcdefghijkl\xF0\x9F\x98\x80xyz", "abcdefghijkl"},
        {"abcdefghijk\xF0\x9F\x98\x80xyz", "abcdefghijk\xF0\x9F\x98\x80"},
        {"", ""},
    };
    for (const auto& c : cases) {
        com::kest::platform::setCurrentThreadName(c.given);
        EXPECT_EQ(velmo::test::systemThreadName(), c.shown) << c.given;
    }
}

}  // namespace
