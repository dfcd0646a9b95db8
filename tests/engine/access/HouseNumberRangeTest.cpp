// House-number ranges: the range and list forms, continued gaps, the errors that stop a parse,
// the entry cap, and the positions of numbers along the edge. Every expectation is written by hand
// from the range rules.
#include "engine/access/HouseNumberRange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace com::kest::quor::access {
namespace {

using Entries = std::vector<std::string>;

Entries entriesOf(const HouseNumberRange& r) { return Entries(r.entries.begin(), r.entries.end()); }

TEST(HouseNumberRange, ParsesRangesAndLists) {
    struct Case {
        const char* text;
        bool reverse;
        Entries entries;
        bool valid;
        const char* stopped;
    };
    const Case cases[] = {
        {"2-8", false, {"2", "3", "4", "5", "6", "7", "8"}, true, nullptr},
        {"8-2", false, {"8", "7", "6", "5", "4", "3", "2"}, true, nullptr},
        {"2-8", true, {"8", "7", "6", "5", "4", "3", "2"}, true, nullptr},
        {"5-5", false, {"5"}, true, nullptr},
        {"+1--2", false, {"1", "0", "-1", "-2"}, true, nullptr},
        {"2,4,,10", false, {"2", "4", "6", "8", "10"}, true, nullptr},
        {"1,,5", false, {"1", "2", "3", "4", "5"}, true, nullptr},
        {"9,,5", false, {"9", "8", "7", "6", "5"}, true, nullptr},
        {"9.,5", true, {"5", "6", "7", "8", "9"}, true, nullptr},
        {"12a,14", false, {"12a", "14"}, true, nullptr},
        {"12a,,16", false, {"12a", "13", "14", "15", "16"}, true, nullptr},  // from the digits of 12a
        {"1,,3,,7", false, {"1", "2", "3", "4", "5", "6", "7"}, true, nullptr},
        {"10,20,,50", false, {"10", "20", "30", "40", "50"}, true, nullptr},
        // Gaps without a number before or after continue nothing.
        {",2,4", false, {"2", "4"}, true, nullptr},
        {"2,4,", false, {"2", "4"}, true, nullptr},
        {",,5", false, {"5"}, true, nullptr},
        {",", false, {}, true, nullptr},
        // A leading "-" is no range and gives no entries.
        {"-5", false, {}, true, nullptr},
        // Errors stop the parse: the entries so far stay, the range is invalid and not reversed.
        {"2,4,,9", false, {"2", "4"}, false, HouseNumberRange::kStepUp},
        {"2,4,,9", true, {"2", "4"}, false, HouseNumberRange::kStepUp},
        {"4,4,,8", false, {"4", "4"}, false, HouseNumberRange::kStepZero},
        {"7,5,,9", false, {"7", "5"}, false, HouseNumberRange::kStepDown},
        {"9,5,,2", false, {"9", "5"}, false, HouseNumberRange::kStepDown},
        {"5,,5", false, {"5"}, false, HouseNumberRange::kStepDown},  // one entry and m = e: step -1
        {"2,,x", false, {"2"}, false, HouseNumberRange::kBadCast},
        {"2,,,6", false, {"2"}, false, HouseNumberRange::kBadCast},   // the item after the gap is empty
        {"a,,6", false, {"a"}, false, HouseNumberRange::kBadCast},
        {"2,,99999999999", false, {"2"}, false, HouseNumberRange::kBadCast},
        {"2-x", false, {}, false, HouseNumberRange::kBadCast},
        {"2- 8", false, {}, false, HouseNumberRange::kBadCast},
        {"2-", false, {}, false, HouseNumberRange::kBadCast},
        {"2-99999999999", false, {}, false, HouseNumberRange::kBadCast},
        {"2-2147483648", false, {}, false, HouseNumberRange::kBadCast},
        {"12-14,16", false, {}, false, HouseNumberRange::kBadCast},
        {"", false, {}, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.reverse ? " reversed" : ""));
        HouseNumberRange r;
        r.text = c.text;
        const char* stopped = r.parse(c.reverse);
        EXPECT_EQ(entriesOf(r), c.entries);
        EXPECT_EQ(r.valid, c.valid);
        EXPECT_STREQ(stopped, c.stopped);
        // The constructor parses the same way.
        const HouseNumberRange made(c.text, c.reverse);
        EXPECT_EQ(entriesOf(made), c.entries);
        EXPECT_EQ(made.valid, c.valid);
        EXPECT_EQ(made.text, c.text);
    }
    const HouseNumberRange empty;
    EXPECT_TRUE(empty.entries.empty());
    EXPECT_TRUE(empty.text.empty());
    EXPECT_FALSE(empty.valid);
}

