#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "support/Failures.h"
#include "support/RecordingRenderEngine.h"
#include "support/SdfValues.h"
#include "support/ViewFixtures.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/Integer.h"
#include "tolv/base/java/util/Vector.h"
#include "toolkit/layout/labeling/LabelMatcher.h"
#include "toolkit/layout/street/MapLayer.h"
#include "toolkit/layout/street/MapLayerChangedListener.h"
#include "toolkit/layout/street/StreetMapLayerDatabase.h"
#include "toolkit/layout/street/StreetMapLayerElevation.h"
#include "toolkit/layout/street/transform/LinearPointTransformation.h"
#include "toolkit/render/RenderContext.h"
#include "toolkit/util/ResourcesLoadedListener.h"

namespace lang = tolv::base::java::lang;
namespace street = com::kest::map::tarnel::layout::street;
using com::kest::map::tarnel::geo::IntervalPtr;
using com::kest::map::tarnel::geo::Interval;
using com::kest::map::tarnel::layout::labeling::LabelMatcher;
using com::kest::map::tarnel::layout::labeling::LabelMatcherPtr;
using com::kest::map::tarnel::layout::street::transform::DrawPointTransformationPtr;
using com::kest::map::tarnel::layout::street::transform::LinearPointTransformation;
using com::kest::map::tarnel::render::RenderContext;
using com::kest::map::tarnel::render::RenderContextPtr;
using com::kest::map::tarnel::util::ResourcesLoadedListenerPtr;
using com::kest::map::tarnel::util::locator::StreamLocatorPtr;
using street::MapLayer;
using street::MapLayerPtr;
using velmo::test::parsedText;
using velmo::test::viewAtPpu;
using velmo::test::RecordingRenderEngine;
using velmo::test::RecordingRenderEnginePtr;

namespace {

// Records every notification into a shared trace; an optional action runs inside the call.
class TraceListener;
using TraceListenerPtr = lang::TypedPtr<TraceListener, lang::ObjectPtr>;
class TraceListener : public lang::Extends<TraceListener, lang::Object, street::MapLayerChangedListener> {
    TOLV_CLASS(TraceListener, "velmo.test.TraceListener", None)
public:
    TraceListener(std::vector<std::string>* trace, std::string label) : trace_(trace), label_(std::move(label)) {}
    TraceListener(const TraceListener&) = delete;

    void mapLayerChanged(const MapLayerPtr& layer) override {
        trace_->push_back(label_ + ":" + (layer.isNull() || layer->name.isNull() ? "?" : layer->name->toUTF8()));
        if (action) action();
    }

    std::function<void()> action;

private:
    std::vector<std::string>* trace_;
    std::string label_;
};

// The three layer interfaces with their own bodies.
class BareInterfaces;
using BareInterfacesPtr = lang::TypedPtr<BareInterfaces, lang::ObjectPtr>;
class BareInterfaces
    : public lang::Extends<BareInterfaces, lang::Object, street::MapLayerChangedListener,
                           street::StreetMapLayerDatabase, street::StreetMapLayerElevation> {
    TOLV_CLASS(BareInterfaces, "velmo.test.BareLayerInterfaces", None)
};

// Reads back the engine's quality.
class QualityEngine : public RecordingRenderEngine {
public:
    std::int32_t currentQuality() const { return quality; }
};

MapLayerPtr namedLayer(const char* name) {
    const MapLayerPtr layer(new MapLayer());
    layer->setName(lang::String::fromUTF8(name));
    return layer;
}

RenderContextPtr context(bool moving) {
    const RenderContextPtr c(new RenderContext());
    c->setMoving(moving);
    return c;
}

std::string intervalText(const IntervalPtr& i) { return i.isNull() ? "none" : i->toString()->toUTF8(); }

}  // namespace

TEST(MapLayerTest, ConstructorValues) {
    const MapLayerPtr layer(new MapLayer());
    EXPECT_EQ(layer->listeners->size(), 0);
    EXPECT_TRUE(layer->name.isNull());
    EXPECT_TRUE(layer->getDisplayName().isNull());
    EXPECT_TRUE(layer->visibility.isNull());
    EXPECT_TRUE(layer->enabled);
    EXPECT_TRUE(layer->drawAtMotion);
    EXPECT_TRUE(layer->labelAtMotion);
    EXPECT_FALSE(layer->highQualityAtMotion);
    EXPECT_EQ(layer->hidden, 0);
    EXPECT_EQ(layer->clipMargin, 1.0);
    ASSERT_EQ(layer->levels->length, 11);
    for (std::int32_t level = -5; level <= 5; ++level) EXPECT_FALSE(layer->isInLevel(level)) << level;
}

