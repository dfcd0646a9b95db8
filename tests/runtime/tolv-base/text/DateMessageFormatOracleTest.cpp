// The date and message formats against the tables of tools/DateMessageFormatOracle.java.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "DateMessageFormatOracleTables.h"
#include "support/DateFormatting.h"
#include "support/RuntimeText.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/text/MessageFormat.h"
#include "tolv/base/java/text/SimpleDateFormat.h"
#include "tolv/base/java/util/SimpleTimeZone.h"

using namespace tolv::base::java;
using velmo::test::str;
using velmo::test::utf8;

namespace velmo::test {

// The zones of the oracle, by index; the daylight ones with the rules of the built-in table.
inline util::TimeZonePtr dateOracleZone(int index) {
    constexpr std::int32_t H = 3600000;
    switch (index) {
        case 0:
            return util::TimeZone::getTimeZone(str("GMT"));
        case 1:
            return util::TimeZonePtr(new util::SimpleTimeZone(H, str("XYZ")));
        case 2:
            return util::TimeZonePtr(new util::SimpleTimeZone(-8 * H, str("PST"), 3, 1, -1, 2 * H, 9, -1, 1, 2 * H, H));
        case 3:
            return util::TimeZonePtr(new util::SimpleTimeZone(-5 * H, str("EST"), 3, 1, -1, 2 * H, 9, -1, 1, 2 * H, H));
        default:
            return util::TimeZonePtr(new util::SimpleTimeZone(-7 * H, str("PNT")));
    }
}

inline text::SimpleDateFormatPtr oracleDateFormat(const char* pattern, int zoneIndex) {
    const text::SimpleDateFormatPtr f(new text::SimpleDateFormat(str(pattern)));
    f->getCalendar()->setFirstDayOfWeek(util::Calendar::MONDAY);
    f->getCalendar()->setMinimalDaysInFirstWeek(4);
    f->setTimeZone(dateOracleZone(zoneIndex));
    return f;
}

inline lang::ObjectArrayPtr oracleArguments(const char* const (&arguments)[2]) {
    lang::ObjectArrayPtr result(new lang::ObjectArray(arguments[1] == nullptr ? 1 : 2));
    for (std::int32_t i = 0; i < result->length; ++i) {
        const char* a = arguments[i];
        if (std::strncmp(a, "s:", 2) == 0) {
            (*result)[i] = str(a + 2);
        } else {
            (*result)[i] = lang::Double::valueOf(str(a + 2));
        }
    }
    return result;
}

}  // namespace velmo::test

TEST(DateMessageFormatOracleTest, DateFormattingAgreesWithTheTable) {
    for (const auto& row : velmo::test::kDateFormatRows) {
        const auto f = velmo::test::oracleDateFormat(velmo::test::kDateOraclePatterns[row.pattern], row.zone);
        EXPECT_EQ(velmo::test::formattedDate(f, row.millis), row.text)
            << "zone " << row.zone << " pattern " << velmo::test::kDateOraclePatterns[row.pattern] << " at " << row.millis;
    }
}

TEST(DateMessageFormatOracleTest, DateParsingAgreesWithTheTable) {
    for (const auto& row : velmo::test::kDateParseRows) {
        const auto f = velmo::test::oracleDateFormat(row.pattern, row.zone);
        f->setTwoDigitYearStart(velmo::test::dateAt(row.windowStart));
        const velmo::test::ParsedDate expected{row.isNull, row.millis, row.index};
        EXPECT_EQ(velmo::test::parsedDate(f, row.text), expected) << row.pattern << " on " << row.text;
    }
}

TEST(DateMessageFormatOracleTest, MessagesAgreeWithTheTable) {
    for (const auto& row : velmo::test::kMessageFormatRows) {
        const text::MessageFormatPtr m(new text::MessageFormat(str(row.pattern)));
        EXPECT_EQ(utf8(m->format(velmo::test::oracleArguments(row.arguments))), row.text) << row.pattern;
    }
    for (const auto& row : velmo::test::kMessageParseRows) {
        const text::MessageFormatPtr m(new text::MessageFormat(str(row.pattern)));
        const text::ParsePositionPtr pos(new text::ParsePosition(0));
        const lang::ObjectArrayPtr result = m->parse(str(row.text), pos);
        EXPECT_EQ(result.isNull(), row.isNull) << row.pattern << " on " << row.text;
        EXPECT_EQ(pos->getIndex(), row.index) << row.pattern << " on " << row.text;
        if (result.isNull()) continue;
        // Java's array ends after the highest index; the runtime's has ten entries.
        std::string entries;
        for (std::int32_t i = 0; i < result->length && !(*result)[i].isNull(); ++i) {
            entries += utf8((*result)[i]->toString()) + "|";
        }
        EXPECT_EQ(entries, row.entries) << row.pattern << " on " << row.text;
    }
}
