#include "tolv/base/java/text/MessageFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/DateFormatting.h"
#include "support/Failures.h"
#include "support/PresetProperties.h"
#include "support/RuntimeText.h"
#include "support/TestBundles.h"
#include "tolv/base/java/lang/ArrayIndexOutOfBoundsException.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/Integer.h"
#include "tolv/base/java/lang/Long.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "tolv/base/java/text/ChoiceFormat.h"
#include "tolv/base/java/text/DecimalFormat.h"
#include "tolv/base/java/text/ParseException.h"
#include "tolv/base/java/text/SimpleDateFormat.h"

using namespace tolv::base::java;
using velmo::test::failureOf;
using velmo::test::objects;
using velmo::test::str;
using velmo::test::utf8;

namespace {

text::MessageFormatPtr message(const char* pattern) { return text::MessageFormatPtr(new text::MessageFormat(str(pattern))); }

// An object whose text is null.
TOLV_DECLARE_PTR(NullText, lang::ObjectPtr);
class NullText : public lang::Extends<NullText, lang::Object> {
    TOLV_CLASS(NullText, "velmo.test.NullText", None)
public:
    NullText() = default;
    NullText(const NullText&) = default;
    lang::StringPtr toString() override { return lang::StringPtr(); }
};

lang::ObjectPtr dbl(double d) { return lang::ObjectPtr(new lang::Double(d)); }

std::string formatted(const char* pattern, const lang::ObjectArrayPtr& arguments) {
    return utf8(message(pattern)->format(arguments));
}

// What format appended before it failed, and the failure.
std::string partial(const text::MessageFormatPtr& m, const lang::ObjectArrayPtr& arguments, std::string& failure) {
    const lang::StringBufferPtr buffer(new lang::StringBuffer());
    failure = failureOf<lang::IllegalArgumentExceptionPtr>(
        [&] { m->format(arguments, buffer, text::FieldPositionPtr(new text::FieldPosition(0))); });
    return utf8(buffer->toString());
}

std::vector<std::string> entries(const lang::ObjectArrayPtr& array) {
    std::vector<std::string> result;
    if (array.isNull()) return {"<null array>"};
    for (std::int32_t i = 0; i < array->length; ++i) {
        result.push_back((*array)[i].isNull() ? "<null>" : utf8((*array)[i]->toString()));
    }
    return result;
}

}  // namespace