// From parsed SDF. labelAtMotion is true on a new layer but false after init without the key.
TEST(MapLayerTest, InitReadsTheKeysWithTheirDefaults) {
    struct Case {
        const char* sdf;
        bool enabled, drawAtMotion, labelAtMotion, highQualityAtMotion;
        const char* displayName;  // null for none
        const char* visibility;   // the interval's text
    };
    const Case cases[] = {
        {"", true, true, false, false, nullptr, "none"},
        {"labelAtMotion = \"true\"", true, true, true, false, nullptr, "none"},
        {"enabled = \"false\" drawAtMotion = \"false\" labelAtMotion = \"true\" highQualityAtMotion = \"true\" "
         "displayName = \"Roads\" visibility = \"100 200\"",
         false, false, true, true, "Roads", "[100, 200]"},
        {"visibility = \"0.5,2\"", true, true, false, false, nullptr, "[0.5, 2]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sdf);
        const MapLayerPtr layer(new MapLayer());
        layer->init(parsedText(c.sdf), StreamLocatorPtr());
        EXPECT_EQ(layer->isEnabled(), c.enabled);
        EXPECT_EQ(layer->drawAtMotion, c.drawAtMotion);
        EXPECT_EQ(layer->labelAtMotion, c.labelAtMotion);
        EXPECT_EQ(layer->highQualityAtMotion, c.highQualityAtMotion);
        if (c.displayName == nullptr) {
            EXPECT_TRUE(layer->getDisplayName().isNull());
        } else {
            ASSERT_FALSE(layer->getDisplayName().isNull());
            EXPECT_EQ(layer->getDisplayName()->toUTF8(), std::string(c.displayName));
        }
        EXPECT_EQ(intervalText(layer->visibility), c.visibility);
        // The name is the renderable's business, not a key.
        EXPECT_TRUE(layer->getName().isNull());
    }
}

TEST(MapLayerTest, OpenBoundsOfTheVisibilityInterval) {
    const MapLayerPtr layer(new MapLayer());
    layer->init(parsedText("visibility = \"* 200\""), StreamLocatorPtr());
    EXPECT_TRUE(layer->isVisible(RenderContextPtr(), viewAtPpu(1e-300)));
    EXPECT_TRUE(layer->isVisible(RenderContextPtr(), viewAtPpu(200)));
    EXPECT_FALSE(layer->isVisible(RenderContextPtr(), viewAtPpu(200.1)));
    layer->init(parsedText("visibility = \"100 +\""), StreamLocatorPtr());
    EXPECT_FALSE(layer->isVisible(RenderContextPtr(), viewAtPpu(99.9)));
    EXPECT_TRUE(layer->isVisible(RenderContextPtr(), viewAtPpu(1e300)));
}

TEST(MapLayerTest, AVisibilityThatIsNoIntervalFailsInit) {
    const MapLayerPtr layer(new MapLayer());
    const std::string failure = velmo::test::failureOf<lang::ExceptionPtr>(
        [&] { layer->init(parsedText("visibility = \"abc\""), StreamLocatorPtr()); });
    EXPECT_NE(failure.find("Could not parse interval >abc<"), std::string::npos) << failure;
}

// prepare's hidden flag and isVisible over the same situations. A null context skips the motion
// rule; a null transformation skips the scale range.
TEST(MapLayerTest, PrepareAndIsVisible) {
    enum Motion { Still, Moving, NoContext };
    constexpr double kNoView = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        bool enabled, drawAtMotion;
        bool withVisibility;  // 100 .. 200
        Motion motion;
        double ppu;  // NaN: no transformation
        bool hidden, visible;
    };
    const Case cases[] = {
        {"shown", true, true, false, Still, 150, false, true},
        {"disabled", false, true, false, Still, 150, true, false},
        {"disabled inside the range", false, true, true, Still, 150, true, false},
        {"disabled without context", false, true, false, NoContext, 150, true, false},
        {"moving, drawAtMotion false", true, false, false, Moving, 150, true, false},
        {"moving, drawAtMotion true", true, true, false, Moving, 150, false, true},
        {"still, drawAtMotion false", true, false, false, Still, 150, false, true},
        {"below the range", true, true, true, Still, 99.9, true, false},
        {"lower bound", true, true, true, Still, 100, false, true},
        {"upper bound", true, true, true, Still, 200, false, true},
        {"above the range", true, true, true, Still, 200.1, true, false},
        {"no context, drawAtMotion false", true, false, true, NoContext, 150, false, true},
        {"no context, outside the range", true, true, true, NoContext, 250, true, false},
        {"no transformation", true, true, true, Still, kNoView, false, true},
        {"no transformation, moving", true, false, true, Moving, kNoView, true, false},
    };
    const RecordingRenderEnginePtr engine(new RecordingRenderEngine());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MapLayerPtr layer(new MapLayer());
        layer->setEnabled(c.enabled);
        layer->drawAtMotion = c.drawAtMotion;
        if (c.withVisibility) layer->visibility = IntervalPtr(new Interval(100, 200));
        const RenderContextPtr ctx = c.motion == NoContext ? RenderContextPtr() : context(c.motion == Moving);
        const DrawPointTransformationPtr t = std::isnan(c.ppu) ? DrawPointTransformationPtr() : viewAtPpu(c.ppu);

        layer->hidden = c.hidden ? 0 : 1;  // isVisible must not touch it
        EXPECT_EQ(layer->isVisible(ctx, t), c.visible);
        EXPECT_EQ(layer->hidden, c.hidden ? 0 : 1);
        layer->prepare(ctx, engine, t);
        EXPECT_EQ(layer->hidden, c.hidden ? 1 : 0);
    }
    EXPECT_TRUE(engine->calls().empty());
}

