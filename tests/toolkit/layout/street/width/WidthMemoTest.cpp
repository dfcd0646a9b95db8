#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "tolv/base/java/lang/PrimitiveArray.h"
#include "toolkit/layout/street/width/WidthFunctionConstant.h"
#include "toolkit/layout/street/width/WidthFunctionInterval.h"
#include "toolkit/layout/street/width/WidthMemo.h"

namespace {

namespace lang = ::tolv::base::java::lang;
using ::com::kest::map::tarnel::layout::street::width::WidthFunctionConstant;
using ::com::kest::map::tarnel::layout::street::width::WidthFunctionInterval;
using ::com::kest::map::tarnel::layout::street::width::WidthFunctionPtr;
using ::com::kest::map::tarnel::layout::street::width::WidthMemo;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

WidthFunctionPtr interval(std::initializer_list<double> pairs) {
    const lang::DoubleArrayPtr values(new lang::DoubleArray(static_cast<std::int32_t>(pairs.size())));
    std::int32_t i = 0;
    for (double v : pairs) values->data[i++] = v;
    return WidthFunctionPtr(new WidthFunctionInterval(values));
}

// Same bits: a NaN answer must come back as the NaN a fresh evaluation gives.
void expectSame(double memo, double fresh, double x) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(memo), std::bit_cast<std::uint64_t>(fresh)) << "x = " << x;
}

// Widths whose value is not fixed by the scale: a class the memo does not know.
class CountingWidth : public WidthFunctionConstant {
public:
    using WidthFunctionConstant::WidthFunctionConstant;
    double getWidth(double x) override { return width + x + static_cast<double>(++calls); }
    int calls = 0;
};

TEST(WidthMemoTest, AnswersAsFreshEvaluationAcrossScaleChanges) {
    // The last breakpoint at 0 exercises the extrapolation guard, the others the blend.
    const WidthFunctionPtr fill = interval({500, 1, 5000, 3, 50000, 8});
    const WidthFunctionPtr border = interval({-10, 2, 0, 4});
    const WidthFunctionPtr center(new WidthFunctionConstant(0.75));
    const double scales[] = {1000, 1000, 20000, kNaN, kNaN, -kNaN, kInf,   kInf, -kInf, 0.0,
                             -0.0, 1000, 1e9,   499,  5000, 5000, 7e-300, 1e308, 1000};
    WidthMemo memo;
    for (double x : scales) {
        double w[WidthMemo::kCount] = {-1, -1, -1};
        ASSERT_TRUE(memo.widths(x, fill, border, center, w));
        expectSame(w[0], fill->getWidth(x), x);
        expectSame(w[1], border->getWidth(x), x);
        expectSame(w[2], center->getWidth(x), x);
    }
}

TEST(WidthMemoTest, NullAndReplacedFunctions) {
    const WidthFunctionPtr a = interval({100, 2, 1000, 6});
    const WidthFunctionPtr none;
    WidthMemo memo;
    double w[WidthMemo::kCount] = {-1, -1, -1};
    // Without a first function nothing is evaluated: the caller fails as before.
    EXPECT_FALSE(memo.widths(300, none, a, a, w));
    EXPECT_EQ(w[0], -1);
    ASSERT_TRUE(memo.widths(300, a, none, none, w));
    expectSame(w[0], a->getWidth(300), 300);
    EXPECT_EQ(w[1], 0.0);
    EXPECT_EQ(w[2], 0.0);

    // Another function at the same scale is evaluated, in every slot.
    WidthFunctionPtr b = interval({100, 20, 1000, 60});
    ASSERT_TRUE(memo.widths(300, b, none, none, w));
    expectSame(w[0], b->getWidth(300), 300);
    ASSERT_TRUE(memo.widths(300, b, a, none, w));
    expectSame(w[1], a->getWidth(300), 300);
    ASSERT_TRUE(memo.widths(300, b, a, b, w));
    expectSame(w[2], b->getWidth(300), 300);

    // The entry keeps its functions: one made after the old one is released is still new.
    const void* old = b.getObject();
    b = WidthFunctionPtr();
    const WidthFunctionPtr c = interval({100, 7, 1000, 9});
    EXPECT_NE(static_cast<const void*>(c.getObject()), old);
    ASSERT_TRUE(memo.widths(300, c, a, c, w));
    expectSame(w[0], c->getWidth(300), 300);

    // A copy starts empty and answers by itself.
    WidthMemo copy(memo);
    ASSERT_TRUE(copy.widths(300, a, a, a, w));
    expectSame(w[2], a->getWidth(300), 300);
}

TEST(WidthMemoTest, OtherClassesAreEvaluatedOnEveryCall) {
    CountingWidth* counting = new CountingWidth(1.0);
    const WidthFunctionPtr f(counting);
    const WidthFunctionPtr a = interval({100, 2, 1000, 6});
    EXPECT_TRUE(WidthMemo::isRemembered(a));
    EXPECT_FALSE(WidthMemo::isRemembered(f));
    WidthMemo memo;
    double w[WidthMemo::kCount];
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(memo.widths(300, a, f, a, w));
        EXPECT_FALSE(memo.widths(300, f, a, a, w));
    }
    EXPECT_EQ(counting->calls, 0);  // left to the caller
    // An interval function whose table was taken away is left to the caller too.
    const WidthFunctionPtr emptied = interval({1, 1});
    static_cast<WidthFunctionInterval*>(emptied.get())->values = lang::DoubleArrayPtr();
    EXPECT_FALSE(WidthMemo::isRemembered(emptied));
    EXPECT_FALSE(memo.widths(300, a, a, emptied, w));
}

}  // namespace
