// What the passes of one frame share: the screen geometries, where a later pass draws what a
// fresh transform of the feature would give, after the view moved, after the feature got another
// shape and after an editable shape changed in place; and the levels the frame started with,
// read afresh for a feature being edited and for another feature in the buffer. Call texts of
// the recording engine.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/toolkit/layout/street/StreetLayerFixture.h"
#include "toolkit/geo/shape/DoubleRefGeometryShape.h"
#include "toolkit/layout/street/StreetMapLayerArea.h"
#include "toolkit/layout/street/StreetMapLayerLine.h"

namespace feature = com::kest::map::tarnel::feature;
namespace geo = com::kest::map::tarnel::geo;
using com::kest::map::tarnel::layout::street::StreetMapLayerArea;
using com::kest::map::tarnel::layout::street::StreetMapLayerAreaPtr;
using com::kest::map::tarnel::layout::street::StreetMapLayerLine;
using com::kest::map::tarnel::layout::street::StreetMapLayerLinePtr;
using velmo::test::FeatureBuilder;

namespace {

class FrameGeometryCacheTest : public velmo::test::StreetLayerFixture {
protected:
    StreetMapLayerLinePtr road() {
        return layerOf<StreetMapLayerLine>(
            "features = { type = \"road\" } width = \"4\" borderColor = \"black\" fillColor = \"white\" "
            "centerColor = \"red\"");
    }

    // A changeable road from (0, 50) to (100, 50) with an editable shape, which it returns.
    geo::shape::DoubleRefGeometryShapePtr addEditableRoad() {
        const geo::shape::DoubleRefGeometryShapePtr editable(new geo::shape::DoubleRefGeometryShape());
        editable->startLine(0, 50);
        editable->lineTo(100, 50);
        current = FeatureBuilder::line({{0, 50}, {100, 50}}).type("road").build();
        current->setShape(editable);
        current->setFlags(feature::Feature::isChangable);
        collection->add(current);
        return editable;
    }

    // The feature the case draws.
    feature::FeaturePtr current;
};

}  // namespace

