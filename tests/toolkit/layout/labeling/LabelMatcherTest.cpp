#include "toolkit/layout/labeling/LabelMatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/MemoryFigures.h"
#include "support/CapturingLogWriter.h"
#include "support/Failures.h"
#include "support/RecordingRenderEngine.h"
#include "support/ScriptedLabelGenerator.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "toolkit/render/RenderColor.h"

namespace labeling = com::kest::map::tarnel::layout::labeling;
namespace lang = tolv::base::java::lang;
namespace render = com::kest::map::tarnel::render;
using com::kest::map::tarnel::geo::BoundingBox;
using com::kest::map::tarnel::geo::BoundingBoxPtr;
using labeling::LabelConstraint;
using labeling::LabelConstraintPtr;
using labeling::LabelMatcher;
using labeling::LabelMatcherPtr;
using labeling::LabelPtr;
using labeling::LabelTag;
using labeling::LabelTagPtr;
using velmo::test::RecordingRenderEngine;
using velmo::test::RecordingRenderEnginePtr;
using velmo::test::ScriptedCandidate;
using velmo::test::ScriptedLabelGenerator;
using velmo::test::ScriptedLabelGeneratorPtr;

namespace {

using Boxes = std::vector<std::vector<double>>;

// A plain box or, with sub-boxes, their union.
struct Shape {
    double x = 0, y = 0, w = 0, h = 0;
    Boxes boxes;
};

LabelConstraintPtr constraintOf(const Shape& s) {
    const LabelConstraintPtr c(new LabelConstraint());
    c->set(s.x, s.y, s.w, s.h);
    for (const auto& b : s.boxes) c->addBox(b[0], b[1], b[2], b[3]);
    return c;
}

ScriptedCandidate candidateOf(const Shape& s, std::optional<std::string> text, const LabelTagPtr& tag) {
    ScriptedCandidate c;
    c.x = s.x;
    c.y = s.y;
    c.width = s.w;
    c.height = s.h;
    c.boxes = s.boxes;
    c.text = std::move(text);
    c.tag = tag.get();
    return c;
}

// One label of the scripted generator g.
LabelPtr labelOf(const ScriptedLabelGeneratorPtr& g, const Shape& s, std::optional<std::string> text,
                 const LabelTagPtr& tag) {
    g->script({candidateOf(s, std::move(text), tag)});
    return g->nextLabel(LabelPtr());
}

LabelTagPtr tagOf(double sameLabel, double sameGenerator, double other) {
    const LabelTagPtr t(new LabelTag());
    t->setDistances(sameLabel, sameGenerator, other);
    return t;
}

}  // namespace

