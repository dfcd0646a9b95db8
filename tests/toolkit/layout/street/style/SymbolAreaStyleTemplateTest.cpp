#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/StyleViews.h"
#include "support/CountingResourcesListener.h"
#include "support/Failures.h"
#include "support/LocatorDoubles.h"
#include "support/SdfValues.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Exception.h"
#include "toolkit/layout/street/style/AreaStyleTemplate.h"
#include "toolkit/layout/street/style/StyleTemplate.h"
#include "toolkit/layout/street/style/SymbolStyleTemplate.h"
#include "toolkit/layout/street/symbol/SymbolPainterClassic.h"
#include "toolkit/layout/street/symbol/SymbolPainterSVG.h"

namespace {

namespace lang = ::tolv::base::java::lang;
namespace style = ::com::kest::map::tarnel::layout::street::style;
namespace symbol = ::com::kest::map::tarnel::layout::street::symbol;
using style::AreaStyle;
using style::AreaStylePtr;
using style::AreaStyleTemplate;
using style::AreaStyleTemplatePtr;
using style::SymbolStyle;
using style::SymbolStylePtr;
using style::SymbolStyleTemplate;
using style::SymbolStyleTemplatePtr;
using velmo::test::style::colour;
using velmo::test::style::kV1;
using velmo::test::style::kV2;
using velmo::test::style::kV3;
using velmo::test::style::view;

velmo::test::ImageFileLocatorPtr images() {
    return velmo::test::ImageFileLocatorPtr(new velmo::test::ImageFileLocator(lang::String::fromUTF8("/nonexistent")));
}

SymbolStyleTemplatePtr symbolTemplate(const std::string& text, const velmo::test::ImageFileLocatorPtr& l = images()) {
    return SymbolStyleTemplatePtr(new SymbolStyleTemplate(velmo::test::parsedText(text), l));
}

AreaStyleTemplatePtr areaTemplate(const std::string& text, const velmo::test::ImageFileLocatorPtr& l = images()) {
    const AreaStyleTemplatePtr t(new AreaStyleTemplate());
    t->init(velmo::test::parsedText(text), l);
    return t;
}

// Size = width function at ppu / S, times S (S itself without a function); worked by hand.
TEST(SymbolStyleTemplateTest, SizeAndPainterFromConfigurationAndView) {
    struct Case {
        const char* config;
        velmo::test::style::Scale scale;
        double size;
        bool painter;
    };
    const Case cases[] = {
        {"", kV1, 2, false},
        {"size = \"0\" width = \"5\"", kV1, 0, false},
        {"size = \"3\"", kV2, 6, false},
        {"size = \"-1\"", kV3, 1.5, false},
        // ppu / S = 5, beyond the last breakpoint: 8 x 5 / 4 = 10, times 2.
        {"width = \"1:2 4:8\"", kV2, 20, false},
        {"size = \"2.5\" width = \"1:2 4:8\"", kV3, 3.75, false},
        {"type = \"circle\" fillColor = \"red\" size = \"4\"", kV1, 8, true},
        {"class = \"com.kest.map.tarnel.layout.street.symbol.SymbolPainterClassic\" type = \"rect\" size = \"1\"", kV3, 1.5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        const SymbolStyleTemplatePtr t = symbolTemplate(c.config);
        const SymbolStylePtr record(new SymbolStyle());
        record->angle = 0.75;
        const auto v = view(c.scale);
        t->fillStyle(v, record);
        EXPECT_DOUBLE_EQ(record->size, c.size);
        EXPECT_DOUBLE_EQ(t->getClipMargin(v), c.size);
        EXPECT_EQ(record->painter.isNull(), !c.painter);
        EXPECT_EQ(record->painter.getObject(), t->painter.getObject());
        EXPECT_EQ(record->angle, 0.75);
    }
    const SymbolStyleTemplatePtr svg = symbolTemplate("type = \"svg\" file = \"a.svg\"");
    EXPECT_TRUE(symbol::SymbolPainterSVG::classInfo()->isInstance(svg->painter.objectPtr()));
    EXPECT_NE(velmo::test::failureOf<lang::ExceptionPtr>([] { symbolTemplate("type = \"star\""); }), "<no exception>");
    EXPECT_NE(velmo::test::failureOf<lang::ExceptionPtr>([] { symbolTemplate("type = \"svg\""); }), "<no exception>");
}

TEST(SymbolStyleTemplateTest, ResourcesPassOnToThePainter) {
    const auto l = images();
    const SymbolStyleTemplatePtr t = symbolTemplate("type = \"image\" url = \"pin.png\"", l);
    const velmo::test::CountingResourcesListenerPtr listener(new velmo::test::CountingResourcesListener());
    t->setResourcesLoadedListener(listener);
    t->loadResources();
    EXPECT_EQ(l->image->endUseCount, 1);
    EXPECT_EQ(symbol::SymbolPainterClassicPtr(t->painter.objectPtr())->resourcesListener.getObject(), listener.get());

    // Without a painter both do nothing.
    const SymbolStyleTemplatePtr bare = symbolTemplate("size = \"2\"");
    bare->setResourcesLoadedListener(listener);
    bare->loadResources();
    EXPECT_EQ(l->getImageCount, 1);
}

struct AreaExpected {
    char fill, border;
    double borderWidth, borderDash;
    char shadow;
    double dx, dy;
    bool shift;
    double clipMargin;
};

void expectArea(const AreaStyle& r, const AreaExpected& e) {
    EXPECT_EQ(r.fillColor.get(), colour(e.fill));
    EXPECT_EQ(r.borderColor.get(), colour(e.border));
    EXPECT_DOUBLE_EQ(r.borderWidth, e.borderWidth);
    EXPECT_DOUBLE_EQ(r.borderDashDistance, e.borderDash);
    EXPECT_EQ(r.shadowColor.get(), colour(e.shadow));
    EXPECT_NEAR(r.shadowDx, e.dx, 1e-15);
    EXPECT_NEAR(r.shadowDy, e.dy, 1e-15);
    EXPECT_EQ(r.shadowShiftGeometry, e.shift);
}

// Worked by hand: the border width unscaled (L without a function), shadow offsets in metres
// times pixels per metre, stretched to one pixel when shorter.
TEST(AreaStyleTemplateTest, RecordFieldsFromConfigurationAndView) {
    const double half = std::sqrt(0.5);
    struct Case {
        const char* config;
        velmo::test::style::Scale scale;
        AreaExpected expected;
    };
    const Case cases[] = {
        {"", kV1, {'-', '-', 2, 0, '-', 0, 0, false, 1}},
        {"fillColor = \"green\" borderColor = \"blue\" borderWidth = \"3\" borderDashDistance = \"2\"", kV1,
         {'g', 'b', 3, 2, '-', 0, 0, false, 4}},
        {"borderColor = \"blue\" borderWidthFunction = \"1:2 4:8\"", kV2, {'-', 'b', 10, 0, '-', 0, 0, false, 11}},
        // The border keys need the border colour.
        {"fillColor = \"green\" borderWidth = \"3\" borderDashDistance = \"2\"", kV3, {'g', '-', 3, 0, '-', 0, 0, false, 1}},
        // 0.3 and 0.4 pixels: length 0.5, stretched to 0.6 and 0.8; the margin takes 0.4 unstretched.
        {"shadowColor = \"black\" shadowOffsetX = \"0.3\" shadowOffsetY = \"0.4\"", kV2, {'-', '-', 2, 0, 'k', 0.6, 0.8, false, 1.4}},
        {"shadowColor = \"black\" shadowOffsetX = \"0\" shadowOffsetY = \"0\"", kV2, {'-', '-', 2, 0, 'k', 0, 0, false, 1}},
        // Defaults 1 m: 0.5 pixels each, length sqrt 0.5.
        {"shadowColor = \"black\"", kV1, {'-', '-', 2, 0, 'k', half, half, false, 1.5}},
        {"shadowColor = \"black\" shadowOffsetX = \"2\" shadowOffsetY = \"-1\" shadowShiftGeometry = \"true\"", kV3,
         {'-', '-', 3, 0, 'k', 20, -10, true, 21}},
        {"shadowOffsetX = \"2\" shadowShiftGeometry = \"true\"", kV3, {'-', '-', 3, 0, '-', 0, 0, false, 1}},
        {"borderColor = \"blue\" borderWidth = \"3\" shadowColor = \"black\" shadowOffsetY = \"0.1\"", kV3,
         {'-', 'b', 3, 0, 'k', 10, 1, false, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        const AreaStyleTemplatePtr t = areaTemplate(c.config);
        const auto v = view(c.scale);
        const AreaStylePtr record(new AreaStyle());
        record->painter = symbol::SymbolPainterPtr(new symbol::SymbolPainterClassic());
        record->size = 7;
        t->fillStyle(v, record);
        expectArea(*record, c.expected);
        EXPECT_TRUE(record->painter.isNull());
        EXPECT_EQ(record->size, 7);
        EXPECT_DOUBLE_EQ(t->getClipMargin(v), c.expected.clipMargin);
    }
}

TEST(AreaStyleTemplateTest, SymbolNodeFillsTheSameRecord) {
    const auto l = images();
    const AreaStyleTemplatePtr t = areaTemplate(
        "fillColor = \"green\" symbol = { type = \"image\" url = \"pin.png\" size = \"3\" }", l);
    ASSERT_FALSE(t->symbolTemplate.isNull());
    const AreaStylePtr record(new AreaStyle());
    t->fillStyle(view(kV3), record);
    EXPECT_DOUBLE_EQ(record->size, 4.5);
    EXPECT_EQ(record->painter.getObject(), t->symbolTemplate->painter.getObject());
    EXPECT_EQ(record->fillColor.get(), colour('g'));

    const velmo::test::CountingResourcesListenerPtr listener(new velmo::test::CountingResourcesListener());
    t->setResourcesLoadedListener(listener);
    t->loadResources();
    EXPECT_EQ(l->image->endUseCount, 1);
    EXPECT_EQ(symbol::SymbolPainterClassicPtr(t->symbolTemplate->painter.objectPtr())->resourcesListener.getObject(),
              listener.get());
    // Without a symbol template nothing is passed on.
    const AreaStyleTemplatePtr plain = areaTemplate("fillColor = \"green\"", l);
    plain->setResourcesLoadedListener(listener);
    plain->loadResources();
    EXPECT_EQ(l->getImageCount, 1);

    const AreaStyleTemplatePtr copy(new AreaStyleTemplate(*t));
    EXPECT_EQ(copy->symbolTemplate.get(), t->symbolTemplate.get());
    EXPECT_EQ(copy->fillColor.get(), t->fillColor.get());
}

TEST(AreaStyleTemplateTest, ConfigurationErrorsLeaveInit) {
    for (const char* config : {"fillColor = \"nonsense\"", "symbol = \"pin\"",
                               "shadowColor = \"1,2,x\"", "symbol = { type = \"star\" }"}) {
        SCOPED_TRACE(config);
        EXPECT_NE(velmo::test::failureOf<lang::ExceptionPtr>([&] { areaTemplate(config); }), "<no exception>");
    }
}

TEST(StyleTemplateTest, BaseDoesNothingButRefusesInit) {
    const style::StyleTemplatePtr t(new style::StyleTemplate());
    t->loadResources();
    t->setResourcesLoadedListener({});
    EXPECT_EQ(t->getClipMargin(view(kV1)), 0.0);
    EXPECT_TRUE(velmo::test::notImplemented([&] { t->init(velmo::test::parsedText(""), {}); }));
}

}  // namespace
