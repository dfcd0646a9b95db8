#include "support/ExtendedRecordingEngine.h"

namespace velmo::test {

namespace lang = ::tolv::base::java::lang;
using ::com::kest::map::tarnel::layout::street::transform::DrawPointTransformationPtr;

void ExtendedRecordingEngine::beginBillboard(double x, double y, double w, double h) {
    record("beginBillboard", {x, y, w, h});
}
void ExtendedRecordingEngine::endBillboard() { record("endBillboard", {}); }
void ExtendedRecordingEngine::setZLevel(double z) { record("setZLevel", {z}); }
void ExtendedRecordingEngine::loadCompleted(const DrawPointTransformationPtr& view) {
    record("loadCompleted", {}, view.isNull() ? "null" : "view", lang::ObjectPtr(view));
}
void ExtendedRecordingEngine::startLoading(const DrawPointTransformationPtr& view) {
    record("startLoading", {}, view.isNull() ? "null" : "view", lang::ObjectPtr(view));
}
void ExtendedRecordingEngine::abortLoading() { record("abortLoading", {}); }
void ExtendedRecordingEngine::setMapRenderable(const render::RenderablePtr& renderable) {
    record("setMapRenderable", {}, renderable.isNull() ? "null" : "renderable", lang::ObjectPtr(renderable));
}

TOLV_REGISTER_CLASS_AT_LOAD(ExtendedRecordingEngine)

}  // namespace velmo::test
