// Every drawn feature goes through getStyle and fillStyle: once warm, neither allocates.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "base/MemoryFigures.h"
#include "support/FeatureBuilder.h"
#include "support/SdfValues.h"
#include "support/StyleViews.h"
#include "toolkit/layout/street/style/AreaStyle.h"
#include "toolkit/layout/street/style/AreaStyleTemplate.h"
#include "toolkit/layout/street/style/LineStyle.h"
#include "toolkit/layout/street/style/LineStyleMatcher.h"
#include "toolkit/layout/street/style/LineStyleTemplate.h"
#include "toolkit/layout/street/style/SymbolStyle.h"
#include "toolkit/layout/street/style/SymbolStyleTemplate.h"

namespace lang = tolv::base::java::lang;
namespace style = com::kest::map::tarnel::layout::street::style;
using com::kest::map::tarnel::util::locator::StreamLocatorPtr;
using velmo::test::FeatureBuilder;
using velmo::test::parsedText;

namespace {

template <class T>
lang::TypedPtr<T, style::StyleTemplatePtr> templateOf(const char* sdf) {
    const lang::TypedPtr<T, style::StyleTemplatePtr> t(new T());
    t->init(parsedText(sdf), StreamLocatorPtr());
    return t;
}

void expectNoAllocation(const std::function<void()>& call) {
    call();
    call();
    const std::int64_t before = com::kest::base::freeMemory();
    for (int i = 0; i < 10000; ++i) call();
    EXPECT_EQ(com::kest::base::freeMemory(), before);
}

}  // namespace

TEST(StyleAllocationTest, FillStyleAndCacheHitsAllocateNothingAfterWarmUp) {
#ifdef VELMO_FORCE_NO_POOL
    GTEST_SKIP() << "no pool in this build: every block comes from glibc, the free figure is not kept";
#endif
    const auto view = velmo::test::style::view(velmo::test::style::kV3);
    // Every part on: border, centre line and arrows above their thresholds.
    const auto line = templateOf<style::LineStyleTemplate>(
        "fillColor = \"red\" width = \"1:2 8:6\" borderColor = \"black\" borderWidth = \"1\" centerColor = \"white\" "
        "centerWidth = \"0.5\" arrowColor = \"blue\"");
    const auto area = templateOf<style::AreaStyleTemplate>(
        "fillColor = \"red\" borderColor = \"black\" borderWidth = \"1:1 8:2\" shadowColor = \"black\" "
        "shadowOffsetX = \"0.02\" shadowOffsetY = \"0.03\" symbol = { type = \"circle\" fillColor = \"red\" size = \"4\" }");
    const auto symbol = templateOf<style::SymbolStyleTemplate>("type = \"circle\" fillColor = \"red\" width = \"1:2 8:6\"");
    const style::LineStylePtr lineRecord(new style::LineStyle());
    const style::AreaStylePtr areaRecord(new style::AreaStyle());
    const style::SymbolStylePtr symbolRecord(new style::SymbolStyle());
    {
        SCOPED_TRACE("line");
        expectNoAllocation([&] { line->fillStyle(view, lineRecord); });
    }
    {
        SCOPED_TRACE("area");
        expectNoAllocation([&] { area->fillStyle(view, areaRecord); });
    }
    {
        SCOPED_TRACE("symbol");
        expectNoAllocation([&] { symbol->fillStyle(view, symbolRecord); });
    }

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
