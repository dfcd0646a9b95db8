// Every drawn feature goes through the matcher: once its combination is cached, matching and
// filling allocate nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "base/MemoryFigures.h"
#include "support/FeatureBuilder.h"
#include "support/SdfValues.h"
#include "support/StyleViews.h"
#include "toolkit/layout/street/style/LineStyle.h"
#include "toolkit/layout/street/style/LineStyleMatcher.h"

namespace style = com::kest::map::tarnel::layout::street::style;
using com::kest::map::tarnel::util::locator::StreamLocatorPtr;
using velmo::test::FeatureBuilder;
using velmo::test::parsedText;

namespace {

void expectNoAllocation(const std::function<void()>& call) {
    call();
    call();
    const std::int64_t before = com::kest::base::freeMemory();
    for (int i = 0; i < 10000; ++i) call();
    EXPECT_EQ(com::kest::base::freeMemory(), before);
}

}  // namespace

TEST(MatcherAllocationTest, CacheHitsAllocateNothingAfterWarmUp) {
#ifdef VELMO_FORCE_NO_POOL
    GTEST_SKIP() << "no pool in this build: every block comes from glibc, the free figure is not kept";
#endif
    const auto view = velmo::test::style::view(velmo::test::style::kV3);
    const style::LineStylePtr lineRecord(new style::LineStyle());

    // Sixteen variations with ppu, level and pattern tests; the feature matches 0, 6 and 12.
    std::string sdf = "fillColor = \"red\" variations = [ ";
    for (int i = 0; i < 16; ++i) {
        sdf += "{ ppu = \"" + std::to_string(i % 2 == 0 ? 1 : 100) + " 1000\" level = \"-1 " + std::to_string(i % 3) +
               "\" pattern = \"type=" + (i % 3 == 0 ? "ro*" : "x*") + "\" fillColor = \"" + std::to_string(i) + ",0,0\" } ";
    }
    sdf += "]";
    const style::LineStyleMatcherPtr matcher(new style::LineStyleMatcher());
    matcher->init(parsedText(sdf), StreamLocatorPtr());
    const auto road = FeatureBuilder::line({{0, 0}, {1, 1}}).type("road").level(0).build();
    const style::StyleTemplatePtr hit = matcher->getStyle(road, view);
    ASSERT_FALSE(hit.isNull());
    ASSERT_EQ(matcher->variations->styleCache->get((12 * 16 + 6) * 16 + 0).get(), hit.get());
    {
        SCOPED_TRACE("cache hit");
        expectNoAllocation([&] { EXPECT_EQ(matcher->getStyle(road, view).get(), hit.get()); });
    }
    {
        SCOPED_TRACE("matcher fillStyle");
        expectNoAllocation([&] { matcher->fillStyle(road, view, lineRecord); });
    }
}