TEST(MapLayerTest, HiddenWhileMovingShownInTheNextStillFrame) {
    const MapLayerPtr layer(new MapLayer());
    layer->drawAtMotion = false;
    const RecordingRenderEnginePtr engine(new RecordingRenderEngine());
    layer->prepare(context(true), engine, viewAtPpu(1));
    EXPECT_EQ(layer->hidden, 1);
    layer->prepare(context(false), engine, viewAtPpu(1));
    EXPECT_EQ(layer->hidden, 0);
}

TEST(MapLayerTest, LevelsOutsideMinusFiveToFiveAreIgnored) {
    const MapLayerPtr layer(new MapLayer());
    layer->addLevel(6);
    layer->addLevel(-6);
    layer->addLevel(lang::Integer::MIN_VALUE);
    for (std::int32_t i = 0; i < 11; ++i) EXPECT_FALSE(layer->levels->data[i]) << i;

    layer->addLevel(-5);
    layer->addLevel(0);
    layer->addLevel(5);
    for (std::int32_t level = -5; level <= 5; ++level) {
        EXPECT_EQ(layer->isInLevel(level), level == -5 || level == 0 || level == 5) << level;
    }
    EXPECT_TRUE(layer->levels->data[0]);
    EXPECT_TRUE(layer->levels->data[10]);
    EXPECT_FALSE(layer->isInLevel(6));
    EXPECT_FALSE(layer->isInLevel(-6));
    EXPECT_FALSE(layer->isInLevel(lang::Integer::MAX_VALUE));

    layer->clearLevels();
    for (std::int32_t level = -5; level <= 5; ++level) EXPECT_FALSE(layer->isInLevel(level)) << level;
}

TEST(MapLayerTest, PrepareEngineSetsTheQuality) {
    enum Motion { Still, Moving, NoContext };
    struct Case {
        Motion motion;
        bool highQualityAtMotion;
        std::int32_t quality;
    };
    const Case cases[] = {
        {Still, false, 1}, {Still, true, 1}, {Moving, false, 2}, {Moving, true, 1}, {NoContext, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.motion << " " << c.highQualityAtMotion);
        const MapLayerPtr layer(new MapLayer());
        layer->highQualityAtMotion = c.highQualityAtMotion;
        QualityEngine* probe = new QualityEngine();
        const RecordingRenderEnginePtr engine(probe);
        engine->setQuality(7);
        const RenderContextPtr ctx = c.motion == NoContext ? RenderContextPtr() : context(c.motion == Moving);
        const DrawPointTransformationPtr t(new LinearPointTransformation());
        t->setOutput(0, 0, 100, 100);
        layer->prepareEngine(ctx, engine, t);
        EXPECT_EQ(probe->currentQuality(), c.quality);
    }
}

// The clip box is the output grown by the layer's margin on every side.
TEST(MapLayerTest, PrepareEngineGrowsTheClipBoxByTheLayersMargin) {
    const MapLayerPtr layer(new MapLayer());
    const DrawPointTransformationPtr t(new LinearPointTransformation());
    t->setOutput(0, 0, 100, 50);
    layer->clipMargin = 7;
    layer->prepareEngine(context(false), RecordingRenderEnginePtr(new RecordingRenderEngine()), t);
    const auto box = t->getExtendedTargetBox();
    EXPECT_EQ(box->x, -7);
    EXPECT_EQ(box->y, -7);
    EXPECT_EQ(box->width, 114);
    EXPECT_EQ(box->height, 64);
    EXPECT_EQ(t->margin, 7);
}

