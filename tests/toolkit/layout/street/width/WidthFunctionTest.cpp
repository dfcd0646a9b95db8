#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/layout/street/width/WidthFunctionConstant.h"
#include "toolkit/layout/street/width/WidthFunctionFactory.h"
#include "toolkit/layout/street/width/WidthFunctionInterval.h"

namespace lang = tolv::base::java::lang;
using com::kest::map::tarnel::layout::street::width::WidthFunctionConstant;
using com::kest::map::tarnel::layout::street::width::WidthFunctionFactory;
using com::kest::map::tarnel::layout::street::width::WidthFunctionInterval;
using com::kest::map::tarnel::layout::street::width::WidthFunctionPtr;

namespace {

WidthFunctionPtr make(const std::string& text) { return WidthFunctionFactory::create(lang::String::fromUTF8(text.c_str())); }

// The pairs of an interval function, or an empty list for any other kind.
std::vector<double> pairsOf(const WidthFunctionPtr& f) {
    auto* interval = dynamic_cast<WidthFunctionInterval*>(f.getObject());
    if (interval == nullptr) return {};
    return {interval->values->data, interval->values->data + interval->values->length};
}

bool isConstant(const WidthFunctionPtr& f) { return dynamic_cast<WidthFunctionConstant*>(f.getObject()) != nullptr; }

// log2(1 + i / 511) at i = 255, blended between widths 2 and 8; from Python:
//   f = (1/math.log(2))*math.log(1+255*(1/511)); print(repr((1-f)*2+f*8))
constexpr double kHalfWay = 5.504126605924014;

}  // namespace

TEST(WidthFunctionTest, TextsGiveTheirFunctions) {
    struct Case {
        const char* text;
        bool constant;
        double x;
        double width;
    };
    const Case cases[] = {
        {"", true, 7.0, 1.0},
        {" \t\n\r\f,:, ", true, 7.0, 1.0},
        {"2.5", true, 1000.0, 2.5},
        {"abc", true, 3.0, 0.0},
        {"3px", true, 3.0, 3.0},  // the numeric prefix
        {"1:2 4:8", false, 0.5, 2.0},
        {"1:2 4:8", false, 1.0, 2.0},
        {"1:2 4:8", false, 2.5, kHalfWay},
        {"1:2 4:8", false, 4.0, 8.0},
        {"1:2 4:8", false, 8.0, 16.0},  // 8 * 8 / 4
        {"1:2 4:8 9", false, 8.0, 16.0},
        {"5:3", false, 2.0, 3.0},
        {"5:3", false, 5.0, 3.0},
        {"5:3", false, 10.0, 6.0},  // 3 * 10 / 5
        // t = 1e-9: index 0, weight 0, the lower width.
        {"1:2 4:8", false, 1.0 + 3e-9, 2.0},
        // t = 1: index 511, weight 1, the upper width.
        {"1:2 2:8 4:1", false, 2.0, 8.0},
        // Not sorted: the first breakpoint at or above x decides.
        {"4:8 1:2", false, 3.0, 8.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.x));
        const WidthFunctionPtr f = make(c.text);
        ASSERT_FALSE(f.isNull());
        EXPECT_EQ(isConstant(f), c.constant);
        EXPECT_DOUBLE_EQ(f->getWidth(c.x), c.width);
    }
}

TEST(WidthFunctionTest, BreakpointsKeepTheirOrderAndDropAnOddLastNumber) {
    EXPECT_EQ(pairsOf(make("1:2 4:8 9")), (std::vector<double>{1, 2, 4, 8}));
    EXPECT_EQ(pairsOf(make("4:8 1:2")), (std::vector<double>{4, 8, 1, 2}));
    EXPECT_EQ(pairsOf(make("x:2 4:8")), (std::vector<double>{0, 2, 4, 8}));
}

