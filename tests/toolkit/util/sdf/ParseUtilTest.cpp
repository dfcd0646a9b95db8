#include <gtest/gtest.h>

#include <clocale>
#include <set>
#include <string>

#include "sdf/SDFNode.h"
#include "support/Failures.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/NumberFormatException.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/Vector.h"
#include "toolkit/util/sdf/ParseUtil.h"

namespace lang = tolv::base::java::lang;
namespace util = tolv::base::java::util;
using com::kest::map::tarnel::geo::IntervalPtr;
using com::kest::map::tarnel::geo::OffsetIntPtr;
using com::kest::map::tarnel::render::RenderColor;
using com::kest::map::tarnel::render::RenderColorPtr;
using com::kest::map::tarnel::render::RenderFontPtr;
using com::kest::map::tarnel::util::sdf::ParseUtil;
using com::kest::sdf::SDFNode;
using com::kest::sdf::SDFNodePtr;

namespace {

lang::StringPtr text(const std::string& s) { return lang::String::fromUTF8(s.c_str()); }

util::VectorPtr listOf(std::initializer_list<lang::ObjectPtr> values) {
    const util::VectorPtr v(new util::Vector());
    for (const lang::ObjectPtr& o : values) v->addElement(o);
    return v;
}

// Seeded so that OpenJDK 17's Random gives nextInt() = Integer.MIN_VALUE twice, then -2143251411
// (java.util.Random.setSeed(247775869193412L)).
constexpr std::int64_t kSeed = 247775869193412;

}  // namespace

