// Date patterns and date texts from outside (configuration, user input): a pattern is stored
// unchecked, and formatting either writes it or refuses a letter without meaning with
// IllegalArgumentException, keeping what it wrote. Parsing never throws and never reads past the
// text: a failure gives null with the index back at its start, a success leaves the index inside
// the text. Translating the letters refuses with IllegalArgumentException only.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "fuzz/InputParts.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "tolv/base/java/text/FieldPosition.h"
#include "tolv/base/java/text/ParsePosition.h"
#include "tolv/base/java/text/SimpleDateFormat.h"
#include "tolv/base/java/util/Date.h"
#include "tolv/base/java/util/TimeZone.h"

namespace {

namespace lang = tolv::base::java::lang;
namespace text = tolv::base::java::text;
namespace util = tolv::base::java::util;

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "date format check failed: %s\n", what);
        std::abort();
    }
}

lang::StringPtr textOf(std::string_view bytes) {
    return lang::StringPtr(new lang::String(bytes.data(), static_cast<std::int32_t>(bytes.size())));
}

void parseFrom(const text::SimpleDateFormatPtr& f, const lang::StringPtr& s, std::int32_t start) {
    const text::ParsePositionPtr position(new text::ParsePosition(start));
    const util::DatePtr date = f->parse(s, position);
    if (date.isNull()) {
        check(position->getIndex() == start, "a failed parse leaves the index");
    } else {
        check(position->getIndex() >= start && position->getIndex() <= s->length(), "a parse ends inside the text");
    }
}

}  // namespace

VELMO_FUZZ_TARGET(data, size) {
    const auto parts = velmo::fuzz::splitParts(data, size, 3);
    const lang::StringPtr pattern = textOf(parts[0]);
    const lang::StringPtr input = textOf(parts[1]);
    const text::SimpleDateFormatPtr f(new text::SimpleDateFormat(pattern));
    // The zone by the third part: the GMT zone, or a named one with daylight saving.
    f->setTimeZone(util::TimeZone::getTimeZone(lang::String::fromUTF8(parts[2].empty() ? "GMT" : "PST")));
    f->setLenient(parts[2].size() % 2 == 0);
    for (const std::int64_t millis : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{962452800000},
                                      std::int64_t{-12219292800000}, std::int64_t{253402300799999}}) {
        const lang::StringBufferPtr buffer(new lang::StringBuffer());
        try {
            f->format(util::DatePtr(new util::Date(millis)), buffer, text::FieldPositionPtr(new text::FieldPosition(17)));
        } catch (const lang::IllegalArgumentExceptionPtr&) {
        }
    }
    try {
        f->applyLocalizedPattern(f->toLocalizedPattern());
        check(f->toPattern()->equals(lang::ObjectPtr(pattern)), "the built-in letters translate to themselves");
    } catch (const lang::IllegalArgumentExceptionPtr&) {
    }
    const std::int32_t length = input->length();
    for (const std::int32_t start : {0, 1, length / 2, length, -1, length + 1}) parseFrom(f, input, start);
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    // Patterns and texts of the format tests.
    const char* cases[][3] = {
        {"yyyy.MM.dd G 'at' HH:mm:ss z", "1970.01.01 n. Chr. at 00:00:00 GMT+00:00", ""},
        {"EEEE, d. MMMM yyyy", "Donnerstag, 1. Januar 1970", "x"},
        {"yyyyMMdd", "20030815", ""},
        {"d.M", "1. 2", "xx"},
        {"z yyyy", "GMT+01:30 2003", "x"},
        {"z", "-0800", ""},
        {"z", "GMT+99999999", ""},
        {"'o''clock' h a", "o'clock 12 AM", ""},
        {"d'x'", "1", ""},
        {"yy", "37", ""},
        {"EEE MMM dd HH:mm:ss zzz yyyy", "Do Jan 01 00:00:00 GMT+00:00 1970", "x"},
        {"D F w W k K S SS SSS", "1 1 1 1 24 0 1 12 123", ""},
        {"'abc", "abc", ""},
        {"x", "x", ""},
    };
    for (const auto& c : cases) seeds.add(velmo::fuzz::joinParts({c[0], c[1], c[2]}));
}
