#include "tolv/base/java/text/Format.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "support/RuntimeText.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Integer.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "tolv/base/java/text/FieldPosition.h"
#include "tolv/base/java/text/ParseException.h"
#include "tolv/base/java/text/ParsePosition.h"
#include "tolv/base/java/text/Utility.h"

using namespace tolv::base::java;
using velmo::test::str;
using velmo::test::utf8;

namespace {

class StuckFormat;
using StuckFormatPtr = lang::TypedPtr<StuckFormat, text::FormatPtr>;
class OneCharacterFormat;
using OneCharacterFormatPtr = lang::TypedPtr<OneCharacterFormat, text::FormatPtr>;

// A positioned parse that returns a value but consumes nothing.
class StuckFormat : public lang::Extends<StuckFormat, text::Format> {
    TOLV_CLASS(StuckFormat, "velmo.test.StuckFormat", None)
public:
    StuckFormat() = default;
    StuckFormat(const StuckFormat&) = default;
    using text::Format::parseObject;
    lang::ObjectPtr parseObject(const lang::StringPtr&, const text::ParsePositionPtr&) override {
        return lang::ObjectPtr(new lang::Integer(1));
    }
};

// Formats every object as "x", and parses one character.
class OneCharacterFormat : public lang::Extends<OneCharacterFormat, text::Format> {
    TOLV_CLASS(OneCharacterFormat, "velmo.test.OneCharacterFormat", None)
public:
    OneCharacterFormat() = default;
    OneCharacterFormat(const OneCharacterFormat&) = default;
    using text::Format::format;
    using text::Format::parseObject;
    lang::StringBufferPtr format(const lang::ObjectPtr&, const lang::StringBufferPtr& toAppendTo,
                                 const text::FieldPositionPtr& pos) override {
        pos->setBeginIndex(toAppendTo->length());
        toAppendTo->append(u'x');
        pos->setEndIndex(toAppendTo->length());
        return toAppendTo;
    }
    lang::ObjectPtr parseObject(const lang::StringPtr& source, const text::ParsePositionPtr& status) override {
        status->setIndex(status->getIndex() + 1);
        return source->substring(0, 1);
    }
};

const char* notImplemented(void (*fn)()) {
    try {
        fn();
    } catch (const char* message) {
        return message;
    }
    return "<no exception>";
}

}  // namespace

TEST(FormatTest, TheBaseFormatsAndParsesNothing) {
    EXPECT_STREQ(notImplemented([] { text::FormatPtr(new text::Format())->format(lang::ObjectPtr(new lang::Integer(1))); }),
                 "NOT IMPLEMENTED");
    EXPECT_STREQ(notImplemented([] { text::FormatPtr(new text::Format())->parseObject(str("1")); }), "NOT IMPLEMENTED");
}

TEST(FormatTest, ParseObjectFailsWheneverTheIndexStaysAtZero) {
    const StuckFormatPtr f(new StuckFormat());
    try {
        f->parseObject(str("123"));
        FAIL() << "no exception";
    } catch (const text::ParseExceptionPtr& e) {
        EXPECT_EQ(utf8(e->getMessage()), "Format.parseObject(String) failed");
        EXPECT_EQ(e->getErrorOffset(), 0);
    }
}

TEST(FormatTest, FormatAndParseObjectGoThroughThePositionedForms) {
    const text::FormatPtr f(new OneCharacterFormat());
    EXPECT_EQ(utf8(f->format(lang::ObjectPtr())), "x");
    EXPECT_EQ(utf8(lang::StringPtr(f->parseObject(str("abc")))), "a");
    // The clone is a copy of the dynamic class.
    const lang::ObjectPtr copy = f->clone();
    EXPECT_NE(dynamic_cast<OneCharacterFormat*>(copy.get()), nullptr);
    EXPECT_NE(copy.get(), f.get());
}

TEST(FormatTest, PositionsKeepWhatTheyAreGivenAndCompareByIdentity) {
    const text::FieldPositionPtr a(new text::FieldPosition(1));
    const text::FieldPositionPtr b(new text::FieldPosition(1));
    EXPECT_EQ(a->getField(), 1);
    EXPECT_EQ(a->getBeginIndex(), 0);
    EXPECT_EQ(a->getEndIndex(), 0);
    a->setBeginIndex(-7);
    a->setEndIndex(3);
    EXPECT_EQ(a->getBeginIndex(), -7);
    EXPECT_EQ(a->getEndIndex(), 3);
    EXPECT_FALSE(a->equals(b));
    EXPECT_TRUE(a->equals(a));
    const text::FieldPositionPtr copy(a->clone());
    EXPECT_EQ(copy->getField(), 1);
    EXPECT_EQ(copy->getBeginIndex(), -7);
    EXPECT_EQ(copy->getEndIndex(), 3);

    const text::ParsePositionPtr p(new text::ParsePosition(4));
    p->setIndex(-2);
    EXPECT_EQ(p->getIndex(), -2);
    EXPECT_EQ(text::ParsePositionPtr(p->clone())->getIndex(), -2);
}