TEST(ParseUtilTest, ColourTexts) {
    struct Case {
        const char* text;
        int r, g, b, a;  // r < -1000: no colour
    };
    constexpr int none = -10000;
    const Case cases[] = {
        {"", none, 0, 0, 0},           {"no", none, 0, 0, 0},
        {"255,0,0", 255, 0, 0, 255},   {"255 ,0, 0", 255, 0, 0, 255}, {"255 0 0", 255, 0, 0, 255},
        {"255,0,0,128", 255, 0, 0, 128}, {"256,0,0", 0, 0, 0, 255},   {"300,0,0", 44, 0, 0, 255},
        // Remainders keep the sign of the number and reach the colour unclamped.
        {"-1,0,0", -1, 0, 0, 255},     {"-257,2,3", -1, 2, 3, 255},   {"1,2,3,4,5", 1, 2, 3, 4},
        {"\t12\n34\r56\f", 12, 34, 56, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const RenderColorPtr color = ParseUtil::parseColorText(SDFNodePtr(), text(c.text));
        if (c.r == none) {
            EXPECT_TRUE(color.isNull());
            continue;
        }
        ASSERT_FALSE(color.isNull());
        EXPECT_TRUE(color->equals(lang::ObjectPtr(new RenderColor(c.r, c.g, c.b, c.a))));
    }
    struct Named {
        const char* text;
        RenderColorPtr constant;
    };
    const Named named[] = {{"red", RenderColor::RED()},     {"black", RenderColor::BLACK()},
                           {"blue", RenderColor::BLUE()},   {"green", RenderColor::GREEN()},
                           {"yellow", RenderColor::YELLOW()}, {"white", RenderColor::WHITE()}};
    for (const Named& n : named) {
        EXPECT_EQ(ParseUtil::parseColor(SDFNodePtr(), text(n.text)).get(), n.constant.get()) << n.text;
    }
}

TEST(ParseUtilTest, ColourFailures) {
    for (const char* bad : {"Red", "#ff0000", "255,0", "99999999999,0,0", "+1,0,0", "1,0,x", "1.5,0,0", ",,"}) {
        SCOPED_TRACE(bad);
        const std::string message = "Could not parse color value '" + std::string(bad) + "'";
        EXPECT_EQ(velmo::test::failureOf<lang::ExceptionPtr>([&] { ParseUtil::parseColor(SDFNodePtr(), text(bad)); }), message);
        EXPECT_EQ(velmo::test::failureOf<lang::ExceptionPtr>([&] { ParseUtil::parseColor(SDFNodePtr(new SDFNode()), text(bad)); }),
                  "In SDFNodeBase '': " + message);
    }
    const SDFNodePtr nested(new SDFNode());
    nested->put(text("a"), text("1"));
    EXPECT_EQ(velmo::test::failureOf<lang::ExceptionPtr>([&] { ParseUtil::parseColor(SDFNodePtr(), nested); }), "can not parse >a = \"1\"\n< as color");
    EXPECT_TRUE(ParseUtil::parseColor(SDFNodePtr(), lang::ObjectPtr()).isNull());
    // A failed list element fails the list.
    EXPECT_EQ(velmo::test::failureOf<lang::ExceptionPtr>([&] { ParseUtil::parseColor(SDFNodePtr(), listOf({text("red"), text("bad")})); }),
              "Could not parse color value 'bad'");
}

TEST(ParseUtilTest, RandomColoursAndLists) {
    for (int i = 0; i < 50; ++i) {
        const RenderColorPtr c = ParseUtil::parseColorText(SDFNodePtr(), text("random"));
        for (int v : {c->getRed(), c->getGreen(), c->getBlue()}) {
            EXPECT_GE(v, 0);
            EXPECT_LE(v, 199);
        }
        EXPECT_EQ(c->getAlpha(), 255);
        EXPECT_NE(c.get(), ParseUtil::parseColorText(SDFNodePtr(), text("random")).get());
    }
    // |Integer.MIN_VALUE| taken in 64 bits: 2147483648 % 200 = 48; 2143251411 % 200 = 11.
    ParseUtil::random()->setSeed(kSeed);
    EXPECT_TRUE(ParseUtil::parseColorText(SDFNodePtr(), text("random"))
                    ->equals(lang::ObjectPtr(new RenderColor(48, 48, 11, 255))));
    // 2147483648 % 3 = 2: the third colour.
    ParseUtil::random()->setSeed(kSeed);
    EXPECT_EQ(ParseUtil::parseColor(SDFNodePtr(), listOf({text("red"), text("blue"), text("green")})).get(),
              RenderColor::GREEN().get());

    std::set<RenderColor*> seen;
    for (int i = 0; i < 64; ++i) {
        seen.insert(ParseUtil::parseColor(SDFNodePtr(), listOf({text("no"), text("red"), text("blue")})).get());
    }
    EXPECT_EQ(seen, (std::set<RenderColor*>{RenderColor::RED().get(), RenderColor::BLUE().get()}));
    EXPECT_TRUE(ParseUtil::parseColor(SDFNodePtr(), listOf({text("no")})).isNull());
    EXPECT_TRUE(ParseUtil::parseColor(SDFNodePtr(), listOf({})).isNull());
    EXPECT_EQ(ParseUtil::parseColor(SDFNodePtr(), listOf({lang::ObjectPtr(new SDFNode()), text("red")})).get(),
              RenderColor::RED().get());
}

TEST(ParseUtilTest, Fonts) {
    struct Case {
        const char* text;
        const char* family;
        int style;
        int size;
    };
    const Case cases[] = {
        {"Arial,12", "Arial", 0, 12},      {"Arial,10,bi", "Arial", 3, 10}, {"Arial,12,ba", "Arial", 5, 12},
        {"Arial,12,B", "Arial", 0, 12},    {"Arial,12,xaib", "Arial", 7, 12}, {" Sans ,8,i,b", " Sans ", 2, 8},
        {",,Arial,,-3", "Arial", 0, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const RenderFontPtr f = ParseUtil::parseFont(SDFNodePtr(), text(c.text));
        EXPECT_EQ(std::string(f->getName()->toUTF8()), c.family);
        EXPECT_EQ(f->getStyle(), c.style);
        EXPECT_EQ(f->getSize(1.0), c.size);
    }
    EXPECT_EQ(velmo::test::failureOf<lang::ExceptionPtr>([&] { ParseUtil::parseFont(SDFNodePtr(), text("Arial")); }), "no font size given");
    EXPECT_EQ(velmo::test::failureOf<lang::ExceptionPtr>([&] { ParseUtil::parseFont(SDFNodePtr(), text("")); }), "no font family given");
    EXPECT_EQ(velmo::test::failureOf<lang::ExceptionPtr>([&] { ParseUtil::parseFont(SDFNodePtr(new SDFNode()), text(",")); }),
              "In SDFNodeBase '': no font family given");
    EXPECT_THROW(ParseUtil::parseFont(SDFNodePtr(), text("Arial, 12")), lang::NumberFormatExceptionPtr);
}

TEST(ParseUtilTest, Intervals) {
    const double most = lang::Double::MAX_VALUE;
    struct Case {
        const char* text;
        double min;
        double max;
    };
    const Case cases[] = {
        {"0,100", 0, 100},     {"*,*", -most, most}, {"-,5", -most, 5},     {"-2 +", -2, most},
        {"0.5 1.5", 0.5, 1.5}, {"5,1", 5, 1},        {"2x,abc", 2, 0},      {"1e3,\t-1e-3,9", 1000, -0.001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const IntervalPtr i = ParseUtil::parseInterval(SDFNodePtr(), text(c.text));
        ASSERT_FALSE(i.isNull());
        EXPECT_EQ(i->min, c.min);
        EXPECT_EQ(i->max, c.max);
    }
    EXPECT_EQ(std::string(ParseUtil::parseInterval(SDFNodePtr(), text("*,*"))->toString()->toUTF8()), "[-inf, +inf]");
    EXPECT_TRUE(ParseUtil::parseInterval(SDFNodePtr(), text("")).isNull());
    EXPECT_TRUE(ParseUtil::parseInterval(SDFNodePtr(), lang::StringPtr()).isNull());
    EXPECT_EQ(velmo::test::failureOf<lang::ExceptionPtr>([&] { ParseUtil::parseInterval(SDFNodePtr(), text("5")); }), "Could not parse interval >5<");
    EXPECT_EQ(velmo::test::failureOf<lang::ExceptionPtr>([&] { ParseUtil::parseInterval(SDFNodePtr(), text(", ,")); }), "Could not parse interval >, ,<");
}

// The process locale does not change how numbers read.
TEST(ParseUtilTest, IntervalsUnderAGermanLocale) {
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    const IntervalPtr i = ParseUtil::parseInterval(SDFNodePtr(), text("0.5 1.5"));
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(i->min, 0.5);
    EXPECT_EQ(i->max, 1.5);
}

TEST(ParseUtilTest, Offsets) {
    const OffsetIntPtr o = ParseUtil::parseOffset(SDFNodePtr(), text("3,-4"));
    EXPECT_EQ(o->dx, 3);
    EXPECT_EQ(o->dy, -4);
    struct Failure {
        const char* text;
        const char* message;
    };
    const Failure failures[] = {
        {"3", "no offset seperator found"},     {"3, 4", "invalid y value for offset"},
        {"a,4", "invalid x value for offset"},  {",4", "invalid x value for offset"},
        {"1,2,3", "invalid y value for offset"}, {"1 ,2", "invalid x value for offset"},
        {"1,", "invalid y value for offset"},
    };
    for (const Failure& f : failures) {
        EXPECT_EQ(velmo::test::failureOf<lang::ExceptionPtr>([&] { ParseUtil::parseOffset(SDFNodePtr(), text(f.text)); }), f.message) << f.text;
    }
}
