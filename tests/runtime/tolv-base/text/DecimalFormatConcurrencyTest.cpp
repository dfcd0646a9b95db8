// Two clones of one format share its digit list; formatting and parsing through them at once
// must give the single-thread results.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "support/NumberFormatting.h"
#include "support/RuntimeText.h"
#include "support/TestRunnable.h"
#include "tolv/base/java/text/DecimalFormat.h"

using namespace tolv::base::java;
using velmo::test::doubleAt;
using velmo::test::formatted;
using velmo::test::longAt;
using velmo::test::parsed;
using velmo::test::ParseResult;
using velmo::test::str;

namespace {

struct Case {
    double value;
    const char* text;
    ParseResult parsedBack;
};

// By hand from the number pattern with the built-in symbols.
const Case kCases[] = {
    {1234567.891, "1.234.567,891", doubleAt(1234567.891, 13)},
    {-5.0, "-5", longAt(-5, 2)},
    {0.5, "0,5", doubleAt(0.5, 3)},
    {-98765.4321, "-98.765,432", doubleAt(-98765.432, 11)},
    {1e15, "1.000.000.000.000.000", longAt(1000000000000000, 21)},
};

void work(const text::DecimalFormatPtr& f, int offset, std::atomic<int>& mismatches) {
    for (int round = 0; round < 10000; ++round) {
        const Case& c = kCases[(round + offset) % std::size(kCases)];
        if (formatted(f, c.value) != c.text) ++mismatches;
        if (!(parsed(f, str(c.text)) == c.parsedBack)) ++mismatches;
    }
}

}  // namespace

TEST(DecimalFormatConcurrencyTest, ClonesSharingADigitListGiveTheSingleThreadResults) {
    const text::DecimalFormatPtr source = velmo::test::decimalFormat("#,##0.###;-#,##0.###");
    for (const Case& c : kCases) {
        ASSERT_EQ(formatted(source, c.value), c.text);
        ASSERT_EQ(parsed(source, str(c.text)), c.parsedBack);
    }
    const text::DecimalFormatPtr a(source->clone());
    const text::DecimalFormatPtr b(source->clone());
    std::atomic<int> mismatches{0};
    auto body = [&](int t) { work(t == 0 ? a : b, 2 * t, mismatches); };
    velmo::test::onThreads(2, body);
    EXPECT_EQ(mismatches.load(), 0);
}
