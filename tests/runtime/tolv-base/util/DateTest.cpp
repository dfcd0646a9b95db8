#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/Failures.h"
#include "support/MemoryDataInput.h"
#include "support/PresetProperties.h"
#include "support/RecordingDataOutput.h"
#include "support/RuntimeText.h"
#include "tolv/base/java/io/EOFException.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/System.h"
#include "tolv/base/java/util/Date.h"

using namespace tolv::base::java;
using lang::ObjectPtr;
using util::Date;
using util::DatePtr;

using velmo::test::utf8;
namespace {

DatePtr date(std::int64_t millis) { return DatePtr(new Date(millis)); }

// 15 March 2001, 12:00 UTC.
constexpr std::int64_t kMarch15 = 984657600000;

}  // namespace

TEST(DateTest, HashCodes) {
    EXPECT_EQ(date(0)->hashCode(), 0);
    EXPECT_EQ(date(-1)->hashCode(), 0);
    EXPECT_EQ(date((std::int64_t{1} << 32) + 5)->hashCode(), 4);
    EXPECT_EQ(date(0x123456789ABCDEF0)->hashCode(), static_cast<std::int32_t>(0x9ABCDEF0U ^ 0x12345678U));
}

TEST(DateTest, Comparisons) {
    struct Case {
        std::int64_t a, b;
        bool before, after, equal;
    };
    const Case cases[] = {
        {5, 5, false, false, true},
        {4, 5, true, false, false},
        {5, 4, false, true, false},
        {-1, 0, true, false, false},
        {INT64_MIN, INT64_MAX, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " " + std::to_string(c.b));
        EXPECT_EQ(date(c.a)->before(date(c.b)), c.before);
        EXPECT_EQ(date(c.a)->after(date(c.b)), c.after);
        EXPECT_EQ(date(c.a)->equals(ObjectPtr(date(c.b))), c.equal);
    }
    EXPECT_FALSE(date(0)->equals(ObjectPtr()));
    EXPECT_FALSE(date(0)->equals(ObjectPtr(lang::String::fromUTF8("0"))));
    EXPECT_EQ(velmo::test::failureOf<lang::NullPointerExceptionPtr>([] { date(0)->before(DatePtr()); }), "<no message>");
    EXPECT_EQ(velmo::test::failureOf<lang::NullPointerExceptionPtr>([] { date(0)->after(DatePtr()); }), "<no message>");
}

TEST(DateTest, FieldsInTheDefaultZone) {
    const DatePtr epoch = date(0);
    EXPECT_EQ(epoch->getYear(), 70);
    EXPECT_EQ(epoch->getMonth(), 0);
    EXPECT_EQ(epoch->getDate(), 1);
    EXPECT_EQ(epoch->getDay(), 4);
    EXPECT_EQ(epoch->getHours(), 0);
    EXPECT_EQ(epoch->getMinutes(), 0);
    EXPECT_EQ(epoch->getSeconds(), 0);
    const DatePtr later = date(kMarch15 + 3723000);  // 13:02:03
    EXPECT_EQ(later->getYear(), 101);
    EXPECT_EQ(later->getMonth(), 2);
    EXPECT_EQ(later->getDate(), 15);
    EXPECT_EQ(later->getDay(), 4);
    EXPECT_EQ(later->getHours(), 13);
    EXPECT_EQ(later->getMinutes(), 2);
    EXPECT_EQ(later->getSeconds(), 3);
    EXPECT_EQ(later->getTimezoneOffset(), 0);
}

TEST(DateTest, SettersCarryOver) {
    const DatePtr d = date(kMarch15);
    d->setMonth(12);
    EXPECT_EQ(d->getYear(), 102);
    EXPECT_EQ(d->getMonth(), 0);
    EXPECT_EQ(d->getDate(), 15);
    const DatePtr e = date(kMarch15);
    e->setDate(0);
    EXPECT_EQ(e->getMonth(), 1);
    EXPECT_EQ(e->getDate(), 28);
    const DatePtr f = date(kMarch15);
    f->setHours(25);
    f->setMinutes(-1);
    f->setSeconds(61);
    // 25 hours, -1 minute and 61 seconds after midnight: 01:00:01 the next day.
    EXPECT_EQ(f->getDate(), 16);
    EXPECT_EQ(f->getHours(), 1);
    EXPECT_EQ(f->getMinutes(), 0);
    EXPECT_EQ(f->getSeconds(), 1);
    EXPECT_EQ(f->getTime(), kMarch15 + 13 * 3600000 + 1000);
    f->setYear(0);
    EXPECT_EQ(f->getYear(), 0);
    // With a calendar of its own the time goes through it.
    f->setTime(0);
    EXPECT_EQ(f->getTime(), 0);
    EXPECT_EQ(f->getYear(), 70);
}

