#include "toolkit/layout/labeling/sign/SignLabel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ExtendedRecordingEngine.h"
#include "support/LabelingFixtures.h"
#include "support/RecordingRenderEngine.h"
#include "support/RuntimeText.h"
#include "support/SdfValues.h"
#include "tolv/base/java/lang/Exception.h"
#include "toolkit/geo/PerspectiveMatrix.h"
#include "toolkit/layout/labeling/sign/LabelGeneratorSign.h"

namespace labeling = com::kest::map::tarnel::layout::labeling;
namespace sign = labeling::sign;
namespace lang = tolv::base::java::lang;
namespace render = com::kest::map::tarnel::render;
namespace geo = com::kest::map::tarnel::geo;
using com::kest::map::tarnel::util::locator::StreamLocatorPtr;
using sign::LabelGeneratorSign;
using sign::LabelGeneratorSignPtr;
using sign::SignLabelPtr;
using velmo::test::callsWithLabelState;
using velmo::test::ExtendedRecordingEngine;
using velmo::test::ExtendedRecordingEnginePtr;
using velmo::test::RecordingRenderEngine;
using velmo::test::RecordingRenderEnginePtr;
using velmo::test::parsedText;
using velmo::test::str;

namespace {

// Halo 0.2 of the ascent 10 (2 px), shadow 2, 3, border 1.5, corners 4 x 5. For "abcd" (28 px)
// at the point (100, 100) the box with its margin is (84.5, 93.5), 32 x 14, the text starts at
// (86.5, 104.5).
const char* const kFull =
    "font = \"A,9\" textBorderColor = \"white\" textBorderWidth = \"0.2\" textShadowColor = \"blue\" "
    "textShadowXOffset = \"2\" textShadowYOffset = \"3\" backgroundColor = \"yellow\" borderColor = \"red\" "
    "borderWidth = \"1.5\" roundOff = \"4,5\"";

SignLabelPtr labelOf(const std::string& config, const render::RenderEnginePtr& engine,
                     LabelGeneratorSignPtr* generator = nullptr) {
    const LabelGeneratorSignPtr g(new LabelGeneratorSign());
    g->init(parsedText(config), StreamLocatorPtr());
    const geo::DoubleGeometryPtr point(new geo::DoubleGeometry());
    point->addPointPart(100, 100);
    engine->setBounds(0, 0, 1000, 1000);
    g->startLabels(render::RenderContextPtr(), engine, point, str("abcd"), g->fontList->getFont(0, {}));
    if (generator != nullptr) *generator = g;
    return SignLabelPtr(g->nextLabel(labeling::LabelPtr()));
}

// Throws from the first string drawn.
class FailingEngine;
using FailingEnginePtr = lang::TypedPtr<FailingEngine, RecordingRenderEnginePtr>;
class FailingEngine : public lang::Extends<FailingEngine, RecordingRenderEngine> {
    TOLV_CLASS(FailingEngine, "velmo.test.FailingEngine", None)
public:
    FailingEngine() = default;
    FailingEngine(const FailingEngine&) = default;
    void renderString(const lang::StringPtr&, double, double) override {
        throw lang::ExceptionPtr(new lang::Exception(str("draw failed")));
    }
};

}  // namespace