TEST(HouseNumberRange, AtMostTenThousandEntries) {
    struct Case {
        const char* text;
        const char* last;
    };
    const Case cases[] = {{"1-2000000000", "10000"}, {"1,,2000000000", "10000"}, {"0-2147483647", "9999"},
                          {"2147483647--2147483648", "2147473648"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        HouseNumberRange r;
        r.text = c.text;
        EXPECT_STREQ(r.parse(true), HouseNumberRange::kTooLong);
        EXPECT_FALSE(r.valid);
        ASSERT_EQ(r.entries.size(), HouseNumberRange::kMaxEntries);
        EXPECT_EQ(r.entries.back(), c.last);  // not reversed
    }
    // Exactly the cap is complete.
    const HouseNumberRange full("1-10000", false);
    EXPECT_TRUE(full.valid);
    EXPECT_EQ(full.entries.size(), 10000u);
}

TEST(HouseNumberRange, NumberValueKeepsTheDigits) {
    struct Case {
        const char* text;
        bool ok;
        std::uint32_t value;
    };
    const Case cases[] = {{"12a", true, 12},          {"a1b2", true, 12},      {"-7", true, 7},
                          {"0004294967295", true, 4294967295u}, {"4294967296", false, 0}, {"abc", false, 0},
                          {"", false, 0},            {"0", true, 0}};
    for (const Case& c : cases) {
        std::uint32_t v = 0;
        EXPECT_EQ(HouseNumberRange::numberValue(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

TEST(HouseNumberRange, PercentagesAlongTheEdge) {
    const HouseNumberRange five("2,4,,10", false);  // 2 4 6 8 10
    EXPECT_TRUE(five.contains("6"));
    EXPECT_FALSE(five.contains("06"));
    EXPECT_FALSE(five.contains("7"));
    EXPECT_EQ(five.percentOf("6"), 40.0);
    EXPECT_EQ(five.percentOf("2"), 0.0);
    EXPECT_EQ(five.percentOf("10"), 80.0);
    EXPECT_EQ(five.percentOf("7"), 0.0);
    EXPECT_EQ(HouseNumberRange().percentOf("7"), 0.0);
    const std::pair<std::int64_t, double> entries[] = {{0, 0.0}, {1, 20.0}, {4, 80.0}, {5, 0.0}, {-1, 0.0}};
    for (const auto& [i, percent] : entries) EXPECT_EQ(five.percentOfEntry(i), percent) << i;
    EXPECT_EQ(HouseNumberRange().percentOfEntry(0), 0.0);

    // Four entries: slots of 25 %, the offset from the middle of the slot.
    const HouseNumberRange four("1-4", false);
    struct Case {
        double fraction;
        const char* entry;
        double offset;
    };
    const Case cases[] = {
        {0.3, "2", -7.5},  {1.0, "4", 12.5},   {0.0, "1", -12.5}, {0.25, "2", -12.5}, {0.99, "4", 11.5},
        {-0.5, "1", -62.5}, {2.0, "4", 112.5}, {1e300, "4", 1e302 - 75.0 - 12.5},
    };
    for (const Case& c : cases) {
        com::kest::base::KString out = "?";
        EXPECT_DOUBLE_EQ(four.numberAt(c.fraction, out), c.offset) << c.fraction;
        EXPECT_EQ(out, c.entry) << c.fraction;
    }
    // NaN stands in the first slot.
    com::kest::base::KString out;
    EXPECT_TRUE(std::isnan(four.numberAt(std::numeric_limits<double>::quiet_NaN(), out)));
    EXPECT_EQ(out, "1");
    com::kest::base::KString untouched = "x";
    EXPECT_EQ(HouseNumberRange().numberAt(0.5, untouched), 1000.0);
    EXPECT_EQ(untouched, "x");
}

}  // namespace
}  // namespace com::kest::quor::access