TEST(WidthFunctionTest, BothDelimiterSpellingsGiveOneFunction) {
    const std::vector<double> expected{0.5, 1, 2, 3, 8, 6};
    EXPECT_EQ(pairsOf(make("0.5:1 2:3 8:6")), expected);
    EXPECT_EQ(pairsOf(make("0.5,1,2,3,8,6")), expected);
    EXPECT_EQ(pairsOf(make("\t0.5 :: 1\n2,3\r\f8 6,")), expected);
    const WidthFunctionPtr a = make("0.5:1 2:3 8:6");
    const WidthFunctionPtr b = make("0.5,1,2,3,8,6");
    for (double x : {0.1, 0.5, 1.0, 1.7, 2.0, 5.0, 8.0, 12.0}) EXPECT_EQ(a->getWidth(x), b->getWidth(x)) << x;
}

TEST(WidthFunctionTest, DegenerateBreakpointsStayFinite) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* text;
        double x;
        double width;
    };
    const Case cases[] = {
        // A last breakpoint at 0 or below: its width, no division by it.
        {"0:2", 3.0, 2.0},
        {"-1:4", 5.0, 4.0},
        {"1:3 0:4", 5.0, 4.0},
        // x - x0 and x1 - x0 both overflow: t is NaN, the index 0 and the weight 0.
        {"-1e308:2 1e308:8", 1e308, 2.0},
        // An infinite upper breakpoint: t = 0.
        {"1:2 1e309:8", 5.0, 2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(make(c.text)->getWidth(c.x), c.width);
    }
    // An infinite scale with an infinite breakpoint: inf / inf, index 0.
    EXPECT_DOUBLE_EQ(make("1:2 1e309:8")->getWidth(inf), 2.0);
    // A NaN scale passes every breakpoint and is scaled: NaN, not a table read.
    EXPECT_TRUE(std::isnan(make("1:2 4:8")->getWidth(nan)));
}

TEST(WidthFunctionTest, WeightTableHoldsTheLogarithmicBlend) {
    // From Python: [(1/math.log(2))*math.log(1+i*(1/511)) for i in (0, 1, 255, 510, 511)]
    const struct {
        int index;
        double weight;
    } cases[] = {{0, 0.0}, {1, 0.002820519062378583}, {255, 0.5840211009873357}, {510, 0.9985876699401801}, {511, 1.0}};
    const lang::DoubleArrayPtr& table = WidthFunctionInterval::getWeightTable();
    ASSERT_EQ(table->length, WidthFunctionInterval::kWeightCount);
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(table->data[c.index], c.weight) << c.index;
    EXPECT_EQ(table->data[0], 0.0);
    EXPECT_EQ(table->data[511], 1.0);
}

TEST(WidthFunctionTest, ConstructionAndCopies) {
    const lang::DoubleArrayPtr values(new lang::DoubleArray(2));
    values->data[0] = 5.0;
    values->data[1] = 3.0;
    WidthFunctionInterval f(values);
    EXPECT_EQ(f.values.get(), values.get());  // kept, not copied
    WidthFunctionInterval copy(f);
    EXPECT_EQ(copy.values.get(), values.get());
    WidthFunctionConstant c(4.5);
    WidthFunctionConstant cc(c);
    EXPECT_EQ(cc.getWidth(-1.0), 4.5);

    EXPECT_THROW(WidthFunctionInterval(lang::DoubleArrayPtr()), lang::NullPointerExceptionPtr);
    EXPECT_THROW(WidthFunctionInterval(lang::DoubleArrayPtr(new lang::DoubleArray(0))), lang::IllegalArgumentExceptionPtr);
    EXPECT_THROW(WidthFunctionInterval(lang::DoubleArrayPtr(new lang::DoubleArray(3))), lang::IllegalArgumentExceptionPtr);
    EXPECT_THROW(WidthFunctionFactory::create(lang::StringPtr()), lang::NullPointerExceptionPtr);
    EXPECT_TRUE(WidthFunctionFactory::getDelimiters()->equals(lang::String::fromUTF8("\t\n\r\f ,:")));
}
