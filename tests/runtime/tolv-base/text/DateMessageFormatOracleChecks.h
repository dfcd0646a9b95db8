#pragma once
// The date and message formats against the tables of tools/DateMessageFormatOracle.java, as
// checks that more than one test runs.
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

namespace velmo::test {

// The zones of the oracle, by index; the daylight ones with the rules of the built-in table.
inline tolv::base::java::util::TimeZonePtr dateOracleZone(int index) {
    constexpr std::int32_t H = 3600000;
    switch (index) {
        case 0:
            return tolv::base::java::util::TimeZone::getTimeZone(str("GMT"));
        case 1:
            return tolv::base::java::util::TimeZonePtr(new tolv::base::java::util::SimpleTimeZone(H, str("XYZ")));
        case 2:
            return tolv::base::java::util::TimeZonePtr(new tolv::base::java::util::SimpleTimeZone(-8 * H, str("PST"), 3, 1, -1, 2 * H, 9, -1, 1, 2 * H, H));
        case 3:
            return tolv::base::java::util::TimeZonePtr(new tolv::base::java::util::SimpleTimeZone(-5 * H, str("EST"), 3, 1, -1, 2 * H, 9, -1, 1, 2 * H, H));
        default:
            return tolv::base::java::util::TimeZonePtr(new tolv::base::java::util::SimpleTimeZone(-7 * H, str("PNT")));
    }
}

inline tolv::base::java::text::SimpleDateFormatPtr oracleDateFormat(const char* pattern, int zoneIndex) {
    const tolv::base::java::text::SimpleDateFormatPtr f(new tolv::base::java::text::SimpleDateFormat(str(pattern)));
    f->getCalendar()->setFirstDayOfWeek(tolv::base::java::util::Calendar::MONDAY);
    f->getCalendar()->setMinimalDaysInFirstWeek(4);
    f->setTimeZone(dateOracleZone(zoneIndex));
    return f;
}

inline tolv::base::java::lang::ObjectArrayPtr oracleArguments(const char* const (&arguments)[2]) {
    tolv::base::java::lang::ObjectArrayPtr result(new tolv::base::java::lang::ObjectArray(arguments[1] == nullptr ? 1 : 2));
    for (std::int32_t i = 0; i < result->length; ++i) {
        const char* a = arguments[i];
        if (std::strncmp(a, "s:", 2) == 0) {
            (*result)[i] = str(a + 2);
        } else {
            (*result)[i] = tolv::base::java::lang::Double::valueOf(str(a + 2));
        }
    }
    return result;
}


inline void expectDateFormattingRows() {
    for (const auto& row : kDateFormatRows) {
        const auto f = oracleDateFormat(kDateOraclePatterns[row.pattern], row.zone);
        EXPECT_EQ(formattedDate(f, row.millis), row.text)
            << "zone " << row.zone << " pattern " << kDateOraclePatterns[row.pattern] << " at " << row.millis;
    }
}

inline void expectDateParsingRows() {
    for (const auto& row : kDateParseRows) {
        const auto f = oracleDateFormat(row.pattern, row.zone);
        f->setTwoDigitYearStart(dateAt(row.windowStart));
        const ParsedDate expected{row.isNull, row.millis, row.index};
        EXPECT_EQ(parsedDate(f, row.text), expected) << row.pattern << " on " << row.text;
    }
}

inline void expectMessageRows() {
    for (const auto& row : kMessageFormatRows) {
        const tolv::base::java::text::MessageFormatPtr m(new tolv::base::java::text::MessageFormat(str(row.pattern)));
        EXPECT_EQ(utf8(m->format(oracleArguments(row.arguments))), row.text) << row.pattern;
    }
    for (const auto& row : kMessageParseRows) {
        const tolv::base::java::text::MessageFormatPtr m(new tolv::base::java::text::MessageFormat(str(row.pattern)));
        const tolv::base::java::text::ParsePositionPtr pos(new tolv::base::java::text::ParsePosition(0));
        const tolv::base::java::lang::ObjectArrayPtr result = m->parse(str(row.text), pos);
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

}  // namespace velmo::test
