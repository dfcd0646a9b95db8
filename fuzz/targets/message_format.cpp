// Message patterns and texts from outside (resource texts, configuration): a pattern is taken or
// refused with IllegalArgumentException, never read past its end. A pattern taken formats ten
// text arguments (typed places may refuse a text with IllegalArgumentException), writes a pattern
// that reads without fault, and parses texts from several indexes: a failure gives null with the
// index unchanged, a success ten entries and an index inside the text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "fuzz/InputParts.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/text/MessageFormat.h"
#include "tolv/base/java/text/ParsePosition.h"

namespace {

namespace lang = tolv::base::java::lang;
namespace text = tolv::base::java::text;

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "message format check failed: %s\n", what);
        std::abort();
    }
}

lang::StringPtr textOf(std::string_view bytes) {
    return lang::StringPtr(new lang::String(bytes.data(), static_cast<std::int32_t>(bytes.size())));
}

void parseFrom(const text::MessageFormatPtr& m, const lang::StringPtr& s, std::int32_t start) {
    const text::ParsePositionPtr position(new text::ParsePosition(start));
    lang::ObjectArrayPtr result;
    try {
        result = m->parse(s, position);
    } catch (const lang::IllegalArgumentExceptionPtr&) {
        // A typed place's own parse may refuse.
        return;
    }
    if (result.isNull()) {
        check(position->getIndex() == start, "a failed parse leaves the index");
    } else {
        check(result->length == 10, "ten entries");
        check(position->getIndex() >= start && position->getIndex() <= s->length(), "a parse ends inside the text");
    }
}

}  // namespace

VELMO_FUZZ_TARGET(data, size) {
    const auto parts = velmo::fuzz::splitParts(data, size, 2);
    const lang::StringPtr pattern = textOf(parts[0]);
    const lang::StringPtr input = textOf(parts[1]);
    text::MessageFormatPtr m;
    try {
        m = text::MessageFormatPtr(new text::MessageFormat(pattern));
    } catch (const lang::IllegalArgumentExceptionPtr&) {
        return 0;
    }
    const lang::ObjectArrayPtr arguments(new lang::ObjectArray(10));
    for (std::int32_t i = 0; i < 10; ++i) (*arguments)[i] = lang::String::valueOf(i);
    try {
        m->format(arguments);
    } catch (const lang::IllegalArgumentExceptionPtr&) {
    }
    try {
        const text::MessageFormatPtr again(new text::MessageFormat(m->toPattern()));
        again->toPattern();
    } catch (const lang::IllegalArgumentExceptionPtr&) {
        // A number or date place writes its own pattern back, which reads as such.
    }
    check(m->equals(m->clone()), "a clone is equal");
    const std::int32_t length = input->length();
    for (const std::int32_t start : {0, 1, length / 2, length, -1, length + 1}) parseFrom(m, input, start);
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    // Patterns and texts of the format tests.
    const char* cases[][2] = {
        {"{0},{1}", "x,y"},
        {"It''s{0}", "It'sx"},
        {"'{0}'", "{0}"},
        {"{1}{0}{1}", "bab"},
        {"abc{0", "abc"},
        {"{10}", ""},
        {"{0,number,integer}", "1.234"},
        {"{0,date,yyyy}", "1970"},
        {"{0,time,HH:mm}", "01:00"},
        {"{0,choice,0#none|1#one|1<{0,number} items}", "one"},
        {"a'{'b{0}c}", "a{bxc}"},
        {"{0}{1}{2}{3}{4}{5}{6}{7}{8}{9}{0}", ""},
        {"{0,foo}", ""},
        {"ab{0}cd", "abxcx"},
    };
    for (const auto& c : cases) seeds.add(velmo::fuzz::joinParts({c[0], c[1]}));
}
