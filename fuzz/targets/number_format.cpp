// Number patterns and number texts from outside (locale data, configuration, user input): a
// pattern, fixed or localized, is either applied or refused with IllegalArgumentException, never
// read past its end; the format it makes writes numbers and reads the text back without reading
// outside it. A parse that fails leaves the index where it started, one that succeeds moves it
// forward and stays inside the text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "fuzz/InputParts.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/Number.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "tolv/base/java/text/DecimalFormat.h"
#include "tolv/base/java/text/DecimalFormatSymbols.h"
#include "tolv/base/java/text/FieldPosition.h"
#include "tolv/base/java/text/ParsePosition.h"

namespace {

namespace lang = tolv::base::java::lang;
namespace text = tolv::base::java::text;

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "number format check failed: %s\n", what);
        std::abort();
    }
}

lang::StringPtr textOf(std::string_view bytes) {
    return lang::StringPtr(new lang::String(bytes.data(), static_cast<std::int32_t>(bytes.size())));
}

void parseFrom(const text::DecimalFormatPtr& f, const lang::StringPtr& s, std::int32_t start) {
    const text::ParsePositionPtr position(new text::ParsePosition(start));
    const lang::NumberPtr n = f->parse(s, position);
    if (n.isNull()) {
        check(position->getIndex() == start, "a failed parse leaves the index");
    } else {
        check(position->getIndex() > start && position->getIndex() <= s->length(), "a parse moves forward inside");
    }
}

}  // namespace

VELMO_FUZZ_TARGET(data, size) {
    if (size == 0) return 0;
    const bool localized = (data[0] & 1) != 0;
    const auto parts = velmo::fuzz::splitParts(data + 1, size - 1, 2);
    const lang::StringPtr pattern = textOf(parts[0]);
    const lang::StringPtr input = textOf(parts[1]);
    const text::DecimalFormatPtr f(new text::DecimalFormat(lang::String::fromUTF8("0")));
    try {
        f->applyPattern(pattern, localized);
    } catch (const lang::IllegalArgumentExceptionPtr& e) {
        check(!e->getMessage().isNull(), "a refused pattern says why");
    }
    const double values[] = {0.0, -0.0, 1234.5, -0.001, 1e300, -1e-300, std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity()};
    for (const double v : values) {
        const lang::StringBufferPtr buffer(new lang::StringBuffer());
        const text::FieldPositionPtr position(new text::FieldPosition(text::NumberFormat::INTEGER_FIELD));
        f->format(v, buffer, position);
        check(position->getBeginIndex() >= 0 && position->getBeginIndex() <= position->getEndIndex() &&
                  position->getEndIndex() <= buffer->length(),
              "the integer field lies inside the text");
    }
    for (const std::int64_t v : {std::int64_t{0}, std::numeric_limits<std::int64_t>::min(), std::int64_t{-42}}) {
        f->format(v);
    }
    f->toPattern();
    f->toLocalizedPattern();
    const std::int32_t length = input->length();
    for (const std::int32_t start : {0, 1, length / 2, length, -1, length + 1}) parseFrom(f, input, start);
    f->setParseIntegerOnly(true);
    parseFrom(f, input, 0);
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    // Patterns and texts of the format tests.
    const char* cases[][2] = {
        {"#,##0.###;-#,##0.###", "1.234,5"}, {"#,##0.00 \xE2\x82\xAC;-#,##0.00 \xE2\x82\xAC", "-5,00 \xE2\x82\xAC"},
        {"#,##0%", "100%"}, {"0.00;(0)", "(1,50"}, {"0.00;(0.00)", "(1,50)"}, {"'#'0", "#12"},
        {"o''clock 0", "o'clock 3"}, {"\xC2\xA4\xC2\xA4 #,##0.00", "EURO 1,5"}, {"#,##0\xE2\x80\xB0", "250\xE2\x80\xB0"},
        {"#0#0", "1E3"}, {"0;0;0", "1E99999999999"}, {"%0%", "1E-99999999999"}, {"#,0,", "12."},
        {"0'x", "-9223372036854775808"}, {"", "\xE2\x88\x9E"}, {".##", "-\xE2\x88\x9E"}, {"#,##", "\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        for (const char flag : {'\0', '\1'}) seeds.add(std::string(1, flag) + velmo::fuzz::joinParts({c[0], c[1]}));
    }
}
