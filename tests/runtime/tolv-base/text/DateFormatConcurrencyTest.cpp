// The shared formatters of the date texts are used inside their monitors, and clones of one
// pattern format have their own calendars and number formats: used at once from several threads
// they give the single-thread results.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>

#include "support/DateFormatting.h"
#include "support/PresetProperties.h"
#include "support/RuntimeText.h"
#include "support/TestRunnable.h"
#include "tolv/base/java/text/SimpleDateFormat.h"
#include "tolv/base/java/util/Date.h"

using namespace tolv::base::java;
using velmo::test::dateAt;
using velmo::test::utf8;

namespace {

struct DateTexts {
    std::int64_t millis;
    const char* text;
    const char* gmtText;
};

// By hand in GMT with the built-in symbols.
const DateTexts kDates[] = {
    {0, "Do Jan 01 00:00:00 GMT+00:00 1970", "1 Jan 1970 00:00:00 GMT"},
    {984614400000, "Do Mrz 15 00:00:00 GMT+00:00 2001", "15 Mrz 2001 00:00:00 GMT"},
    {1709214307000, "Do Feb 29 13:45:07 GMT+00:00 2024", "29 Feb 2024 13:45:07 GMT"},
    {-1, "Mi Dez 31 23:59:59 GMT+00:00 1969", "31 Dez 1969 23:59:59 GMT"},
};

}  // namespace

TEST(DateFormatConcurrencyTest, DateTextsFromFourThreads) {
    const velmo::test::PresetProperties preset{{"user.timezone", "GMT"}};
    std::atomic<int> mismatches{0};
    auto body = [&](int t) {
        const DateTexts& mine = kDates[t];
        const util::DatePtr date = dateAt(mine.millis);
        for (int round = 0; round < 2000; ++round) {
            if (utf8(date->toString()) != mine.text) ++mismatches;
            if (utf8(date->toGMTString()) != mine.gmtText) ++mismatches;
        }
    };
    velmo::test::onThreads(4, body);
    EXPECT_EQ(mismatches.load(), 0);
    for (const DateTexts& d : kDates) {
        EXPECT_EQ(utf8(dateAt(d.millis)->toString()), d.text);
        EXPECT_EQ(utf8(dateAt(d.millis)->toGMTString()), d.gmtText);
    }
}

TEST(DateFormatConcurrencyTest, ClonesOfOneFormatInTwoThreads) {
    const text::SimpleDateFormatPtr source = velmo::test::dateFormat("EEE dd.MM.yyyy HH:mm:ss z");
    const struct {
        std::int64_t millis;
        const char* text;
    } cases[] = {
        {0, "Do 01.01.1970 00:00:00 GMT+00:00"},
        {1060905600000, "Fr 15.08.2003 00:00:00 GMT+00:00"},
        {1709214307000, "Do 29.02.2024 13:45:07 GMT+00:00"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(velmo::test::formattedDate(source, c.millis), c.text);
        ASSERT_EQ(velmo::test::parsedDate(source, c.text).millis, c.millis);
    }
    const text::SimpleDateFormatPtr clones[2] = {text::SimpleDateFormatPtr(source->clone()),
                                                 text::SimpleDateFormatPtr(source->clone())};
    std::atomic<int> mismatches{0};
    auto body = [&](int t) {
        for (int round = 0; round < 3000; ++round) {
            const auto& c = cases[(round + t) % std::size(cases)];
            if (velmo::test::formattedDate(clones[t], c.millis) != c.text) ++mismatches;
            const velmo::test::ParsedDate back = velmo::test::parsedDate(clones[t], c.text);
            if (back.isNull || back.millis != c.millis) ++mismatches;
        }
    };
    velmo::test::onThreads(2, body);
    EXPECT_EQ(mismatches.load(), 0);
}
