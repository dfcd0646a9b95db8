#include "toolkit/layout/labeling/LabelGenerator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Failures.h"
#include "support/RecordingRenderEngine.h"
#include "support/RuntimeText.h"
#include "support/SdfValues.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/Exception.h"
#include "toolkit/layout/street/transform/LinearPointTransformation.h"

namespace labeling = com::kest::map::tarnel::layout::labeling;
namespace lang = tolv::base::java::lang;
namespace render = com::kest::map::tarnel::render;
using com::kest::map::tarnel::geo::DoubleGeometryPtr;
using com::kest::map::tarnel::layout::street::transform::DrawPointTransformationPtr;
using com::kest::map::tarnel::layout::street::transform::LinearPointTransformation;
using com::kest::map::tarnel::util::locator::StreamLocatorPtr;
using labeling::LabelGenerator;
using labeling::LabelGeneratorPtr;
using velmo::test::parsedText;
using velmo::test::str;
using velmo::test::utf8;

namespace {

class StartProbe;
using StartProbePtr = lang::TypedPtr<StartProbe, LabelGeneratorPtr>;

// Writes down the font and text of every feature it is started on.
class StartProbe : public lang::Extends<StartProbe, LabelGenerator> {
    TOLV_CLASS(StartProbe, "velmo.test.StartProbe", None)
public:
    StartProbe() = default;
    StartProbe(const StartProbe&) = default;
    void startLabels(const render::RenderContextPtr&, const render::RenderEnginePtr&, const DoubleGeometryPtr&,
                     const lang::StringPtr& text, const render::RenderFontPtr& font) override {
        started.push_back(utf8(text) + "/" + std::to_string(font->getSize(1.0)));
    }
    std::vector<std::string> started;
};

LabelGeneratorPtr configured(const std::string& sdf) {
    const LabelGeneratorPtr g(new StartProbe());
    g->init(parsedText(sdf), StreamLocatorPtr());
    return g;
}

DrawPointTransformationPtr atScale(double scaledPpu) {
    const DrawPointTransformationPtr t(new LinearPointTransformation());
    t->scaledPpu = scaledPpu;
    return t;
}

}  // namespace

TEST(LabelGeneratorTest, DistancesAndTheDuplicateRule) {
    struct Case {
        const char* sdf;
        double sameLabel, sameGenerator, other;
    };
    const Case cases[] = {
        {"font = \"A,9\"", 0, 0, 0},
        {"font = \"A,9\" sameGeneratorSameLabelDistance = \"40\" sameGeneratorDistance = \"12.5\" otherDistance = \"3\"",
         40, 12.5, 3},
        {"font = \"A,9\" duplicateLabel = \"true\" sameGeneratorSameLabelDistance = \"40\"", 40, 0, 0},
        // The duplicate rule wins over a configured distance.
        {"font = \"A,9\" duplicateLabel = \"false\" sameGeneratorSameLabelDistance = \"40\" otherDistance = \"2\"",
         lang::Double::MAX_VALUE, 0, 2},
    };
    for (const Case& c : cases) {
        const LabelGeneratorPtr g = configured(c.sdf);
        EXPECT_EQ(g->sameGeneratorSameLabelDistance, c.sameLabel) << c.sdf;
        EXPECT_EQ(g->sameGeneratorDistance, c.sameGenerator) << c.sdf;
        EXPECT_EQ(g->otherDistance, c.other) << c.sdf;
    }
    EXPECT_EQ(lang::Double::MAX_VALUE, 1.7976931348623157e308);
}

// "Main*,Bus stop": the pieces are not trimmed, so a leading blank escapes them.
TEST(LabelGeneratorTest, ExcludedTextsAreCaseSensitivePiecesAsWritten) {
    struct Case {
        const char* sdf;
        const char* text;
        bool allowed;
    };
    const Case cases[] = {
        {"font = \"A,9\" excludeLabel = \"Main*,Bus stop\"", "Main Street", false},
        {"font = \"A,9\" excludeLabel = \"Main*,Bus stop\"", "Bus stop", false},
        {"font = \"A,9\" excludeLabel = \"Main*,Bus stop\"", " Bus stop", true},
        {"font = \"A,9\" excludeLabel = \"Main*,Bus stop\"", " Main Street", true},
        {"font = \"A,9\" excludeLabel = \"Main*,Bus stop\"", "main street", true},
        {"font = \"A,9\" excludeLabel = \"Main*, Bus stop\"", "Bus stop", true},
        {"font = \"A,9\" excludeLabel = \"Main*, Bus stop\"", " Bus stop", false},
        {"font = \"A,9\"", "Main Street", true},
    };
    for (const Case& c : cases) EXPECT_EQ(configured(c.sdf)->isAllowed(str(c.text)), c.allowed) << c.sdf << " " << c.text;
}

TEST(LabelGeneratorTest, CreateLabelsStartsWithTheFontOfTheSizeOrNotAtAll) {
    const LabelGeneratorPtr g =
        configured("fontAuto = { minSize = \"8\" maxSize = \"12\" stepSize = \"2\" font = \"Sans,30\" }");
    const velmo::test::RecordingRenderEnginePtr e(new velmo::test::RecordingRenderEngine());
    const render::RenderContextPtr context(new render::RenderContext());
    g->createLabels(context, e, atScale(1), DoubleGeometryPtr(), str("Elm"), 9);
    g->createLabels(context, e, atScale(1), DoubleGeometryPtr(), str("Oak"), -1);
    g->createLabels(context, e, atScale(1), DoubleGeometryPtr(), str("Ash"), 100);
    EXPECT_EQ(StartProbePtr(g)->started, (std::vector<std::string>{"Elm/10", "Ash/12"}));
    // setFont: one font for every size.
    g->setFont(render::RenderFontPtr(new render::RenderFont(str("Mono"), 0, 7)));
    g->createLabels(context, e, atScale(1), DoubleGeometryPtr(), str("Fir"), -1);
    EXPECT_EQ(StartProbePtr(g)->started.back(), "Fir/7");
    EXPECT_TRUE(e->lines().empty());
}

TEST(LabelGeneratorTest, BaseStepsAreNotImplementedAndDisposeDoesNothing) {
    const LabelGeneratorPtr g(new LabelGenerator());
    EXPECT_TRUE(g->isAllowed(str("x")));
    EXPECT_TRUE(g->fontList.isNull());
    EXPECT_TRUE(velmo::test::notImplemented([&] { g->nextLabel(labeling::LabelPtr()); }));
    EXPECT_TRUE(velmo::test::notImplemented([&] { g->finish(); }));
    EXPECT_TRUE(velmo::test::notImplemented([&] {
        g->startLabels(render::RenderContextPtr(), render::RenderEnginePtr(), DoubleGeometryPtr(), str("x"),
                       render::RenderFontPtr());
    }));
    g->dispose();
    // The copy shares the excluded texts and the font list.
    const LabelGeneratorPtr c = configured("font = \"A,9\" excludeLabel = \"X\" otherDistance = \"5\"");
    const LabelGeneratorPtr copy(new LabelGenerator(*c));
    EXPECT_EQ(copy->excludedLabels.get(), c->excludedLabels.get());
    EXPECT_EQ(copy->fontList.get(), c->fontList.get());
    EXPECT_EQ(copy->otherDistance, 5.0);
}

TEST(LabelGeneratorTest, ConfigurationWithoutFontFails) {
    EXPECT_EQ(velmo::test::failureOf<lang::ExceptionPtr>([] { configured("otherDistance = \"5\""); }),
              "In SDFNodeBase '': no valid font description in >font< (<string>:1)");
}
