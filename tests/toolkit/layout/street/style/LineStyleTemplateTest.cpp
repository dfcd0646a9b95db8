#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "debug/Debug.h"
#include "support/StyleViews.h"
#include "support/CapturingLogWriter.h"
#include "support/Failures.h"
#include "support/SdfValues.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "toolkit/layout/street/style/LineStyleTemplate.h"
#include "toolkit/layout/street/style/LineScale.h"
#include "toolkit/layout/street/transform/LinearPointTransformation.h"
#include "toolkit/layout/street/transform/MercatorTransformation.h"
#include "toolkit/layout/street/transform/Proj4NativeTransformation.h"
#include "toolkit/layout/street/width/WidthFunctionConstant.h"

namespace {

namespace lang = ::tolv::base::java::lang;
using ::com::kest::debug::Debug;
using ::com::kest::map::tarnel::layout::street::style::LineStyle;
using ::com::kest::map::tarnel::layout::street::style::LineStylePtr;
using ::com::kest::map::tarnel::layout::street::style::LineStyleTemplate;
using ::com::kest::map::tarnel::layout::street::style::LineStyleTemplatePtr;
using velmo::test::style::colour;
using velmo::test::style::kV1;
using velmo::test::style::kV2;
using velmo::test::style::kV3;
using velmo::test::style::view;

LineStyleTemplatePtr configured(const std::string& text) {
    const LineStyleTemplatePtr t(new LineStyleTemplate());
    t->init(velmo::test::parsedText(text), {});
    return t;
}

struct Expected {
    char fill;
    double width;
    char border;
    double borderWidth;
    char center;
    double centerWidth;
    double centerDash;
    char arrow;
    double arrowWidth, arrowLength, arrowDist, arrowShaftLength, arrowShaftWidth;
};

void expectRecord(const LineStyle& r, const Expected& e) {
    EXPECT_EQ(r.fillColor.get(), colour(e.fill));
    EXPECT_DOUBLE_EQ(r.width, e.width);
    EXPECT_EQ(r.borderColor.get(), colour(e.border));
    EXPECT_DOUBLE_EQ(r.borderWidth, e.borderWidth);
    EXPECT_EQ(r.centerColor.get(), colour(e.center));
    EXPECT_DOUBLE_EQ(r.centerWidth, e.centerWidth);
    EXPECT_DOUBLE_EQ(r.centerDashDistance, e.centerDash);
    EXPECT_EQ(r.arrowColor.get(), colour(e.arrow));
    EXPECT_DOUBLE_EQ(r.arrowWidth, e.arrowWidth);
    EXPECT_DOUBLE_EQ(r.arrowLength, e.arrowLength);
    EXPECT_DOUBLE_EQ(r.arrowDist, e.arrowDist);
    EXPECT_DOUBLE_EQ(r.arrowShaftLength, e.arrowShaftLength);
    EXPECT_DOUBLE_EQ(r.arrowShaftWidth, e.arrowShaftWidth);
}

// Each into a new record (sizes of parts that are off keep the record's defaults, 0); the
// views' scales are in StyleTestViews.h. Expected values worked by hand from the line rules.
TEST(LineStyleTemplateTest, RecordFieldsFromConfigurationAndView) {
    struct Case {
        const char* config;
        velmo::test::style::Scale scale;
        Expected expected;
        double totalWidth;
    };
    const Case cases[] = {
        // No width keys: the constant 1, times L.
        {"", kV1, {'-', 2, '-', 0, '-', 0, 0, '-', 0, 0, 0, 0, 0}, 2},
        {"", kV3, {'-', 3, '-', 0, '-', 0, 0, '-', 0, 0, 0, 0, 0}, 3},
        // Border without its width: 0.2 x 6 = 1.2, raised to L = 2; the total width keeps 1.2.
        {"fillColor = \"red\" width = \"3\" borderColor = \"blue\"", kV1, {'r', 6, 'b', 2, '-', 0, 0, '-', 0, 0, 0, 0, 0}, 8.4},
        // 0.2 x 15 = 3 equals L = 3; 0.2 x 20 = 4 is above L = 2.
        {"width = \"5\" borderColor = \"blue\"", kV3, {'-', 15, 'b', 3, '-', 0, 0, '-', 0, 0, 0, 0, 0}, 21},
        {"width = \"10\" borderColor = \"blue\"", kV1, {'-', 20, 'b', 4, '-', 0, 0, '-', 0, 0, 0, 0, 0}, 28},
        // detailPpu 4 equal to the threshold: no border, the no-border fill replaces the fill.
        {"fillColor = \"red\" noBorderFillColor = \"green\" width = \"3\" borderColor = \"blue\" borderWidth = \"1\" borderThreshold = \"4\"",
         kV1, {'g', 6, '-', 0, '-', 0, 0, '-', 0, 0, 0, 0, 0}, 6},
        {"fillColor = \"red\" noBorderFillColor = \"green\" width = \"3\" borderColor = \"blue\" borderWidth = \"1\" borderThreshold = \"4\"",
         kV2, {'r', 6, 'b', 2, '-', 0, 0, '-', 0, 0, 0, 0, 0}, 10},
        // borderWidthFunction is read when borderWidth is absent; both only with a border colour.
        {"width = \"3\" borderColor = \"blue\" borderWidthFunction = \"0.25\"", kV2, {'-', 6, 'b', 0.5, '-', 0, 0, '-', 0, 0, 0, 0, 0}, 7},
        {"width = \"3\" borderColor = \"blue\" borderWidth = \"2\" borderWidthFunction = \"0.25\"", kV2, {'-', 6, 'b', 4, '-', 0, 0, '-', 0, 0, 0, 0, 0}, 14},
        {"width = \"3\" borderWidth = \"2\"", kV2, {'-', 6, '-', 0, '-', 0, 0, '-', 0, 0, 0, 0, 0}, 6},
        // widthFunction wins over width: 8 at scaledPpu 4, times 2.
        {"widthFunction = \"1:2 4:8\" width = \"9\"", kV1, {'-', 16, '-', 0, '-', 0, 0, '-', 0, 0, 0, 0, 0}, 16},
        // Centre line: 0.2 x width without a lower limit, or its own function; the threshold is strict.
        {"width = \"5\" centerColor = \"yellow\"", kV3, {'-', 15, '-', 0, 'y', 3, 0, '-', 0, 0, 0, 0, 0}, 15},
        {"width = \"0.5\" centerColor = \"yellow\" centerDashDistance = \"3\"", kV1, {'-', 1, '-', 0, 'y', 0.2, 3, '-', 0, 0, 0, 0, 0}, 1},
        {"width = \"5\" centerColor = \"yellow\" centerWidth = \"2\"", kV3, {'-', 15, '-', 0, 'y', 6, 0, '-', 0, 0, 0, 0, 0}, 15},
        {"width = \"5\" centerColor = \"yellow\" centerThreshold = \"2\"", kV3, {'-', 15, '-', 0, '-', 0, 0, '-', 0, 0, 0, 0, 0}, 15},
        // The alternate colour alone: a centre line as wide as the line, dashed 5 by default.
        {"width = \"2\" alternateColor = \"white\"", kV1, {'-', 4, '-', 0, 'w', 4, 5, '-', 0, 0, 0, 0, 0}, 4},
        {"width = \"2\" alternateColor = \"white\" alternateDistance = \"7\" alternateThreshold = \"4\"", kV1, {'-', 4, '-', 0, '-', 0, 0, '-', 0, 0, 0, 0, 0}, 4},
        {"width = \"2\" alternateColor = \"white\" alternateDistance = \"7\" alternateThreshold = \"4\"", kV2, {'-', 4, '-', 0, 'w', 4, 7, '-', 0, 0, 0, 0, 0}, 4},
        // With a centre colour the alternate keys are ignored.
        {"width = \"2\" centerColor = \"yellow\" alternateColor = \"white\" alternateDistance = \"7\"", kV1, {'-', 4, '-', 0, 'y', 0.8, 0, '-', 0, 0, 0, 0, 0}, 4},
        // Arrows: multiples of the width; the length defaults to the width read.
        {"width = \"2\" arrowColor = \"black\"", kV1, {'-', 4, '-', 0, '-', 0, 0, 'k', 1.6, 1.6, 20, 0, 0.4}, 4},
        {"width = \"2\" arrowColor = \"black\" arrowWidth = \"0.5\" arrowDist = \"3\" arrowShaftLength = \"0.25\" arrowShaftWidth = \"0.125\"",
         kV1, {'-', 4, '-', 0, '-', 0, 0, 'k', 2, 2, 12, 1, 0.5}, 4},
        {"width = \"2\" arrowColor = \"black\" arrowWidth = \"0.5\" arrowLength = \"1\"", kV1, {'-', 4, '-', 0, '-', 0, 0, 'k', 2, 4, 20, 0, 0.4}, 4},
        {"width = \"2\" arrowColor = \"black\" arrowThreshold = \"4\"", kV1, {'-', 4, '-', 0, '-', 0, 0, '-', 0, 0, 0, 0, 0}, 4},
        // The arrow keys are read only with an arrow colour.
        {"width = \"2\" arrowWidth = \"0.5\"", kV1, {'-', 4, '-', 0, '-', 0, 0, '-', 0, 0, 0, 0, 0}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        const LineStyleTemplatePtr t = configured(c.config);
        const auto v = view(c.scale);
        const LineStylePtr record(new LineStyle());
        t->fillStyle(v, record);
        expectRecord(*record, c.expected);
        EXPECT_DOUBLE_EQ(t->getTotalWidth(v), c.totalWidth);
        EXPECT_DOUBLE_EQ(t->getClipMargin(v), c.totalWidth * 0.5 + 1.0);
    }
}

// One template asked at changing scales answers as a template filling its first record: the
// widths of the last scale are remembered, never served for another scale or function.
TEST(LineStyleTemplateTest, RepeatedScalesAnswerAsFreshTemplates) {
    const std::string config =
        "widthFunction = \"2:1 5:3 50:8\" borderColor = \"blue\" borderWidth = \"2:0.5 50:2\" "
        "centerColor = \"yellow\" centerWidth = \"2:0.2 50:1\" arrowColor = \"black\"";
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const velmo::test::style::Scale scales[] = {kV1, kV1, kV2, kV3, kV1, {kNaN, 1, 1, 1, 1, 1}, {kNaN, 1, 1, 1, 1, 1},
                                                {kInf, 1, 1, 1, 1, 1}, {-kInf, 1, 1, 1, 1, 1}, {0, 1, 1, 1, 1, 1},
                                                {1e6, 1, 1, 1, 1, 1}, kV2};
    const auto bits = [](double d) { return std::bit_cast<std::uint64_t>(d); };
    const LineStyleTemplatePtr t = configured(config);
    for (const auto& scale : scales) {
        const auto v = view(scale);
        // New records on both sides: parts that are off keep what a record held before.
        const LineStylePtr record(new LineStyle());
        t->fillStyle(v, record);
        const LineStylePtr fresh(new LineStyle());
        configured(config)->fillStyle(v, fresh);
        SCOPED_TRACE(v->scaledPpu);
        EXPECT_EQ(bits(record->width), bits(fresh->width));
        EXPECT_EQ(bits(record->borderWidth), bits(fresh->borderWidth));
        EXPECT_EQ(bits(record->centerWidth), bits(fresh->centerWidth));
        EXPECT_EQ(bits(record->arrowWidth), bits(fresh->arrowWidth));
        EXPECT_EQ(bits(t->getTotalWidth(v)), bits(configured(config)->getTotalWidth(v)));
    }
    // A width function replaced between two calls at one scale is used at once.
    const LineStylePtr record(new LineStyle());
    t->fillStyle(view(kV1), record);
    t->widthFunction = ::com::kest::map::tarnel::layout::street::width::WidthFunctionPtr(
        new ::com::kest::map::tarnel::layout::street::width::WidthFunctionConstant(5));
    t->fillStyle(view(kV1), record);
    EXPECT_DOUBLE_EQ(record->width, 10);  // 5 times L = 2
    EXPECT_DOUBLE_EQ(t->getTotalWidth(view(kV1)), 10 + 2 * record->borderWidth);
}

// Parts switched off keep their previous sizes in the record; the colours go.
TEST(LineStyleTemplateTest, RecordFilledTwiceKeepsSizesOfPartsSwitchedOff) {
    const LineStyleTemplatePtr t = configured(
        "width = \"3\" borderColor = \"blue\" borderWidth = \"1\" borderThreshold = \"4\" centerColor = \"yellow\" "
        "centerThreshold = \"4\" arrowColor = \"black\" arrowThreshold = \"4\"");
    const LineStylePtr record(new LineStyle());
    t->fillStyle(view(kV2), record);
    expectRecord(*record, {'-', 6, 'b', 2, 'y', 1.2, 0, 'k', 2.4, 2.4, 30, 0, 0.6});
    t->fillStyle(view(kV1), record);
    expectRecord(*record, {'-', 6, '-', 2, '-', 1.2, 0, '-', 2.4, 2.4, 30, 0, 0.6});
    t->fillStyle(view({10, 1, 2, 1, 1, 1}), record);
    expectRecord(*record, {'-', 6, 'b', 2, 'y', 1.2, 0, 'k', 2.4, 2.4, 30, 0, 0.6});
}

TEST(LineStyleTemplateTest, CapAndJoinWordsAreExact) {
    const auto writer = velmo::test::CapturingLogWriter::install();
    struct Case {
        const char* config;
        std::int32_t cap, join;
        std::vector<std::string> warnings;
    };
    const Case cases[] = {
        {"", 1, 1, {}},
        {"capRule = \"butt\" joinRule = \"miter\"", 0, 2, {}},
        {"capRule = \"square\" joinRule = \"bevel\"", 2, 0, {}},
        {"capRule = \"round\" joinRule = \"round\"", 1, 1, {}},
        {"capRule = \"Round\"", 1, 1, {"allowed cap styles: round, butt, square"}},
        {"joinRule = \"mitre\"", 1, 1, {"allowed join styles: round, bevel, miter"}},
        {"capRule = \"\" joinRule = \"BEVEL\"", 1, 1,
         {"allowed cap styles: round, butt, square", "allowed join styles: round, bevel, miter"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        writer->clear();
        const LineStyleTemplatePtr t = configured(c.config);
        EXPECT_EQ(t->capRule, c.cap);
        EXPECT_EQ(t->joinRule, c.join);
        EXPECT_EQ(writer->messages(), c.warnings);
        const LineStylePtr record(new LineStyle());
        t->fillStyle(view(kV1), record);
        EXPECT_EQ(record->cap, c.cap);
        EXPECT_EQ(record->join, c.join);
    }
    Debug::warningEnabled = false;
    writer->clear();
    configured("capRule = \"Round\" joinRule = \"x\"");
    EXPECT_TRUE(writer->messages().empty());
    Debug::warningEnabled = true;
}

TEST(LineStyleTemplateTest, ConfigurationErrorsLeaveInit) {
    for (const char* config : {"fillColor = \"nonsense\"", "width = \"1\" borderColor = \"1,2\" ",
                               "arrowColor = \"1,x,3\"", "centerColor = { a = \"1\" }"}) {
        SCOPED_TRACE(config);
        EXPECT_NE(velmo::test::failureOf<lang::ExceptionPtr>([&] { configured(config); }), "<no exception>");
    }
}

TEST(LineStyleTemplateTest, BuiltInCodeNeedsAWidthFunction) {
    const LineStyleTemplatePtr t(new LineStyleTemplate());
    t->fillColor = ::com::kest::map::tarnel::render::RenderColor::RED();
    const LineStylePtr record(new LineStyle());
    EXPECT_THROW(t->fillStyle(view(kV1), record), lang::NullPointerExceptionPtr);
    EXPECT_THROW(t->getClipMargin(view(kV1)), lang::NullPointerExceptionPtr);
    t->widthFunction = new ::com::kest::map::tarnel::layout::street::width::WidthFunctionConstant(2.5);
    t->fillStyle(view(kV3), record);
    EXPECT_DOUBLE_EQ(record->width, 7.5);
    EXPECT_EQ(record->fillColor.get(), colour('r'));
}

TEST(LineStyleTemplateTest, CopySharesColoursAndFunctions) {
    const LineStyleTemplatePtr t = configured("width = \"3\" borderColor = \"blue\" borderWidth = \"1\" capRule = \"butt\"");
    const LineStyleTemplatePtr copy(new LineStyleTemplate(*t));
    EXPECT_EQ(copy->widthFunction.getObject(), t->widthFunction.getObject());
    EXPECT_EQ(copy->borderWidthFunction.getObject(), t->borderWidthFunction.getObject());
    EXPECT_EQ(copy->borderColor.get(), t->borderColor.get());
    EXPECT_EQ(copy->capRule, 0);
}

// Widths of a class the library does not know: asked on every fill, at the view's scale.
class ScaleWidth : public ::com::kest::map::tarnel::layout::street::width::WidthFunctionConstant {
public:
    using WidthFunctionConstant::WidthFunctionConstant;
    double getWidth(double x) override {
        ++calls;
        if (width < 0) throw lang::ExceptionPtr(new lang::Exception(lang::String::fromUTF8("no width")));
        return width * x;
    }
    int calls = 0;
};

// A view whose line scale is its own.
class OwnLineScale : public velmo::test::FixedScaleTransformation {
public:
    using FixedScaleTransformation::FixedScaleTransformation;
    double getDensityZoom() override { return 0.75; }
};

TEST(LineStyleTemplateTest, WidthFunctionsOfOtherClassesAreAskedOnEveryFill) {
    const LineStyleTemplatePtr t = configured("borderColor = \"blue\" centerColor = \"yellow\" arrowColor = \"black\"");
    ScaleWidth* fill = new ScaleWidth(0.5);
    ScaleWidth* border = new ScaleWidth(0.25);
    ScaleWidth* center = new ScaleWidth(0.125);
    t->widthFunction = fill;
    t->borderWidthFunction = border;
    t->centerWidthFunction = center;
    // kV1: scaledPpu 4, L 2; kV2: scaledPpu 5, L 2. Widths are f(scaledPpu) x L.
    const LineStylePtr record(new LineStyle());
    for (int round = 1; round <= 2; ++round) {
        t->fillStyle(view(kV1), record);
        expectRecord(*record, {'-', 4, 'b', 2, 'y', 1, 0, 'k', 1.6, 1.6, 20, 0, 0.4});
        t->fillStyle(view(kV2), record);
        expectRecord(*record, {'-', 5, 'b', 2.5, 'y', 1.25, 0, 'k', 2, 2, 25, 0, 0.5});
        EXPECT_EQ(fill->calls, 2 * round);
        EXPECT_EQ(border->calls, 2 * round);
        EXPECT_EQ(center->calls, 2 * round);
    }
}

// A failing width function leaves the fill where it failed: what the earlier steps wrote stays.
TEST(LineStyleTemplateTest, FailingWidthFunctionStopsTheFill) {
    const LineStyleTemplatePtr t = configured(
        "fillColor = \"red\" width = \"3\" dashDistance = \"4\" capRule = \"butt\" borderColor = \"blue\" "
        "centerColor = \"yellow\" arrowColor = \"black\"");
    const LineStylePtr record(new LineStyle());
    record->borderWidth = 9;
    record->centerWidth = 8;
    t->borderWidthFunction = new ScaleWidth(-1);
    EXPECT_THROW(t->fillStyle(view(kV1), record), lang::ExceptionPtr);
    EXPECT_EQ(record->fillColor.get(), colour('r'));
    EXPECT_EQ(record->cap, 0);
    EXPECT_DOUBLE_EQ(record->width, 6);
    EXPECT_DOUBLE_EQ(record->dashDistance, 4);
    EXPECT_EQ(record->borderColor.get(), colour('b'));
    EXPECT_DOUBLE_EQ(record->borderWidth, 9);
    EXPECT_EQ(record->centerColor.get(), nullptr);
    EXPECT_DOUBLE_EQ(record->centerWidth, 8);

    t->borderWidthFunction = ::com::kest::map::tarnel::layout::street::width::WidthFunctionPtr();
    t->widthFunction = new ScaleWidth(-1);
    const LineStylePtr other(new LineStyle());
    EXPECT_THROW(t->fillStyle(view(kV1), other), lang::ExceptionPtr);
    EXPECT_EQ(other->fillColor.get(), colour('r'));
    EXPECT_EQ(other->cap, 0);
    EXPECT_DOUBLE_EQ(other->width, 1.0);
    EXPECT_EQ(other->borderColor.get(), nullptr);
}

// The line scale comes from the view: the library's own classes and one that computes it itself.
TEST(LineStyleTemplateTest, LineScaleOfTheView) {
    using ::com::kest::map::tarnel::layout::street::transform::LinearPointTransformation;
    const LineStyleTemplatePtr t = configured("width = \"3\" borderColor = \"blue\" arrowColor = \"black\"");
    const ::tolv::base::java::lang::TypedPtr<LinearPointTransformation,
                                             ::com::kest::map::tarnel::layout::street::transform::DrawPointTransformationPtr>
        linear(new LinearPointTransformation());
    linear->setOutput(0, 0, 400, 300);
    linear->setView(10, 50, 0.2);
    linear->setDensity(1.5);
    linear->setMagnification(2, 1.25);
    const LineStylePtr record(new LineStyle());
    // L = 2 x 1.25 x 1.5 = 3.75: width 11.25, border 0.2 x 11.25 = 2.25 raised to L.
    t->fillStyle(linear, record);
    expectRecord(*record, {'-', 11.25, 'b', 3.75, '-', 0, 0, 'k', 4.5, 4.5, 56.25, 0, 1.125});
    EXPECT_DOUBLE_EQ(t->getTotalWidth(linear), 11.25 + 2 * 2.25);

    // L = 0.75 whatever the view's fields say: width 2.25, border 0.45 raised to 0.75.
    const ::tolv::base::java::lang::TypedPtr<OwnLineScale, velmo::test::FixedScaleTransformationPtr> own(
        new OwnLineScale(kV1));
    t->fillStyle(own, record);
    expectRecord(*record, {'-', 2.25, 'b', 0.75, '-', 0, 0, 'k', 0.9, 0.9, 11.25, 0, 0.225});
    EXPECT_DOUBLE_EQ(t->getTotalWidth(own), 2.25 + 2 * 0.45);
}

// Read without a call for the library's views, asked otherwise: the same bits as the view's own answer.
TEST(LineStyleTemplateTest, LineScaleAsTheViewComputesIt) {
    namespace transform = ::com::kest::map::tarnel::layout::street::transform;
    const transform::DrawPointTransformationPtr views[] = {
        transform::DrawPointTransformationPtr(new transform::LinearPointTransformation()),
        transform::DrawPointTransformationPtr(new transform::MercatorTransformation()),
        transform::DrawPointTransformationPtr(new transform::Proj4NativeTransformation()),
        transform::DrawPointTransformationPtr(new OwnLineScale(kV3)),
    };
    for (const auto& v : views) {
        v->setDensity(1.1);
        v->setMagnification(0.3, 7.7);
        const double expected = v->getDensityZoom();
        EXPECT_EQ(std::bit_cast<std::uint64_t>(::com::kest::map::tarnel::layout::street::style::lineScale(*v)),
                  std::bit_cast<std::uint64_t>(expected));
    }
}

}  // namespace