TEST(MessageFormatTest, FormatsPlainAndTypedPlaces) {
    const velmo::test::PresetProperties preset{{"user.timezone", "GMT"}};
    const struct {
        const char* pattern;
        lang::ObjectArrayPtr arguments;
        const char* text;
    } cases[] = {
        {"{0},{1}", objects({str("x"), str("y")}), "x,y"},
        {"It''s{0}", objects({str("!")}), "It's!"},
        {"'{0}'", objects({}), "{0}"},
        {"'It''s'{0}", objects({str("!")}), "It's!"},
        {"{1}{0}{1}", objects({str("a"), str("b")}), "bab"},
        {"abc{0", objects({}), "abc"},
        {"a}b", objects({}), "a}b"},
        {"{0}", objects({lang::ObjectPtr()}), "null"},
        {"{0}", objects({lang::ObjectPtr(new NullText())}), "null"},
        // Untyped numbers and dates take the locale's defaults: the built-in German symbols and
        // "M/d/yy h:mm a" in the default zone (GMT here).
        {"{0}", objects({dbl(1234.5)}), "1.234,5"},
        {"{0}", objects({velmo::test::dateAt(0)}), "1/1/70 12:00 AM"},
        {"{0,number,integer}", objects({dbl(1234.5)}), "1.234"},
        {"{0,number,integer}", objects({dbl(0.6)}), "0"},
        {"{0,NUMBER,Integer}", objects({dbl(7.0)}), "7"},
        {"{0,number, integer }", objects({dbl(7.0)}), "7"},
        {"{0,number,percent}", objects({dbl(0.125)}), "12%"},
        {"{0,number,#.00}", objects({dbl(2.5)}), "2,50"},
        {"{0,number}", objects({lang::ObjectPtr(new lang::Long(std::int64_t{1234567}))}), "1.234.567"},
        {"{0,date,yyyy}", objects({velmo::test::dateAt(0)}), "1970"},
        {"{0,time,HH:mm}", objects({velmo::test::dateAt(3600000)}), "01:00"},
        {"{0,choice,0#none|1#one|1<{0,number} items}", objects({dbl(5.0)}), "5 items"},
        {"{0,choice,0#none|1#one|1<{0,number} items}", objects({dbl(1.0)}), "one"},
        // The quotes reach the choice text, which is then a message pattern of its own.
        {"{0,choice,0#'{'x}", objects({dbl(0.0)}), "{x"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatted(c.pattern, c.arguments), c.text) << c.pattern;
    EXPECT_EQ(utf8(text::MessageFormat::format(str("{0} and {1}"), objects({str("a"), str("b")}))), "a and b");
}

TEST(MessageFormatTest, AMissingArgumentFailsAfterTheTextBeforeIt) {
    std::string failure;
    EXPECT_EQ(partial(message("{0},{1}"), objects({str("x")}), failure), "x,");
    EXPECT_EQ(failure, "Argument # > Arg length");
    // A null argument array is an empty one.
    EXPECT_EQ(partial(message("ab{0}"), lang::ObjectArrayPtr(), failure), "ab");
    EXPECT_EQ(failure, "Argument # > Arg length");
    EXPECT_EQ(partial(message("no places"), lang::ObjectArrayPtr(), failure), "no places");
    EXPECT_EQ(failure, "<no exception>");
}

TEST(MessageFormatTest, PatternErrors) {
    const struct {
        const char* pattern;
        const char* failure;
    } cases[] = {
        {"{10}", "argument number too large at "},
        {"{x}", "argument number too large at "},
        {"{-1}", "argument number too large at "},
        {"{0}{1}{2}{3}{4}{5}{6}{7}{8}{9}{0}", "argument number too large at "},
        {"{0,foo}", "unknown format type at "},
        {"{0,number,#.#.#}", "Pattern incorrect or locale does not support formats, error at "},
        {"{0,choice,1#a|0#b}", "Choice Pattern incorrect, error at "},
        {"{0,choice,#a}", "Choice Pattern incorrect, error at "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(failureOf<lang::IllegalArgumentExceptionPtr>([&] { message(c.pattern); }), c.failure) << c.pattern;
    }
    // After a failing pattern the text stays and the places read before the error are kept.
    // (the failing place keeps its index and offset too).
    const auto m = message("abcdef{0}");
    EXPECT_THROW(m->applyPattern(str("{1}{2,foo}")), lang::IllegalArgumentExceptionPtr);
    EXPECT_EQ(utf8(m->toPattern()), "{1}{2}abcdef");
    EXPECT_EQ(utf8(m->format(objects({str("a"), str("b"), str("c")}))), "bcabcdef");
    const auto ten = message("{0}{1}{2}{3}{4}{5}{6}{7}{8}{9}");
    EXPECT_EQ(utf8(ten->format(objects({str("0"), str("1"), str("2"), str("3"), str("4"), str("5"), str("6"), str("7"),
                                        str("8"), str("9")}))),
              "0123456789");
}

TEST(MessageFormatTest, WritesItsPatternBack) {
    const struct {
        const char* pattern;
        const char* written;
    } cases[] = {
        {"a'{'b{0}c}", "a'{'b{0}c}"},
        {"It''s {0}", "It''s {0}"},
        {"{0,number,integer}", "{0,number,integer}"},
        {"{0,number}", "{0,number}"},
        {"{0,number,percent}", "{0,number,percent}"},
        {"{0,number,currency}", "{0,number,currency}"},
        {"{0,number,0.00}", "{0,number,#0.00}"},
        {"{0,date,medium}", "{0,date}"},
        // Without locale data every style has the same pattern, so the first comparison wins.
        {"{0,date,short}", "{0,date}"},
        {"{0,time}", "{0,date}"},
        {"{0,time,HH:mm}", "{0,date,HH:mm}"},
        {"{0,choice,0#none|1#one|1<many}", "{0,choice,0#none|1#one|1<many}"},
        {"{1}{0}{1}", "{1}{0}{1}"},
    };
    for (const auto& c : cases) EXPECT_EQ(utf8(message(c.pattern)->toPattern()), c.written) << c.pattern;
}

TEST(MessageFormatTest, ParsesArgumentsBack) {
    const auto m = message("{0},{1}");
    const text::ParsePositionPtr pos(new text::ParsePosition(0));
    EXPECT_EQ(entries(m->parse(str("x,y"), pos)),
              (std::vector<std::string>{"x", "y", "<null>", "<null>", "<null>", "<null>", "<null>", "<null>", "<null>",
                                        "<null>"}));
    EXPECT_EQ(pos->getIndex(), 3);
    // A place shown twice keeps its later parse; a typed place parses through its format.
    EXPECT_EQ(entries(message("{0}-{0}")->parse(str("a-b")))[0], "b");
    const lang::ObjectArrayPtr numbers = message("n={0,number}!")->parse(str("n=1.234!"));
    EXPECT_EQ(lang::NumberPtr((*numbers)[0])->longValue(), 1234);
    const struct {
        const char* pattern;
        const char* text;
        std::int32_t start;
        std::int32_t index;
        bool isNull;
    } cases[] = {
        {"ab{0}cd", "abxcx", 0, 0, true},
        {"ab{0}cd", "AbXcd", 0, 0, true},
        {"ab{0}cd", "..abXcd", 2, 7, false},
        {"{0,number}x", "yx", 0, 0, true},
        {"{0}", "", 0, 0, false},
        {"{0}", "abc", -1, -1, true},
        {"{0}", "abc", 4, 4, true},
        {"{0}", "abc", 3, 3, false},
    };
    for (const auto& c : cases) {
        const text::ParsePositionPtr at(new text::ParsePosition(c.start));
        const lang::ObjectArrayPtr result = message(c.pattern)->parse(str(c.text), at);
        EXPECT_EQ(result.isNull(), c.isNull) << c.pattern << " on " << c.text;
        EXPECT_EQ(at->getIndex(), c.index) << c.pattern << " on " << c.text;
    }
    try {
        message("")->parse(str(""));
        FAIL() << "no exception";
    } catch (const text::ParseExceptionPtr& e) {
        EXPECT_EQ(utf8(e->getMessage()), "MessageFormat parse error!");
        EXPECT_EQ(e->getErrorOffset(), 0);
    }
    EXPECT_EQ(entries(lang::ObjectArrayPtr(message("<{0}>")->parseObject(str("<z>"))))[0], "z");
}

TEST(MessageFormatTest, FormatsOfThePlaces) {
    const auto m = message("{0}{1,number}");
    EXPECT_EQ(failureOf<lang::ArrayIndexOutOfBoundsExceptionPtr>(
                  [&] { m->setFormat(10, text::FormatPtr(new text::ChoiceFormat(str("0#a")))); }),
              "Array index out of range: 10");
    EXPECT_THROW(m->setFormat(-1, text::FormatPtr()), lang::ArrayIndexOutOfBoundsExceptionPtr);
    m->setFormat(0, text::FormatPtr(new text::ChoiceFormat(str("0#zero|1#one"))));
    EXPECT_EQ(utf8(m->format(objects({dbl(1.0), dbl(2.0)}))), "one2");
    EXPECT_EQ(m->getFormats()->length, 10);
    // Short and long arrays give ten entries; null changes nothing.
    const text::FormatArrayPtr longer(new text::FormatArray(12));
    m->setFormats(longer);
    EXPECT_EQ(m->getFormats()->length, 10);
    EXPECT_EQ(utf8(m->format(objects({str("a"), str("b")}))), "ab");
    const text::FormatArrayPtr shorter(new text::FormatArray(1));
    (*shorter)[0] = text::FormatPtr(new text::ChoiceFormat(str("0#zero")));
    m->setFormats(shorter);
    EXPECT_EQ(m->getFormats()->length, 10);
    m->setFormats(text::FormatArrayPtr());
    EXPECT_EQ(utf8(m->format(objects({dbl(0.0), str("b")}))), "zerob");
    // getFormats hands out a copy.
    (*m->getFormats())[0] = text::FormatPtr();
    EXPECT_EQ(utf8(m->format(objects({dbl(0.0), str("b")}))), "zerob");
}

TEST(MessageFormatTest, CloneEqualsAndHash) {
    const auto a = message("{0,number} and {1}");
    const auto b = message("{0,number} and {1}");
    EXPECT_TRUE(a->equals(b));
    EXPECT_EQ(a->hashCode(), b->hashCode());
    EXPECT_EQ(a->hashCode(), str(" and ")->hashCode());
    const text::MessageFormatPtr copy(a->clone());
    EXPECT_TRUE(copy->equals(a));
    copy->setFormat(0, text::FormatPtr(new text::ChoiceFormat(str("0#x"))));
    EXPECT_FALSE(copy->equals(a));
    EXPECT_EQ(utf8(a->format(objects({dbl(3.0), str("y")}))), "3 and y");
    EXPECT_EQ(utf8(copy->format(objects({dbl(3.0), str("y")}))), "x and y");
    // Stale entries beyond the last place take part in equality.
    const auto shortOne = message("{0}{1,number}");
    shortOne->applyPattern(str("{0}"));
    EXPECT_FALSE(shortOne->equals(message("{0}")));
    // The constructor clones the locale, setLocale keeps the reference.
    const util::LocalePtr de = velmo::test::locale("de", "DE");
    const text::MessageFormatPtr withLocale(new text::MessageFormat(str("{0}"), de));
    EXPECT_NE(withLocale->getLocale().get(), de.get());
    EXPECT_TRUE(withLocale->getLocale()->equals(de));
    withLocale->setLocale(de);
    EXPECT_EQ(withLocale->getLocale().get(), de.get());
}
