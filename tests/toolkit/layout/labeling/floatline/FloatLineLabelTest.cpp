#include "toolkit/layout/labeling/floatline/FloatLineLabel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LabelingFixtures.h"
#include "support/RecordingRenderEngine.h"
#include "support/RuntimeText.h"
#include "support/SdfValues.h"
#include "tolv/base/java/lang/Exception.h"
#include "toolkit/geo/PerspectiveMatrix.h"
#include "toolkit/layout/labeling/floatline/LineLabelGeneratorFloat.h"

namespace labeling = com::kest::map::tarnel::layout::labeling;
namespace floatline = labeling::floatline;
namespace lang = tolv::base::java::lang;
namespace render = com::kest::map::tarnel::render;
namespace geo = com::kest::map::tarnel::geo;
using com::kest::map::tarnel::util::locator::StreamLocatorPtr;
using floatline::FloatLineLabel;
using floatline::FloatLineLabelPtr;
using floatline::LineLabelGeneratorFloat;
using floatline::LineLabelGeneratorFloatPtr;
using velmo::test::callsWithLabelState;
using velmo::test::RecordingRenderEngine;
using velmo::test::RecordingRenderEnginePtr;
using velmo::test::parsedText;
using velmo::test::str;

namespace {

LineLabelGeneratorFloatPtr configured(const std::string& extra) {
    return velmo::test::configuredGenerator<LineLabelGeneratorFloat>(extra);
}

// "AB" on the line (0, 100) .. (200, 100): B centred at (100, 100), A at (93, 100); baselines
// start at 96.5 and 89.5, 4 px below the centres.
FloatLineLabelPtr labelOn(const LineLabelGeneratorFloatPtr& g, const render::RenderEnginePtr& engine,
                          const char* text = "AB", const labeling::LabelPtr& reuse = {}) {
    const geo::DoubleGeometryPtr line(new geo::DoubleGeometry());
    line->startLine(0, 100);
    line->lineTo(200, 100);
    g->startLabels(render::RenderContextPtr(), engine, line, str(text), g->fontList->getFont(0, {}));
    return FloatLineLabelPtr(g->nextLabel(reuse));
}

}  // namespace

TEST(FloatLineLabelTest, PaintOrderHaloBandShadowText) {
    const RecordingRenderEnginePtr engine(new RecordingRenderEngine());
    const LineLabelGeneratorFloatPtr g =
        configured("textBorderColor = \"white\" backgroundColor = \"yellow\" borderColor = \"red\" "
                   "textShadowColor = \"blue\" textShadowXOffset = \"2\" textShadowYOffset = \"3\"");
    const FloatLineLabelPtr l = labelOn(g, engine);
    ASSERT_FALSE(l.isNull());
    const geo::PerspectiveMatrixPtr kept(new geo::PerspectiveMatrix());
    engine->setTransformation(kept);
    l->paint(render::RenderContextPtr(), engine);
    // The halo is 0.15 of the ascent; the band is ascent + descent wide through the centres.
    EXPECT_EQ(callsWithLabelState(*engine), (std::vector<std::string>{
                                     "renderRotatedStringBorder(A,89.5,104,0) 1,1,1 w=1 b=1.5",
                                     "renderRotatedStringBorder(B,96.5,104,0) 1,1,1 w=1 b=1.5",
                                     "renderGeometry(" + engine->calls()[2].text + ") 1,0,0 w=12 b=1.5",
                                     "renderGeometry(" + engine->calls()[3].text + ") 1,1,0 w=12 b=0",
                                     "renderRotatedString(A,91.5,107,0) 0,0,1 w=12 b=0",
                                     "renderRotatedString(B,98.5,107,0) 0,0,1 w=12 b=0",
                                     "renderRotatedString(A,89.5,104,0) 0,0,0 w=12 b=0",
                                     "renderRotatedString(B,96.5,104,0) 0,0,0 w=12 b=0",
                                 }));
    // The band runs from the first character's centre to the last.
    EXPECT_EQ(engine->calls()[2].text, engine->calls()[3].text);
    EXPECT_NE(engine->calls()[2].text.find("93 100"), std::string::npos) << engine->calls()[2].text;
    EXPECT_LT(engine->calls()[2].text.find("93 100"), engine->calls()[2].text.find("100 100"));
    EXPECT_EQ(engine->getTransformation().get(), kept.get());

    // Plain: the characters alone. Band colour only: no outline. Border colour alone: nothing.
    struct Case {
        const char* config;
        std::size_t calls;
    };
    const Case cases[] = {{"", 2}, {"backgroundColor = \"yellow\"", 3}, {"borderColor = \"red\"", 2}};
    for (const Case& c : cases) {
        const RecordingRenderEnginePtr e(new RecordingRenderEngine());
        const FloatLineLabelPtr plain = labelOn(configured(c.config), e);
        plain->paint(render::RenderContextPtr(), e);
        EXPECT_EQ(e->calls().size(), c.calls) << c.config;
        EXPECT_EQ(e->calls().back().line(), "renderRotatedString(B,96.5,104,0)") << c.config;
    }
}

