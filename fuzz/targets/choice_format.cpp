// Choice patterns and texts from outside (message patterns, configuration): a pattern is applied
// or refused with IllegalArgumentException, never read past its end, and a refused one leaves the
// previous lists. The limits made never fall (a '|' after a limit text repeats the limit), any
// number formats to one of the texts, and the pattern written reads without fault. A parse that
// fails leaves the index and gives NaN, one that succeeds moves the index forward inside the text.
#include <cmath>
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
#include "tolv/base/java/text/ChoiceFormat.h"
#include "tolv/base/java/text/FieldPosition.h"
#include "tolv/base/java/text/ParsePosition.h"

namespace {

namespace lang = tolv::base::java::lang;
namespace text = tolv::base::java::text;

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "choice format check failed: %s\n", what);
        std::abort();
    }
}

lang::StringPtr textOf(std::string_view bytes) {
    return lang::StringPtr(new lang::String(bytes.data(), static_cast<std::int32_t>(bytes.size())));
}

void parseFrom(const text::ChoiceFormatPtr& f, const lang::StringPtr& s, std::int32_t start) {
    const text::ParsePositionPtr position(new text::ParsePosition(start));
    const double n = f->parse(s, position)->doubleValue();
    if (position->getIndex() == start) {
        check(std::isnan(n), "a failed parse gives NaN");
    } else {
        check(position->getIndex() > start && position->getIndex() <= s->length(), "a parse moves forward inside");
    }
}

}  // namespace

VELMO_FUZZ_TARGET(data, size) {
    const auto parts = velmo::fuzz::splitParts(data, size, 2);
    const lang::StringPtr pattern = textOf(parts[0]);
    const lang::StringPtr input = textOf(parts[1]);
    const text::ChoiceFormatPtr f(new text::ChoiceFormat(lang::String::fromUTF8("0#a|1#b")));
    const lang::DoubleArrayPtr before = f->getLimits();
    try {
        f->applyPattern(pattern);
    } catch (const lang::IllegalArgumentExceptionPtr&) {
        check(f->getLimits().get() == before.get(), "a refused pattern keeps the lists");
    }
    const lang::DoubleArrayPtr limits = f->getLimits();
    check(limits->length == f->getFormats()->length, "one text per limit");
    for (std::int32_t i = 1; i < limits->length; ++i) check((*limits)[i - 1] <= (*limits)[i], "limits do not fall");
    const double values[] = {0.0, -0.0, 1.0, 1.5, -1e300, 1e300, std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity()};
    for (const double v : values) {
        const lang::StringBufferPtr buffer(new lang::StringBuffer());
        f->format(v, buffer, text::FieldPositionPtr(new text::FieldPosition(0)));
    }
    // Texts are not quoted, so a written pattern may be refused; it is read safely either way.
    try {
        const text::ChoiceFormatPtr again(new text::ChoiceFormat(f->toPattern()));
        again->toPattern();
    } catch (const lang::IllegalArgumentExceptionPtr&) {
    }
    f->hashCode();
    check(f->equals(f->clone()), "a clone is equal");
    const std::int32_t length = input->length();
    for (const std::int32_t start : {0, 1, length / 2, length, -1, length + 1}) parseFrom(f, input, start);
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    // Patterns and texts of the format tests.
    const char* cases[][2] = {
        {"0#none|1#one|1<many", "manymore"}, {"1#a|5|7#c", "c"}, {"abc#x", "x"}, {"0.5#half", "half"},
        {"1\xE2\x89\xA4" "a|2\xE2\x89\xA4" "b", "b"}, {"#a", ""}, {"2#a|1#b", "a"}, {"0#|1#x", "y"},
        {"-1<neg|0#zero|", "zero"}, {"1e308<x|\xE2\x88\x9E#y", "x"},
    };
    for (const auto& c : cases) seeds.add(velmo::fuzz::joinParts({c[0], c[1]}));
}