TEST(DateTest, ClonesShareTheCalendar) {
    const DatePtr source = date(kMarch15);
    source->setHours(12);
    const DatePtr copy(source->clone());
    EXPECT_NE(copy.get(), source.get());
    EXPECT_EQ(copy->getClass().get(), Date::classInfo().get());
    copy->setDate(16);
    EXPECT_EQ(source->getDate(), 16);
    EXPECT_EQ(source->getTime(), kMarch15 + 86400000);
    // Reading fields gives no calendar: a setter on the copy leaves such a source alone.
    const DatePtr plain = date(kMarch15);
    EXPECT_EQ(plain->getDate(), 15);
    const DatePtr plainCopy(plain->clone());
    plainCopy->setDate(1);
    EXPECT_EQ(plain->getTime(), kMarch15);
    EXPECT_EQ(plainCopy->getDate(), 1);
    plainCopy->setTime(5);
    EXPECT_EQ(plain->getTime(), kMarch15);
}

TEST(DateTest, ZoneOffsetInTheDefaultZone) {
    const velmo::test::PresetProperties preset{{"user.timezone", "ECT"}};
    EXPECT_EQ(date(994161600000)->getTimezoneOffset(), -120);  // 3 July 2001
    EXPECT_EQ(date(979128000000)->getTimezoneOffset(), -60);   // 10 January 2001
    // A date with a calendar of its own, in summer.
    const DatePtr own = date(994161600000);
    own->setSeconds(0);
    EXPECT_EQ(own->getTimezoneOffset(), -120);
    EXPECT_EQ(own->getHours(), 14);
}

TEST(DateTest, TextAndCurrentTime) {
    const velmo::test::PresetProperties preset{{"user.timezone", "GMT"}};
    // The first toString of the process makes its formatter, which itself makes dates.
    EXPECT_EQ(utf8(date(0)->toString()), "Do Jan 01 00:00:00 GMT+00:00 1970");
    // 2024-02-29 13:45:07 UTC, a Thursday.
    EXPECT_EQ(utf8(date(1709214307000)->toString()), "Do Feb 29 13:45:07 GMT+00:00 2024");
    EXPECT_EQ(utf8(date(-1)->toString()), "Mi Dez 31 23:59:59 GMT+00:00 1969");
    EXPECT_EQ(utf8(date(0)->toGMTString()), "1 Jan 1970 00:00:00 GMT");
    EXPECT_EQ(utf8(date(984614400000)->toGMTString()), "15 Mrz 2001 00:00:00 GMT");
    EXPECT_EQ(utf8(date(0)->toLocaleString()), "1/1/70 12:00 AM");
    // A date on the stack formats as well.
    EXPECT_EQ(utf8(Date(0).toString()), "Do Jan 01 00:00:00 GMT+00:00 1970");
    const std::int64_t now = lang::System::currentTimeMillis();
    EXPECT_LE(std::abs(DatePtr(new Date())->getTime() - now), 1000);
}

TEST(DateTest, TextInAZoneWithDaylightSaving) {
    const velmo::test::PresetProperties preset{{"user.timezone", "PST"}};
    // 2000-07-01 12:00 UTC is 05:00 Pacific daylight time.
    EXPECT_EQ(utf8(date(962452800000)->toString()), "Sa Jul 01 05:00:00 PDT 2000");
    EXPECT_EQ(utf8(date(0)->toString()), "Mi Dez 31 16:00:00 PST 1969");
    EXPECT_EQ(utf8(date(0)->toGMTString()), "1 Jan 1970 00:00:00 GMT");
    EXPECT_EQ(utf8(date(984614400000)->toGMTString()), "15 Mrz 2001 00:00:00 GMT");
    EXPECT_EQ(utf8(date(0)->toLocaleString()), "12/31/69 4:00 PM");
}

TEST(DateTest, TheFirstGmtTextOfAProcess) {
    EXPECT_EQ(utf8(date(0)->toGMTString()), "1 Jan 1970 00:00:00 GMT");
}

TEST(DateTest, WrittenAndReadAsOneLong) {
    const velmo::test::RecordingDataOutputPtr out(new velmo::test::RecordingDataOutput());
    date(-2)->writeObject(io::DataOutputPtr(out));
    const DatePtr own = date(kMarch15);
    own->setDate(16);
    own->writeObject(io::DataOutputPtr(out));
    EXPECT_EQ(out->longs, (std::vector<std::int64_t>{-2, kMarch15 + 86400000}));

    // 984657600000 = 0x000000E5422A9E00, most significant byte first, then -2.
    const velmo::test::MemoryDataInputPtr in(new velmo::test::MemoryDataInput({0, 0, 0, 0xE5, 0x42, 0x2A, 0x9E, 0x00,
                                                                               0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                                               0xFE}));
    const DatePtr read = date(0);
    read->readObject(io::DataInputPtr(in));
    EXPECT_EQ(read->getTime(), kMarch15);
    EXPECT_EQ(read->getDate(), 15);
    EXPECT_EQ(in->used, 8U);
    // A date with a calendar of its own keeps the calendar's time.
    own->readObject(io::DataInputPtr(in));
    EXPECT_EQ(own->getTime(), kMarch15 + 86400000);
    EXPECT_EQ(in->used, 16U);
    EXPECT_THROW(read->readObject(io::DataInputPtr(in)), io::EOFExceptionPtr);
}