TEST(FloatLineLabelTest, LabelsReadTheirGeneratorsColoursWhenPainted) {
    const RecordingRenderEnginePtr engine(new RecordingRenderEngine());
    const LineLabelGeneratorFloatPtr g = configured("");
    const FloatLineLabelPtr l = labelOn(g, engine);
    g->textColor = render::RenderColor::GREEN();
    l->paint(render::RenderContextPtr(), engine);
    EXPECT_EQ(velmo::test::labelState(engine->calls()[0]), "0,1,0 w=1 b=0");
    // A band configured after the layout has no centres to follow: it is left out.
    g->backgroundColor = render::RenderColor::YELLOW();
    engine->clearCalls();
    l->paint(render::RenderContextPtr(), engine);
    EXPECT_EQ(engine->calls().size(), 2u);
}

// A label handed from a generator without band to one with a band, and from a short text to a
// longer one, gets centre arrays as long as its text (checked under AddressSanitizer too).
TEST(FloatLineLabelTest, AReusedLabelGetsCentresForItsBand) {
    const RecordingRenderEnginePtr engine(new RecordingRenderEngine());
    const FloatLineLabelPtr first = labelOn(configured(""), engine, "ABCDE");
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(first->cx.isNull());
    const LineLabelGeneratorFloatPtr banded = configured("backgroundColor = \"yellow\"");
    const FloatLineLabelPtr again = labelOn(banded, engine, "ABC", first);
    ASSERT_EQ(again.get(), first.get());
    ASSERT_FALSE(again->cx.isNull());
    EXPECT_EQ(again->cx->length, 3);
    // x was long enough and is kept.
    EXPECT_EQ(again->x->length, 5);
    const FloatLineLabelPtr longer = labelOn(banded, engine, "ABCDEFG", again);
    ASSERT_EQ(longer.get(), first.get());
    EXPECT_EQ(longer->cx->length, 7);
    EXPECT_EQ(longer->x->length, 7);
    EXPECT_EQ((*longer->cx)[6], 121);
    longer->paint(render::RenderContextPtr(), engine);
    EXPECT_EQ(engine->calls().size(), 8u);
}

namespace {

class FailingEngine;
using FailingEnginePtr = lang::TypedPtr<FailingEngine, RecordingRenderEnginePtr>;
class FailingEngine : public lang::Extends<FailingEngine, RecordingRenderEngine> {
    TOLV_CLASS(FailingEngine, "velmo.test.FloatFailingEngine", None)
public:
    FailingEngine() = default;
    FailingEngine(const FailingEngine&) = default;
    void renderRotatedString(const lang::StringPtr&, double, double, double) override {
        throw lang::ExceptionPtr(new lang::Exception(str("draw failed")));
    }
};

}  // namespace

TEST(FloatLineLabelTest, TheTransformationAndTheBandComeBackWhenDrawingFails) {
    const FailingEnginePtr engine(new FailingEngine());
    const FloatLineLabelPtr l = labelOn(configured("backgroundColor = \"yellow\""), engine);
    const geo::PerspectiveMatrixPtr kept(new geo::PerspectiveMatrix());
    engine->setTransformation(kept);
    EXPECT_THROW(l->paint(render::RenderContextPtr(), engine), lang::ExceptionPtr);
    EXPECT_EQ(engine->getTransformation().get(), kept.get());
    // The band's geometry went back to the pool: the next one handed out keeps its arrays.
    const geo::DoubleGeometryPtr pooled = geo::DoubleGeometry::obtain();
    EXPECT_EQ(pooled->size, 0);
    EXPECT_FALSE(pooled->x.isNull());
}