TEST(MapLayerTest, ComputeClipMarginStoresAndReturnsOne) {
    const MapLayerPtr layer(new MapLayer());
    layer->clipMargin = 12;
    EXPECT_EQ(layer->computeClipMargin(viewAtPpu(1)), 1.0);
    EXPECT_EQ(layer->clipMargin, 1.0);
}

// The hooks of the protocol do nothing in the base: no drawing, no state.
TEST(MapLayerTest, BaseHooksDoNothing) {
    const MapLayerPtr layer = namedLayer("base");
    const RecordingRenderEnginePtr engine(new RecordingRenderEngine());
    const RenderContextPtr ctx = context(false);
    const DrawPointTransformationPtr t = viewAtPpu(3);
    const LabelMatcherPtr matcher(new LabelMatcher());
    const tolv::base::java::util::VectorPtr zones(new tolv::base::java::util::Vector());
    std::vector<std::string> trace;
    layer->addMapLayerChangedListener(TraceListenerPtr(new TraceListener(&trace, "l")));

    EXPECT_TRUE(layer->getPreferredScales(t).isNull());
    layer->prepareLoad(t);
    layer->paintStart(ctx, engine, t);
    for (std::int32_t level = -5; level <= 5; ++level) {
        layer->paintPass1(ctx, engine, t, level);
        layer->paintPass2(ctx, engine, t, level);
        layer->paintPass3(ctx, engine, t, level);
    }
    layer->paintEnd(ctx, engine, t);
    layer->paintOverFrame(ctx, engine, t);
    layer->prepareLabels(ctx, engine, t, matcher);
    layer->createLabels(ctx, engine, t, matcher);
    layer->clear(t);
    layer->clear(DrawPointTransformationPtr());
    layer->load(t);
    layer->loadAsync(t);
    layer->stopLoading();
    layer->collectHitZones(ctx, engine, t, zones);

    EXPECT_TRUE(engine->calls().empty());
    EXPECT_EQ(zones->size(), 0);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(layer->hidden, 0);
    EXPECT_EQ(layer->clipMargin, 1.0);
}

TEST(MapLayerTest, NameAndDisplayName) {
    const MapLayerPtr layer(new MapLayer());
    EXPECT_TRUE(layer->toString().isNull());
    const lang::StringPtr name = lang::String::fromUTF8("roads");
    EXPECT_EQ(layer->setName(name).get(), name.get());
    EXPECT_EQ(layer->getName().get(), name.get());
    EXPECT_EQ(layer->toString()->toUTF8(), std::string("roads"));
    layer->init(parsedText("displayName = \"Main roads\""), StreamLocatorPtr());
    EXPECT_EQ(layer->getDisplayName()->toUTF8(), std::string("Main roads"));
    EXPECT_EQ(layer->getName().get(), name.get());
}

TEST(MapLayerTest, FireWithoutListenersReturnsZero) {
    EXPECT_EQ(namedLayer("a")->fireMapLayerChanged(), 0);
}

TEST(MapLayerTest, FireNotifiesEveryListenerInOrderWithTheLayer) {
    const MapLayerPtr layer = namedLayer("roads");
    std::vector<std::string> trace;
    const TraceListenerPtr first(new TraceListener(&trace, "first"));
    const TraceListenerPtr second(new TraceListener(&trace, "second"));
    layer->addMapLayerChangedListener(first);
    layer->addMapLayerChangedListener(second);
    layer->addMapLayerChangedListener(street::MapLayerChangedListenerPtr());
    EXPECT_EQ(layer->fireMapLayerChanged(), 2);
    EXPECT_EQ(trace, (std::vector<std::string>{"first:roads", "second:roads"}));

    EXPECT_TRUE(layer->removeMapLayerChangedListener(first));
    EXPECT_FALSE(layer->removeMapLayerChangedListener(first));
    trace.clear();
    EXPECT_EQ(layer->fireMapLayerChanged(), 1);
    EXPECT_EQ(trace, (std::vector<std::string>{"second:roads"}));

    layer->removeAllMapLayerChangedListeners();
    EXPECT_EQ(layer->fireMapLayerChanged(), 0);
}

TEST(MapLayerTest, RemoveDropsOnlyTheFirstOccurrence) {
    const MapLayerPtr layer = namedLayer("a");
    std::vector<std::string> trace;
    const TraceListenerPtr l(new TraceListener(&trace, "l"));
    layer->addMapLayerChangedListener(l);
    layer->addMapLayerChangedListener(l);
    EXPECT_TRUE(layer->removeMapLayerChangedListener(l));
    EXPECT_EQ(layer->fireMapLayerChanged(), 1);
}