// Between the casing and the fill the view, the feature or its editable shape changes; the fill
// and the centre line follow the change, the casing keeps what it drew. Map (x, y) is screen
// (x, 100 - y) before the view moves; centred on (90, 50) instead of (100, 50) it is 10 px right.
TEST_F(FrameGeometryCacheTest, LaterPassesFollowChanges) {
    struct Case {
        const char* name;
        std::function<void()> change;
        const char* after;
    };
    const Case cases[] = {
        {"nothing changes", [] {}, "renderGeometry(l 0 50 100 50 )"},
        {"the view moves", [this] { view->setView(90, 50, 200); },
         "renderGeometry(l 10 50 110 50 )"},
        {"the feature gets another shape",
         [this] {
             current->setShape(FeatureBuilder::line({{0, 20}, {150, 20}}).build()->getShape());
         },
         "renderGeometry(l 0 80 150 80 )"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        collection->clear();
        engine->clearCalls();
        view->setView(100, 50, 200);
        current = FeatureBuilder::line({{0, 50}, {100, 50}}).type("road").build();
        collection->add(current);
        const StreetMapLayerLinePtr layer = road();
        layer->paintPass1(context, engine, view, 0);
        c.change();
        layer->paintPass2(context, engine, view, 0);
        layer->paintPass3(context, engine, view, 0);
        EXPECT_EQ(lines(), (std::vector<std::string>{"renderGeometry(l 0 50 100 50 )", c.after, c.after}));
    }
}

// An editable shape can change where it is; its passes transform it each time.
TEST_F(FrameGeometryCacheTest, EditableShapeChangedInPlace) {
    const geo::shape::DoubleRefGeometryShapePtr editable = addEditableRoad();
    const StreetMapLayerLinePtr layer = road();
    layer->paintPass1(context, engine, view, 0);
    editable->setPoint(1, 150, 80);
    layer->paintPass2(context, engine, view, 0);
    EXPECT_EQ(lines(), (std::vector<std::string>{"renderGeometry(l 0 50 100 50 )", "renderGeometry(l 0 50 150 20 )"}));
}

// A new frame transforms afresh: the layer's next frame after a moved view, and the joined
// area's outline pass against its fill pass after the view moved between them.
TEST_F(FrameGeometryCacheTest, NewFrameAndAreaPasses) {
    add(FeatureBuilder::line({{0, 50}, {100, 50}}).type("road"));
    add(FeatureBuilder::area({{10, 10}, {40, 10}, {40, 40}, {10, 40}}).type("area"));
    const StreetMapLayerLinePtr layer = road();
    layer->paintPass2(context, engine, view, 0);
    layer->paintEnd(context, engine, view);
    view->setView(90, 50, 200);
    layer->prepare(context, engine, view);
    layer->paintPass2(context, engine, view, 0);
    const StreetMapLayerAreaPtr area = layerOf<StreetMapLayerArea>(
        "features = { type = \"area\" } fillColor = \"green\" borderColor = \"black\" joinAreas = \"true\"");
    area->paintPass1(context, engine, view, 0);
    view->setView(100, 50, 200);
    area->paintPass2(context, engine, view, 0);
    // The layer listens to its own matcher: the cycle is broken here.
    area->removeAllMapLayerChangedListeners();
    EXPECT_EQ(lines(), (std::vector<std::string>{
                           "renderGeometry(l 0 50 100 50 )",
                           "renderGeometry(l 10 50 110 50 )",
                           "renderGeometryOutline(a 20 90 50 90 50 60 20 60 )",
                           "renderGeometry(a 10 90 40 90 40 60 10 60 )",
                       }));
}

// A feature being edited moves to level 1 after the frame started: the passes follow it. Another
// feature put into the buffer in place of the first is drawn at its own level.
TEST_F(FrameGeometryCacheTest, LevelsOfEditedAndReplacedFeatures) {
    addEditableRoad();
    const feature::FeaturePtr f = current;
    const StreetMapLayerLinePtr layer = road();
    f->setLevel(1);
    layer->paintPass2(context, engine, view, 0);
    layer->paintPass2(context, engine, view, 1);
    EXPECT_EQ(lines(), (std::vector<std::string>{"renderGeometry(l 0 50 100 50 )"}));

    engine->clearCalls();
    layer->features->clear();
    layer->features->add(FeatureBuilder::line({{0, 20}, {150, 20}}).type("road").level(2).build());
    layer->paintPass2(context, engine, view, 0);
    layer->paintPass2(context, engine, view, 2);
    EXPECT_EQ(lines(), (std::vector<std::string>{"renderGeometry(l 0 80 150 80 )"}));
}

// Each level's pass draws that level's features in buffer order, whatever the levels around them;
// a feature being edited that moves to another level after the frame started is drawn at its
// new level in its place in the buffer; a level beyond the renderable's range is drawn as well.
// Map (0, y) is screen (0, 100 - y).
TEST_F(FrameGeometryCacheTest, EachLevelInBufferOrder) {
    // Feature, its screen line and the level it is drawn at.
    std::map<const void*, std::pair<std::string, int>> drawn;
    const int levels[] = {2, 0, 1, 2, 7, 0, 1, -5};
    for (int k = 0; k < 8; ++k) {
        const double y = 10.0 * k + 5;
        const feature::FeaturePtr f =
            FeatureBuilder::line({{0, y}, {100, y}}).type("road").id(k + 1).level(levels[k]).build();
        collection->add(f);
        const std::string screenY = std::to_string(95 - 10 * k);
        drawn[f.get()] = {"renderGeometry(l 0 " + screenY + " 100 " + screenY + " )", levels[k]};
    }
    addEditableRoad();
    current->setLevel(2);
    const StreetMapLayerLinePtr layer = road();
    current->setLevel(0);
    drawn[current.get()] = {"renderGeometry(l 0 50 100 50 )", 0};
    ASSERT_EQ(layer->features->size, 9);
    for (const int level : {-5, 0, 1, 2, 5, 7}) {
        SCOPED_TRACE(level);
        engine->clearCalls();
        layer->paintPass2(context, engine, view, level);
        std::vector<std::string> expected;
        for (std::int32_t i = 0; i < layer->features->size; ++i) {
            const auto& [line, at] = drawn.at((*layer->features->array)[i].get());
            if (at == level) expected.push_back(line);
        }
        EXPECT_EQ(lines(), expected);
    }
}
