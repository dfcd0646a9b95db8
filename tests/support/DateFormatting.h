#pragma once
// Helpers of the date format tests: pattern formats in a fixed zone with a fixed two-digit window,
// formatted texts as UTF-8 and parse results in one comparable form.
#include <cstdint>
#include <ostream>
#include <string>

#include "support/RuntimeText.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "tolv/base/java/text/FieldPosition.h"
#include "tolv/base/java/text/ParsePosition.h"
#include "tolv/base/java/text/SimpleDateFormat.h"
#include "tolv/base/java/util/Date.h"
#include "tolv/base/java/util/TimeZone.h"

namespace velmo::test {

// 1937-01-01 00:00 UTC: the window start of the parsing tables.
inline constexpr std::int64_t kWindow1937 = -1041379200000;

inline tolv::base::java::util::DatePtr dateAt(std::int64_t millis) {
    return tolv::base::java::util::DatePtr(new tolv::base::java::util::Date(millis));
}

inline tolv::base::java::util::TimeZonePtr zone(const char* id) {
    return tolv::base::java::util::TimeZone::getTimeZone(str(id));
}

// A format of the pattern with the built-in symbols, in the zone, its window starting in 1937.
inline tolv::base::java::text::SimpleDateFormatPtr dateFormat(const char* pattern, const char* zoneId = "GMT") {
    namespace text = tolv::base::java::text;
    const text::SimpleDateFormatPtr f(new text::SimpleDateFormat(str(pattern)));
    f->setTimeZone(zone(zoneId));
    f->setTwoDigitYearStart(dateAt(kWindow1937));
    return f;
}

inline std::string formattedDate(const tolv::base::java::text::DateFormatPtr& f, std::int64_t millis) {
    return utf8(f->format(dateAt(millis)));
}

// What a parse gave: the time (when not null) and where the index ended.
struct ParsedDate {
    bool isNull;
    std::int64_t millis;
    std::int32_t index;
    bool operator==(const ParsedDate&) const = default;
};

inline ParsedDate parsedDate(const tolv::base::java::text::DateFormatPtr& f, const char* source, std::int32_t start = 0) {
    namespace text = tolv::base::java::text;
    const text::ParsePositionPtr position(new text::ParsePosition(start));
    const tolv::base::java::util::DatePtr date = f->parse(str(source), position);
    return {date.isNull(), date.isNull() ? 0 : date->getTime(), position->getIndex()};
}

inline ParsedDate noDate(std::int32_t index) { return {true, 0, index}; }
inline ParsedDate dateOf(std::int64_t millis, std::int32_t index) { return {false, millis, index}; }

inline std::ostream& operator<<(std::ostream& out, const ParsedDate& p) {
    if (p.isNull) return out << "{null, index " << p.index << "}";
    return out << "{" << p.millis << ", index " << p.index << "}";
}

}  // namespace velmo::test