namespace {

lang::DoubleArrayPtr doubles(std::initializer_list<double> v) { return lang::DoubleArrayPtr(new lang::DoubleArray(v)); }
lang::IntArrayPtr ints(std::initializer_list<std::int32_t> v) { return lang::IntArrayPtr(new lang::IntArray(v)); }
lang::ObjectArrayPtr objects(std::initializer_list<lang::ObjectPtr> v) {
    return lang::ObjectArrayPtr(new lang::ObjectArray(v));
}

struct EqualsCase {
    const char* name;
    lang::ObjectPtr source;
    lang::ObjectPtr target;
    bool equal;
};

}  // namespace

TEST(UtilityTest, ArrayEqualsByKindLengthAndElements) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const lang::StringArrayPtr strings(new lang::StringArray({str("a"), str("b")}));
    const EqualsCase cases[] = {
        {"null and null", lang::ObjectPtr(), lang::ObjectPtr(), true},
        {"null and an array", lang::ObjectPtr(), ints({1}), false},
        {"an array and null", ints({1}), lang::ObjectPtr(), false},
        {"0.0 and -0.0", doubles({0.0}), doubles({-0.0}), true},
        {"NaN and NaN", doubles({nan}), doubles({nan}), false},
        {"equal distinct Strings", objects({str("a"), str("b")}), objects({str("a"), str("b")}), true},
        {"a String array and an object array", strings, objects({str("a"), str("b")}), true},
        {"different Strings", objects({str("a")}), objects({str("b")}), false},
        {"nested int arrays", objects({ints({1, 2}), str("x")}), objects({ints({1, 2}), str("x")}), true},
        {"nested int arrays that differ", objects({ints({1, 2})}), objects({ints({1, 3})}), false},
        {"an int array and a double array", ints({1}), doubles({1.0}), false},
        {"different lengths", ints({1, 2}), ints({1}), false},
        {"empty arrays", ints({}), ints({}), true},
        {"non-array source, equal target", str("a"), str("a"), true},
        {"non-array source, array target", str("a"), objects({str("a")}), false},
    };
    for (const EqualsCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text::Utility::arrayEquals(c.source, c.target), c.equal);
    }
    EXPECT_TRUE(text::Utility::arrayEquals(strings, objects({str("a"), str("b")})));
    EXPECT_TRUE(text::Utility::arrayEquals(lang::IntArrayPtr(), lang::ObjectPtr()));
    EXPECT_FALSE(text::Utility::arrayEquals(lang::DoubleArrayPtr(), doubles({})));
}

TEST(UtilityTest, RegionMatchesStaysInsideBothArrays) {
    const lang::IntArrayPtr a = ints({1, 2, 3});
    const lang::IntArrayPtr b = ints({0, 2, 3});
    EXPECT_TRUE(text::Utility::arrayRegionMatches(a, 1, b, 1, 2));
    EXPECT_FALSE(text::Utility::arrayRegionMatches(a, 0, b, 0, 2));
    EXPECT_TRUE(text::Utility::arrayRegionMatches(a, 5, b, -3, 0));
    EXPECT_FALSE(text::Utility::arrayRegionMatches(a, 1, b, 1, 3));
    EXPECT_FALSE(text::Utility::arrayRegionMatches(a, -1, b, 0, 1));
    EXPECT_FALSE(text::Utility::arrayRegionMatches(a, 0, b, 2147483647, 1));
    EXPECT_FALSE(text::Utility::arrayRegionMatches(a, 0, lang::IntArrayPtr(), 0, 1));
    EXPECT_FALSE(text::Utility::arrayRegionMatches(doubles({1.0}), 0, doubles({1.0}), 1, 1));
    EXPECT_FALSE(text::Utility::arrayRegionMatches(objects({str("a")}), 1, objects({str("a")}), 0, 1));
}

TEST(UtilityTest, ObjectEqualsAsksTheSource) {
    EXPECT_TRUE(text::Utility::objectEquals(lang::ObjectPtr(), lang::ObjectPtr()));
    EXPECT_FALSE(text::Utility::objectEquals(lang::ObjectPtr(), str("a")));
    EXPECT_FALSE(text::Utility::objectEquals(str("a"), lang::ObjectPtr()));
    EXPECT_TRUE(text::Utility::objectEquals(str("a"), str("a")));
    // An array source is not looked into.
    EXPECT_FALSE(text::Utility::objectEquals(ints({1}), ints({1})));
}