// The delivery walks a copy: a listener that removes itself does not make the next one skipped
// or the walk fail, and is gone from the next delivery.
TEST(MapLayerTest, AListenerRemovingItselfDuringDelivery) {
    const MapLayerPtr layer = namedLayer("a");
    std::vector<std::string> trace;
    const TraceListenerPtr first(new TraceListener(&trace, "first"));
    const TraceListenerPtr second(new TraceListener(&trace, "second"));
    street::MapLayer* raw = layer.get();
    TraceListener* self = first.get();
    first->action = [raw, self] { raw->removeMapLayerChangedListener(TraceListenerPtr(self)); };
    layer->addMapLayerChangedListener(first);
    layer->addMapLayerChangedListener(second);
    EXPECT_EQ(layer->fireMapLayerChanged(), 2);
    EXPECT_EQ(trace, (std::vector<std::string>{"first:a", "second:a"}));
    trace.clear();
    EXPECT_EQ(layer->fireMapLayerChanged(), 1);
    EXPECT_EQ(trace, (std::vector<std::string>{"second:a"}));
}

TEST(MapLayerTest, ResourcesLoadedFiresTheListeners) {
    const MapLayerPtr layer = namedLayer("symbols");
    std::vector<std::string> trace;
    layer->addMapLayerChangedListener(TraceListenerPtr(new TraceListener(&trace, "l")));
    const ResourcesLoadedListenerPtr asListener(layer);
    asListener->resourcesLoaded();
    EXPECT_EQ(trace, (std::vector<std::string>{"l:symbols"}));
}

// The copy shares the listeners, the level flags and the visibility interval and copies the rest.
TEST(MapLayerTest, CopySharesListenersLevelsAndVisibility) {
    const MapLayerPtr layer = namedLayer("roads");
    layer->displayName = lang::String::fromUTF8("Roads");
    layer->visibility = IntervalPtr(new Interval(1, 2));
    layer->enabled = false;
    layer->drawAtMotion = false;
    layer->labelAtMotion = false;
    layer->highQualityAtMotion = true;
    layer->hidden = 1;
    layer->clipMargin = 4.5;
    layer->addLevel(2);
    std::vector<std::string> trace;
    layer->addMapLayerChangedListener(TraceListenerPtr(new TraceListener(&trace, "l")));

    const MapLayerPtr copy{lang::ObjectPtr(layer->newCopy())};
    ASSERT_FALSE(copy.isNull());
    EXPECT_EQ(copy->getClass().get(), MapLayer::classInfo().get());
    EXPECT_EQ(copy->listeners.get(), layer->listeners.get());
    EXPECT_EQ(copy->levels.get(), layer->levels.get());
    EXPECT_EQ(copy->visibility.get(), layer->visibility.get());
    EXPECT_EQ(copy->name->toUTF8(), std::string("roads"));
    EXPECT_EQ(copy->displayName->toUTF8(), std::string("Roads"));
    EXPECT_FALSE(copy->enabled);
    EXPECT_FALSE(copy->drawAtMotion);
    EXPECT_FALSE(copy->labelAtMotion);
    EXPECT_TRUE(copy->highQualityAtMotion);
    EXPECT_EQ(copy->hidden, 1);
    EXPECT_EQ(copy->clipMargin, 4.5);

    // Shared: a level added to the copy is the original's too, and so are the listeners.
    copy->addLevel(-3);
    EXPECT_TRUE(layer->isInLevel(-3));
    EXPECT_TRUE(copy->isInLevel(2));
    copy->setName(lang::String::fromUTF8("copy"));
    EXPECT_EQ(copy->fireMapLayerChanged(), 1);
    EXPECT_EQ(trace, (std::vector<std::string>{"l:copy"}));
    // Copied: the original keeps its own flags and name.
    copy->setEnabled(true);
    copy->clipMargin = 1;
    EXPECT_FALSE(layer->enabled);
    EXPECT_EQ(layer->clipMargin, 4.5);
    EXPECT_EQ(layer->name->toUTF8(), std::string("roads"));
}

TEST(MapLayerTest, InterfaceBodiesThrowNotImplemented) {
    const BareInterfacesPtr bare(new BareInterfaces());
    EXPECT_THROW(bare->mapLayerChanged(namedLayer("a")), const char*);
    EXPECT_THROW(bare->setFeatureDatabase(com::kest::map::tarnel::feature::FeatureDatabasePtr()), const char*);
    EXPECT_THROW(bare->setElevationDatabase(com::kest::map::tarnel::terrain::ElevationDatabasePtr()), const char*);
}
