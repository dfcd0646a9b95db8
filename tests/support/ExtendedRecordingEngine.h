#pragma once
// A recording engine that also offers the three engine extensions and records their calls in the
// same call list, so that the callers that test for them can be tested. A test tool.
#include "support/RecordingRenderEngine.h"
#include "toolkit/render/RenderEngineExt3D.h"
#include "toolkit/render/RenderEngineExtLoad.h"
#include "toolkit/render/RenderEngineExtMapRenderable.h"

namespace velmo::test {

class ExtendedRecordingEngine;
using ExtendedRecordingEnginePtr = ::tolv::base::java::lang::TypedPtr<ExtendedRecordingEngine, RecordingRenderEnginePtr>;

class ExtendedRecordingEngine
    : public ::tolv::base::java::lang::Extends<ExtendedRecordingEngine, RecordingRenderEngine, render::RenderEngineExt3D,
                                               render::RenderEngineExtLoad, render::RenderEngineExtMapRenderable> {
    TOLV_CLASS(ExtendedRecordingEngine, "velmo.test.ExtendedRecordingEngine", Default)
public:
    ExtendedRecordingEngine() = default;
    ExtendedRecordingEngine(const ExtendedRecordingEngine&) = default;

    using render::RenderEngine::toString;

    // Recorded as "beginBillboard(x,y,w,h)", "endBillboard()", "setZLevel(z)".
    void beginBillboard(double x, double y, double width, double height) override;
    void endBillboard() override;
    void setZLevel(double z) override;
    // Recorded as "loadCompleted(view)" / "startLoading(view)" ("null" without one), "abortLoading()";
    // the view is the call's object.
    void loadCompleted(const ::com::kest::map::tarnel::layout::street::transform::DrawPointTransformationPtr& view) override;
    void startLoading(const ::com::kest::map::tarnel::layout::street::transform::DrawPointTransformationPtr& view) override;
    void abortLoading() override;
    // Recorded as "setMapRenderable(renderable)" ("null" without one), the renderable as the object.
    void setMapRenderable(const render::RenderablePtr& renderable) override;
};

}  // namespace velmo::test
