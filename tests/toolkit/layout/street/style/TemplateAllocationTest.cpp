// Filling a style record is done for every drawn feature: after the first calls it allocates
// nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "base/MemoryFigures.h"
#include "support/SdfValues.h"
#include "support/StyleViews.h"
#include "toolkit/layout/street/style/AreaStyleTemplate.h"
#include "toolkit/layout/street/style/LineStyleTemplate.h"
#include "toolkit/layout/street/style/SymbolStyleTemplate.h"

namespace {

namespace style = ::com::kest::map::tarnel::layout::street::style;

TEST(TemplateAllocationTest, FillingRecordsAllocatesNothingAfterWarmUp) {
#ifdef VELMO_FORCE_NO_POOL
    GTEST_SKIP() << "no pool in this build: every block comes from glibc, the free figure is not kept";
#endif
    const auto v = velmo::test::style::view(velmo::test::style::kV2);
    const style::LineStyleTemplatePtr line(new style::LineStyleTemplate());
    line->init(velmo::test::parsedText("fillColor = \"red\" widthFunction = \"1:2 4:8 16:20\" borderColor = \"blue\" "
                                       "centerColor = \"yellow\" centerWidth = \"1:1 8:3\" arrowColor = \"black\""),
               {});
    const style::AreaStyleTemplatePtr area(new style::AreaStyleTemplate());
    area->init(velmo::test::parsedText("fillColor = \"green\" borderColor = \"blue\" borderWidth = \"1:1 8:3\" "
                                       "shadowColor = \"black\" shadowOffsetX = \"0.3\" shadowOffsetY = \"0.2\" "
                                       "symbol = { type = \"circle\" fillColor = \"red\" width = \"2:4 6:9\" }"),
               {});
    const style::SymbolStyleTemplatePtr symbol = area->symbolTemplate;
    const style::LineStylePtr lineRecord(new style::LineStyle());
    const style::AreaStylePtr areaRecord(new style::AreaStyle());
    const style::SymbolStylePtr symbolRecord(new style::SymbolStyle());
    double sink = 0;
    const std::function<void()> calls[] = {
        [&] {
            line->fillStyle(v, lineRecord);
            sink += line->getClipMargin(v) + line->getTotalWidth(v);
        },
        [&] {
            area->fillStyle(v, areaRecord);
            sink += area->getClipMargin(v);
        },
        [&] {
            symbol->fillStyle(v, symbolRecord);
            sink += symbol->getClipMargin(v);
        },
    };
    for (std::size_t c = 0; c < std::size(calls); ++c) {
        SCOPED_TRACE(c);
        calls[c]();
        calls[c]();
        const std::int64_t before = com::kest::base::freeMemory();
        for (int i = 0; i < 10000; ++i) calls[c]();
        EXPECT_EQ(com::kest::base::freeMemory(), before);
    }
    EXPECT_GT(sink, 0);
    EXPECT_FALSE(lineRecord->arrowColor.isNull());
    EXPECT_FALSE(areaRecord->painter.isNull());
}

}  // namespace