// Distances worked out by hand: tag A keeps 50 px to its own equal texts, 20 px to its other
// labels and 5 px to anyone else's; tag B keeps 0 to others; "dup" is duplicateLabel false.
TEST(LabelMatcherTest, PlacementTestTable) {
    const LabelTagPtr a = tagOf(50, 20, 5);
    const LabelTagPtr b = tagOf(0, 0, 0);
    const LabelTagPtr big = tagOf(0, 0, 100);
    const LabelTagPtr dup = tagOf(lang::Double::MAX_VALUE, 0, 0);
    const Shape unit{0, 0, 10, 10, {}};
    // An L of two sub-boxes whose outer box is (0,0)-(10,10); its inside corner is free.
    const Shape ell{0, 0, 0, 0, {{0, 0, 10, 2}, {0, 0, 2, 10}}};
    struct Placed {
        Shape shape;
        std::optional<std::string> text;
        LabelTagPtr tag;
    };
    struct Case {
        const char* name;
        bool viewBox;  // (0, 0, 100, 100)
        std::vector<Shape> constraints;
        std::vector<Placed> placed;
        Shape candidate;
        std::optional<std::string> text;
        LabelTagPtr tag;
        bool accepted;
    };
    const std::optional<std::string> none;
    const Case cases[] = {
        {"no view box, far out", false, {}, {}, {-5000, 9000, 10, 10, {}}, "x", a, true},
        {"touches the view box inside (top left)", true, {}, {}, {0, 0, 10, 10, {}}, "x", a, true},
        {"touches the view box inside (bottom right)", true, {}, {}, {90, 90, 10, 10, {}}, "x", a, true},
        {"crosses the left edge", true, {}, {}, {-0.001, 0, 10, 10, {}}, "x", a, false},
        {"crosses the right edge", true, {}, {}, {90.001, 0, 10, 10, {}}, "x", a, false},
        {"crosses the bottom edge", true, {}, {}, {0, 90.5, 10, 10, {}}, "x", a, false},
        {"shares an edge with a constraint", false, {unit}, {}, {10, 0, 10, 10, {}}, "x", a, false},
        {"shares a corner with a constraint", false, {unit}, {}, {10, 10, 5, 5, {}}, "x", a, false},
        {"just clear of a constraint", false, {unit}, {}, {10.001, 0, 10, 10, {}}, "x", a, true},
        {"inside the outer box of sub-boxes, on none", false, {ell}, {}, {5, 5, 4, 4, {}}, "x", a, true},
        {"on one sub-box", false, {ell}, {}, {1, 5, 4, 4, {}}, "x", a, false},
        {"sub-boxes against sub-boxes, apart", false, {ell}, {}, {0, 0, 0, 0, {{5, 5, 4, 4}}}, "x", a, true},
        {"constraints ignore every distance", false, {unit}, {}, {10.5, 0, 10, 10, {}}, "x", big, true},
        {"no tag: labels as constraints", false, {}, {{unit, "x", a}}, {10, 0, 10, 10, {}}, "x", LabelTagPtr(), false},
        {"no tag: clear at no distance", false, {}, {{unit, "x", a}}, {10.5, 0, 10, 10, {}}, "x", LabelTagPtr(), true},
        {"same text within 50", false, {}, {{unit, "Main", a}}, {60, 0, 10, 10, {}}, "Main", a, false},
        {"same text beyond 50", false, {}, {{unit, "Main", a}}, {60.5, 0, 10, 10, {}}, "Main", a, true},
        {"texts compare case-sensitively", false, {}, {{unit, "Main", a}}, {35, 0, 10, 10, {}}, "main", a, true},
        {"other text within 20", false, {}, {{unit, "Main", a}}, {30, 0, 10, 10, {}}, "Side", a, false},
        {"other text beyond 20", false, {}, {{unit, "Main", a}}, {30.5, 0, 10, 10, {}}, "Side", a, true},
        {"null text uses the generator distance", false, {}, {{unit, "Main", a}}, {30, 0, 10, 10, {}}, none, a, false},
        {"null against null, same generator", false, {}, {{unit, none, a}}, {30, 0, 10, 10, {}}, none, a, false},
        {"null against null, beyond 20", false, {}, {{unit, none, a}}, {31, 0, 10, 10, {}}, none, a, true},
        {"another tag: candidate's other distance", false, {}, {{unit, "x", b}}, {15, 0, 10, 10, {}}, "y", a, false},
        {"another tag beyond 5", false, {}, {{unit, "x", b}}, {15.5, 0, 10, 10, {}}, "y", a, true},
        {"the placed label's large distance is not used", false, {}, {{unit, "x", big}}, {10.5, 0, 10, 10, {}},
         "y", b, true},
        {"a placed label without tag is another", false, {}, {{unit, "x", LabelTagPtr()}}, {14, 0, 10, 10, {}},
         "y", a, false},
        {"no duplicates anywhere", false, {}, {{unit, "Main", dup}}, {1e9, -1e9, 10, 10, {}}, "Main", dup, false},
        {"no duplicates, other text", false, {}, {{unit, "Main", dup}}, {10.5, 0, 10, 10, {}}, "Side", dup, true},
        // The placed L grown by 5: its arms reach (15, 7) and (7, 15); a box at (8, 8) misses them.
        {"grown sub-boxes miss", false, {}, {{ell, "x", b}}, {8, 8, 3, 3, {}}, "y", a, true},
        {"grown sub-boxes hit", false, {}, {{ell, "x", b}}, {12, 6, 3, 3, {}}, "y", a, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LabelMatcherPtr m(new LabelMatcher());
        if (c.viewBox) m->setViewBox(BoundingBoxPtr(new BoundingBox(0, 0, 100, 100)));
        for (const Shape& s : c.constraints) m->addConstraint(constraintOf(s));
        const ScriptedLabelGeneratorPtr g(new ScriptedLabelGenerator());
        for (const Placed& p : c.placed) m->addLabel(labelOf(g, p.shape, p.text, p.tag));
        EXPECT_EQ(m->isPlaceable(labelOf(g, c.candidate, c.text, c.tag)), c.accepted);
        EXPECT_EQ(m->testCount, 1);
    }
}

TEST(LabelMatcherTest, IsFreeAppliesNoDistanceAndCountsNothing) {
    const LabelMatcherPtr m(new LabelMatcher());
    const ScriptedLabelGeneratorPtr g(new ScriptedLabelGenerator());
    m->addLabel(labelOf(g, {0, 0, 10, 10, {}}, "x", tagOf(100, 100, 100)));
    m->addConstraint(constraintOf({0, 0, 0, 0, {{50, 0, 10, 2}, {50, 0, 2, 10}}}));
    struct Case {
        double x, y, w, h;
        bool viewBox, free;
    };
    const Case cases[] = {
        {10.5, 0, 5, 5, false, true},  {10, 0, 5, 5, false, false},   {55, 5, 4, 4, false, true},
        {51, 5, 4, 4, false, false},   {95, 95, 5, 5, true, true},    {95, 95, 5.5, 5, true, false},
        {-1, 50, 5, 5, false, true},   {-1, 50, 5, 5, true, false},
    };
    for (const Case& c : cases) {
        m->setViewBox(c.viewBox ? BoundingBoxPtr(new BoundingBox(0, 0, 100, 100)) : BoundingBoxPtr());
        EXPECT_EQ(m->isFree(BoundingBoxPtr(new BoundingBox(c.x, c.y, c.w, c.h))), c.free) << c.x << "," << c.y;
    }
    EXPECT_EQ(m->testCount, 0);
}

TEST(LabelMatcherTest, SetViewBoxKeepsTheReference) {
    const LabelMatcherPtr m(new LabelMatcher());
    const BoundingBoxPtr view(new BoundingBox(0, 0, 100, 100));
    m->setViewBox(view);
    const ScriptedLabelGeneratorPtr g(new ScriptedLabelGenerator());
    const LabelPtr l = labelOf(g, {150, 0, 10, 10, {}}, "x", g);
    EXPECT_FALSE(m->isPlaceable(l));
    view->width = 200;
    EXPECT_TRUE(m->isPlaceable(l));
}

TEST(LabelMatcherTest, PlaceLabelOffersTheSpareBackAndFinishesOnce) {
    const LabelMatcherPtr m(new LabelMatcher());
    m->addConstraint(constraintOf({0, 0, 100, 10, {}}));
    const ScriptedLabelGeneratorPtr g(new ScriptedLabelGenerator());
    g->script({candidateOf({0, 0, 10, 10, {}}, "a", g), candidateOf({20, 5, 10, 10, {}}, "b", g),
               candidateOf({20, 20, 10, 10, {}}, "c", g), candidateOf({40, 40, 10, 10, {}}, "d", g)});
    EXPECT_TRUE(m->placeLabel(g));
    EXPECT_EQ(g->finishCount, 1);
    EXPECT_EQ(g->nextLabelCount, 3);
    ASSERT_EQ(g->handedBack.size(), 3u);
    EXPECT_EQ(g->handedBack[0], nullptr);
    // The rejected candidate comes back, and the generator refills it.
    EXPECT_NE(g->handedBack[1], nullptr);
    EXPECT_EQ(g->handedBack[2], g->handedBack[1]);
    EXPECT_TRUE(m->spareLabel.isNull());
    ASSERT_EQ(m->labels->size, 1);
    EXPECT_EQ(m->labels->array->data[0].get(), g->handedBack[1]);
    EXPECT_EQ(m->testCount, 3);

    // One label per call: "d" is left for the next call, which starts without a spare.
    EXPECT_TRUE(m->placeLabel(g));
    EXPECT_EQ(g->finishCount, 2);
    EXPECT_EQ(g->handedBack[3], nullptr);
    // Nothing left: false, after finish; the rejected-free call leaves no spare.
    EXPECT_FALSE(m->placeLabel(g));
    EXPECT_EQ(g->finishCount, 3);
    EXPECT_EQ(m->labels->size, 2);

    const ScriptedLabelGeneratorPtr empty(new ScriptedLabelGenerator());
    EXPECT_FALSE(m->placeLabel(empty));
    EXPECT_EQ(empty->finishCount, 1);
    EXPECT_EQ(empty->nextLabelCount, 1);
}

TEST(LabelMatcherTest, ARejectedLastCandidateStaysSpareForTheNextGenerator) {
    const LabelMatcherPtr m(new LabelMatcher());
    m->addConstraint(constraintOf({0, 0, 100, 100, {}}));
    const ScriptedLabelGeneratorPtr g(new ScriptedLabelGenerator());
    g->script({candidateOf({1, 1, 10, 10, {}}, "a", g)});
    EXPECT_FALSE(m->placeLabel(g));
    EXPECT_EQ(g->finishCount, 1);
    ASSERT_FALSE(m->spareLabel.isNull());
    const ScriptedLabelGeneratorPtr h(new ScriptedLabelGenerator());
    h->script({candidateOf({200, 1, 10, 10, {}}, "b", h)});
    EXPECT_TRUE(m->placeLabel(h));
    EXPECT_EQ(h->handedBack[0], g->handedBack[1]);
}

TEST(LabelMatcherTest, PaintLabelsInAcceptanceOrderAndClearsTheCount) {
    const LabelMatcherPtr m(new LabelMatcher());
    const RecordingRenderEnginePtr engine(new RecordingRenderEngine());
    m->paintLabels(render::RenderContextPtr(), engine);
    EXPECT_TRUE(engine->calls().empty());

    const ScriptedLabelGeneratorPtr g(new ScriptedLabelGenerator());
    g->script({candidateOf({50, 0, 10, 10, {}}, "first", g), candidateOf({0, 0, 10, 10, {}}, "second", g),
               candidateOf({25, 30, 10, 10, {}}, "third", g)});
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(m->placeLabel(g));
    EXPECT_EQ(m->testCount, 3);
    m->paintLabels(render::RenderContextPtr(), engine);
    EXPECT_EQ(engine->lines(), (std::vector<std::string>{"renderString(first,50,0)", "renderString(second,0,0)",
                                                         "renderString(third,25,30)"}));
    EXPECT_EQ(m->testCount, 0);
    // The last frame's labels stay until the next reset.
    engine->clearCalls();
    m->paintLabels(render::RenderContextPtr(), engine);
    EXPECT_EQ(engine->calls().size(), 3u);
}

TEST(LabelMatcherTest, ResetGivesConstraintsBackOnceAndDropsLabels) {
    const LabelMatcherPtr m(new LabelMatcher());
    const LabelConstraintPtr c1 = constraintOf({0, 0, 1, 1, {}});
    const LabelConstraintPtr c2 = constraintOf({5, 5, 1, 1, {}});
    m->addConstraint(c1);
    m->addConstraint(c2);
    const ScriptedLabelGeneratorPtr g(new ScriptedLabelGenerator());
    m->addLabel(labelOf(g, {20, 20, 1, 1, {}}, "x", g));
    m->reset();
    m->reset();
    EXPECT_EQ(m->constraints->size, 0);
    EXPECT_EQ(m->labels->size, 0);
    // The pool hands out the last given back first, each once.
    EXPECT_EQ(LabelConstraint::obtain().get(), c2.get());
    EXPECT_EQ(LabelConstraint::obtain().get(), c1.get());
    const LabelConstraintPtr fresh = LabelConstraint::obtain();
    EXPECT_NE(fresh.get(), c1.get());
    EXPECT_NE(fresh.get(), c2.get());
}

namespace {

class ColourProbe;
using ColourProbePtr = lang::TypedPtr<ColourProbe, RecordingRenderEnginePtr>;

// Also records the colour objects set, by identity, and the line widths.
class ColourProbe : public lang::Extends<ColourProbe, RecordingRenderEngine> {
    TOLV_CLASS(ColourProbe, "velmo.test.ColourProbe", None)
public:
    ColourProbe() = default;
    ColourProbe(const ColourProbe&) = default;
    void setColor(const render::RenderColorPtr& c) override {
        RecordingRenderEngine::setColor(c);
        colours.push_back(c.get());
    }
    std::vector<const render::RenderColor*> colours;
};

}  // namespace

TEST(LabelMatcherTest, PaintDebugOutlinesInTheSharedColoursAndLogsTheCounts) {
    const velmo::test::CapturingLogWriterPtr log = velmo::test::CapturingLogWriter::install();
    const LabelMatcherPtr m(new LabelMatcher());
    m->addConstraint(constraintOf({0, 0, 0, 0, {{1, 2, 3, 4}}}));
    m->addConstraint(constraintOf({10, 10, 5, 5, {}}));
    const ScriptedLabelGeneratorPtr g(new ScriptedLabelGenerator());
    m->addLabel(labelOf(g, {30, 30, 6, 2, {}}, "x", g));
    m->setViewBox(BoundingBoxPtr(new BoundingBox(0, 0, 100, 50)));
    const ColourProbePtr engine(new ColourProbe());
    m->paintDebug(engine);
    EXPECT_EQ(engine->colours, (std::vector<const render::RenderColor*>{
                                   render::RenderColor::RED().get(), render::RenderColor::BLUE().get(),
                                   render::RenderColor::GREEN().get()}));
    // The first constraint: outer box, then its sub-box (the same rectangle).
    EXPECT_EQ(engine->lines(),
              (std::vector<std::string>{"renderRectangle(1,2,3,4)", "renderRectangle(1,2,3,4)",
                                        "renderRectangle(10,10,5,5)", "renderRectangle(30,30,6,2)",
                                        "renderRectangle(0,0,100,50)"}));
    EXPECT_EQ(engine->calls()[0].state.polylineWidth, 1.0);
    EXPECT_EQ(log->messages(), (std::vector<std::string>{"constraints=2  labels=1"}));

    // Without view box and with info off: no green rectangle, no line; green is still set.
    log->clear();
    engine->clearCalls();
    engine->colours.clear();
    m->setViewBox(BoundingBoxPtr());
    com::kest::debug::Debug::infoEnabled = false;
    m->paintDebug(engine);
    com::kest::debug::Debug::infoEnabled = true;
    EXPECT_EQ(engine->calls().size(), 4u);
    EXPECT_EQ(engine->colours.size(), 3u);
    EXPECT_TRUE(log->messages().empty());
}

TEST(LabelMatcherTest, TextAndUseAfterDispose) {
    const LabelMatcherPtr m(new LabelMatcher());
    m->addConstraint(constraintOf({1, 2, 3, 4, {}}));
    EXPECT_EQ(m->toString()->toUTF8(), std::string("LabelMatcher:\n  labels=[]\n  constraints=[1,2 4 6\n]"));
    m->dispose();
    EXPECT_TRUE(m->constraints.isNull());
    EXPECT_TRUE(m->labels.isNull());
    const ScriptedLabelGeneratorPtr g(new ScriptedLabelGenerator());
    const LabelPtr l = labelOf(g, {0, 0, 1, 1, {}}, "x", g);
    EXPECT_THROW(m->isPlaceable(l), lang::NullPointerExceptionPtr);
    EXPECT_THROW(m->isFree(BoundingBoxPtr(new BoundingBox(0, 0, 1, 1))), lang::NullPointerExceptionPtr);
    EXPECT_THROW(m->reset(), lang::NullPointerExceptionPtr);
}

// Placement rounds as a frame makes them reuse rejected labels and pooled constraints.
TEST(LabelMatcherTest, PlacementRoundsAllocateNothingOnceWarm) {
#if defined(VELMO_SANITIZE)
    GTEST_SKIP() << "pool figures are not kept in the sanitizer build";
#else
    const LabelMatcherPtr m(new LabelMatcher());
    const ScriptedLabelGeneratorPtr g(new ScriptedLabelGenerator());
    std::vector<ScriptedCandidate> script;
    for (int i = 0; i < 8; ++i) script.push_back(candidateOf({5.0 * i, 0, 0, 0, {{5.0 * i, 0, 20, 4}, {5.0 * i, 4, 4, 4}}}, "t", g));
    const BoundingBoxPtr view(new BoundingBox(0, 0, 100, 100));
    const auto round = [&] {
        m->reset();
        m->setViewBox(view);
        const LabelConstraintPtr c = LabelConstraint::obtain();
        c->set(0, 50, 100, 10);
        m->addConstraint(c);
        g->next = 0;
        g->handedBack.clear();
        while (m->placeLabel(g)) {
        }
    };
    g->candidates = script;
    g->handedBack.reserve(64);
    for (int i = 0; i < 10; ++i) round();
    const auto before = com::kest::base::freeMemory();
    for (int i = 0; i < 1000; ++i) round();
    EXPECT_EQ(com::kest::base::freeMemory(), before);
#endif
}
