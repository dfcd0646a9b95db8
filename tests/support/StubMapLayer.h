#pragma once
// A map layer for tests of the street map's frame: it appends every hook call, with its level
// where the hook has one, to one trace shared by all stub layers ("name:hook" or
// "name:hook(level)"), and fills a rectangle in one of its passes. Its own keys besides the
// common ones:
//   "levels"    vector of levels it draws in (none: no level, so no pass is called)
//   "color"     fill colour (none: draws nothing)
//   "rect"      [x y width height] in map units, filled through the view
//   "pass"      1, 2 or 3: the pass that fills (default 1)
//   "hitZone"   true: the rectangle on screen is its hit zone
//   "throwIn"   the hook that throws a RuntimeException "stub failure in <hook>"
// Run-time name "velmo.test.StubMapLayer". A test tool.
#include <mutex>
#include <string>
#include <vector>

#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/layout/street/MapLayer.h"
#include "toolkit/render/RenderColor.h"

namespace velmo::test {

class StubMapLayer;
using StubMapLayerPtr =
    ::tolv::base::java::lang::TypedPtr<StubMapLayer, ::com::kest::map::tarnel::layout::street::MapLayerPtr>;

class StubMapLayer
    : public ::tolv::base::java::lang::Extends<StubMapLayer, ::com::kest::map::tarnel::layout::street::MapLayer> {
    TOLV_CLASS(StubMapLayer, "velmo.test.StubMapLayer", Default)
public:
    using MapLayer = ::com::kest::map::tarnel::layout::street::MapLayer;

    StubMapLayer() = default;
    StubMapLayer(const StubMapLayer&) = default;

    // The shared trace: appended under a mutex, so painting and other threads may both trace.
    static void trace(const std::string& entry);
    static std::vector<std::string> takeTrace();

    void init(const ::com::kest::sdf::SDFNodePtr& config,
              const ::com::kest::map::tarnel::util::locator::StreamLocatorPtr& locator) override;
    double computeClipMargin(const TransformationPtr& transformation) override;
    void prepareLoad(const TransformationPtr& transformation) override;
    void prepare(const ContextPtr& context, const EnginePtr& engine, const TransformationPtr& transformation) override;
    void paintStart(const ContextPtr& context, const EnginePtr& engine, const TransformationPtr& transformation) override;
    void paintPass1(const ContextPtr& context, const EnginePtr& engine, const TransformationPtr& transformation,
                    std::int32_t level) override;
    void paintPass2(const ContextPtr& context, const EnginePtr& engine, const TransformationPtr& transformation,
                    std::int32_t level) override;
    void paintPass3(const ContextPtr& context, const EnginePtr& engine, const TransformationPtr& transformation,
                    std::int32_t level) override;
    void paintEnd(const ContextPtr& context, const EnginePtr& engine, const TransformationPtr& transformation) override;
    void paintOverFrame(const ContextPtr& context, const EnginePtr& engine,
                        const TransformationPtr& transformation) override;
    void prepareLabels(const ContextPtr& context, const EnginePtr& engine, const TransformationPtr& transformation,
                       const ::com::kest::map::tarnel::layout::labeling::LabelMatcherPtr& matcher) override;
    void createLabels(const ContextPtr& context, const EnginePtr& engine, const TransformationPtr& transformation,
                      const ::com::kest::map::tarnel::layout::labeling::LabelMatcherPtr& matcher) override;
    void clear(const TransformationPtr& transformation) override;
    void load(const TransformationPtr& transformation) override;
    void loadAsync(const TransformationPtr& transformation) override;
    void stopLoading() override;
    void collectHitZones(const ContextPtr& context, const EnginePtr& engine, const TransformationPtr& transformation,
                         const ::tolv::base::java::util::VectorPtr& zones) override;

    ::com::kest::map::tarnel::render::RenderColorPtr color;
    ::com::kest::map::tarnel::geo::BoundingBoxPtr rect;
    std::int32_t fillPass = 1;
    bool hitZone = false;
    std::string throwIn;

private:
    // Traces the hook, then throws when it is the configured one.
    void hook(const std::string& name, const std::string& suffix = "");
    void pass(std::int32_t number, const EnginePtr& engine, const TransformationPtr& transformation,
              std::int32_t level);
    // The rectangle on screen; false without one.
    bool screenRect(const TransformationPtr& transformation, double (&out)[4]);
};

}  // namespace velmo::test