TEST(SignLabelTest, Paint2DDrawsBorderBackgroundHaloShadowAndTextInPixels) {
    const RecordingRenderEnginePtr engine(new RecordingRenderEngine());
    const SignLabelPtr label = labelOf(kFull, engine);
    ASSERT_FALSE(label.isNull());
    const geo::PerspectiveMatrixPtr kept(new geo::PerspectiveMatrix());
    engine->setTransformation(kept);
    label->paint(render::RenderContextPtr(), engine);
    EXPECT_EQ(callsWithLabelState(*engine), (std::vector<std::string>{
                                     "renderRoundRect(84.5,93.5,32,14,4,5) 1,0,0 w=3 b=0",
                                     "renderFilledRoundRect(84.5,93.5,32,14,4,5) 1,1,0 w=3 b=0",
                                     "renderStringBorder(abcd,86.5,104.5) 1,1,1 w=3 b=2",
                                     "renderString(abcd,88.5,107.5) 0,0,1 w=3 b=0",
                                     "renderString(abcd,86.5,104.5) 0,0,0 w=3 b=0",
                                 }));
    EXPECT_EQ(engine->getTransformation().get(), kept.get());

    // Without any decoration only the text is drawn.
    const RecordingRenderEnginePtr plain(new RecordingRenderEngine());
    labelOf("font = \"A,9\"", plain)->paint(render::RenderContextPtr(), plain);
    EXPECT_EQ(plain->lines(), (std::vector<std::string>{"renderString(abcd,86.5,104.5)"}));
}

TEST(SignLabelTest, LabelsPaintWithTheGeneratorsCurrentSettings) {
    const RecordingRenderEnginePtr engine(new RecordingRenderEngine());
    LabelGeneratorSignPtr g;
    const SignLabelPtr label = labelOf("font = \"A,9\"", engine, &g);
    g->setTextColor(render::RenderColor::RED());
    g->backgroundColor = render::RenderColor::GREEN();
    label->paint(render::RenderContextPtr(), engine);
    EXPECT_EQ(callsWithLabelState(*engine), (std::vector<std::string>{"renderFilledRoundRect(86.5,94.5,28,12,0,0) 0,1,0 w=1 b=0",
                                                           "renderString(abcd,86.5,104.5) 1,0,0 w=1 b=0"}));
    g->setTextColor(render::RenderColorPtr());
    EXPECT_EQ(g->textColor.get(), render::RenderColor::BLACK().get());
}

TEST(SignLabelTest, TheTransformationComesBackWhenDrawingFails) {
    const FailingEnginePtr engine(new FailingEngine());
    const SignLabelPtr label = labelOf("font = \"A,9\"", engine);
    const geo::PerspectiveMatrixPtr kept(new geo::PerspectiveMatrix());
    engine->setTransformation(kept);
    EXPECT_THROW(label->paint(render::RenderContextPtr(), engine), lang::ExceptionPtr);
    EXPECT_EQ(engine->getTransformation().get(), kept.get());
}

TEST(SignLabelTest, Paint3DDrawsABillboardRelativeToTheBox) {
    const ExtendedRecordingEnginePtr engine(new ExtendedRecordingEngine());
    labelOf(kFull, engine)->paint(render::RenderContextPtr(), engine);
    // The engine starts with line width 1; the border width keeps the halo's after the halo.
    EXPECT_EQ(callsWithLabelState(*engine), (std::vector<std::string>{
                                     "beginBillboard(100.5,100.5,32,14) 0,0,0 w=1 b=0",
                                     "renderFilledRoundRect(0,0,32,14,4,5) 1,1,0 w=1 b=0",
                                     "renderRoundRect(1,1,30,12,4,5) 1,0,0 w=1 b=0",
                                     "renderStringBorder(abcd,2,11) 1,1,1 w=1 b=2",
                                     "renderString(abcd,4,14) 0,0,1 w=1 b=2",
                                     "renderString(abcd,2,11) 0,0,0 w=1 b=2",
                                     "endBillboard() 0,0,0 w=1 b=2",
                                 }));

    // Switched off: the flat drawing, also on an engine with the extension.
    const ExtendedRecordingEnginePtr flat(new ExtendedRecordingEngine());
    labelOf(std::string(kFull) + " enable3D = \"false\"", flat)->paint(render::RenderContextPtr(), flat);
    ASSERT_EQ(flat->calls().size(), 5u);
    EXPECT_EQ(flat->calls()[0].line(), "renderRoundRect(84.5,93.5,32,14,4,5)");
}
