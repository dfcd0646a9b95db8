#include <gtest/gtest.h>

#include "toolkit/layout/street/style/AreaStyle.h"
#include "toolkit/layout/street/style/LineStyle.h"
#include "toolkit/layout/street/symbol/SymbolPainterClassic.h"

namespace {

namespace style = ::com::kest::map::tarnel::layout::street::style;
using ::com::kest::map::tarnel::render::RenderColor;

TEST(StyleRecordTest, DefaultsAndSharingCopies) {
    const style::AreaStylePtr area(new style::AreaStyle());
    EXPECT_TRUE(area->painter.isNull());
    EXPECT_EQ(area->size, 1.0);
    EXPECT_EQ(area->angle, 0.0);
    EXPECT_EQ(area->borderWidth, 1.0);
    EXPECT_EQ(area->borderDashDistance, 0.0);
    EXPECT_TRUE(area->fillColor.isNull() && area->borderColor.isNull() && area->shadowColor.isNull());
    EXPECT_EQ(area->shadowDx, 0.0);
    EXPECT_EQ(area->shadowDy, 0.0);
    EXPECT_FALSE(area->shadowShiftGeometry);
    area->painter = ::com::kest::map::tarnel::layout::street::symbol::SymbolPainterPtr(
        new ::com::kest::map::tarnel::layout::street::symbol::SymbolPainterClassic());
    area->fillColor = RenderColor::RED();
    const style::AreaStylePtr areaCopy(new style::AreaStyle(*area));
    EXPECT_EQ(areaCopy->painter.getObject(), area->painter.getObject());
    EXPECT_EQ(areaCopy->fillColor.get(), RenderColor::RED().get());

    const style::LineStylePtr line(new style::LineStyle());
    EXPECT_EQ(line->cap, 1);
    EXPECT_EQ(line->join, 1);
    EXPECT_EQ(line->width, 1.0);
    EXPECT_EQ(line->borderWidth, 0.0);
    EXPECT_EQ(line->centerWidth, 0.0);
    EXPECT_EQ(line->arrowWidth + line->arrowLength + line->arrowDist + line->arrowShaftLength + line->arrowShaftWidth, 0.0);
    EXPECT_TRUE(line->fillColor.isNull() && line->borderColor.isNull() && line->centerColor.isNull() &&
                line->arrowColor.isNull());
    line->borderColor = RenderColor::BLUE();
    line->width = 3;
    const style::LineStylePtr lineCopy(new style::LineStyle(*line));
    EXPECT_EQ(lineCopy->borderColor.get(), RenderColor::BLUE().get());
    EXPECT_EQ(lineCopy->width, 3.0);
}

}  // namespace
