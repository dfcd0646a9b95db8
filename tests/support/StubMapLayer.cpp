#include "support/StubMapLayer.h"

#include <algorithm>

#include "tolv/base/java/lang/RuntimeException.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/geo/DoublePoint.h"
#include "toolkit/layout/street/HitZone.h"
#include "toolkit/util/sdf/SDFUtil.h"

namespace velmo::test {

namespace lang = ::tolv::base::java::lang;
namespace geo = ::com::kest::map::tarnel::geo;
using ::com::kest::map::tarnel::util::sdf::SDFUtil;

namespace {

std::mutex& traceMutex() {
    static std::mutex m;
    return m;
}

std::vector<std::string>& traceEntries() {
    static std::vector<std::string> entries;
    return entries;
}

lang::StringPtr text(const char* s) { return lang::String::fromUTF8(s); }

std::string utf8Of(const lang::StringPtr& s) { return s.isNull() ? "null" : s->toUTF8(); }

}  // namespace

void StubMapLayer::trace(const std::string& entry) {
    const std::lock_guard<std::mutex> lock(traceMutex());
    traceEntries().push_back(entry);
}

std::vector<std::string> StubMapLayer::takeTrace() {
    const std::lock_guard<std::mutex> lock(traceMutex());
    std::vector<std::string> out;
    out.swap(traceEntries());
    return out;
}

void StubMapLayer::hook(const std::string& hookName, const std::string& suffix) {
    trace(utf8Of(name) + ":" + hookName + suffix);
    if (hookName == throwIn) {
        throw lang::RuntimeExceptionPtr(new lang::RuntimeException(lang::String::fromUTF8(("stub failure in " + hookName).c_str())));
    }
}

void StubMapLayer::init(const ::com::kest::sdf::SDFNodePtr& config,
                        const ::com::kest::map::tarnel::util::locator::StreamLocatorPtr& locator) {
    MapLayer::init(config, locator);
    clearLevels();
    const ::tolv::base::java::util::VectorPtr levelList = config->getVector(text("levels"), ::tolv::base::java::util::VectorPtr());
    if (!levelList.isNull()) {
        for (std::int32_t i = 0; i < levelList->size(); ++i) {
            addLevel(config->parseInt(lang::StringPtr(levelList->elementAt(i))));
        }
    }
    color = SDFUtil::getColor(config, text("color"), ::com::kest::map::tarnel::render::RenderColorPtr());
    const ::tolv::base::java::util::VectorPtr r = config->getVector(text("rect"), ::tolv::base::java::util::VectorPtr());
    if (!r.isNull()) {
        if (r->size() != 4) config->throwError(text("'rect' needs four numbers"));
        double v[4];
        for (std::int32_t i = 0; i < 4; ++i) v[i] = config->parseDouble(lang::StringPtr(r->elementAt(i)));
        rect = geo::BoundingBoxPtr(new geo::BoundingBox(v[0], v[1], v[2], v[3]));
    }
    fillPass = config->getInt(text("pass"), 1);
    hitZone = config->getBoolean(text("hitZone"), false);
    throwIn = utf8Of(config->getString(text("throwIn"), text("")));
}

bool StubMapLayer::screenRect(const TransformationPtr& transformation, double (&out)[4]) {
    if (rect.isNull()) return false;
    const geo::DoublePointPtr a(new geo::DoublePoint(rect->x, rect->y));
    const geo::DoublePointPtr b(new geo::DoublePoint(rect->x + rect->width, rect->y + rect->height));
    transformation->transform(a);
    transformation->transform(b);
    out[0] = std::min(a->x, b->x);
    out[1] = std::min(a->y, b->y);
    out[2] = std::max(a->x, b->x) - out[0];
    out[3] = std::max(a->y, b->y) - out[1];
    return true;
}

void StubMapLayer::pass(std::int32_t number, const EnginePtr& engine, const TransformationPtr& transformation,
                        std::int32_t level) {
    hook("paintPass" + std::to_string(number), "(" + std::to_string(level) + ")");
    double r[4];
    if (number != fillPass || color.isNull() || !screenRect(transformation, r)) return;
    engine->setColor(color);
    engine->renderFilledRectangle(r[0], r[1], r[2], r[3]);
}

double StubMapLayer::computeClipMargin(const TransformationPtr& transformation) {
    hook("computeClipMargin");
    return MapLayer::computeClipMargin(transformation);
}

void StubMapLayer::prepareLoad(const TransformationPtr&) { hook("prepareLoad"); }

void StubMapLayer::prepare(const ContextPtr& context, const EnginePtr& engine, const TransformationPtr& transformation) {
    MapLayer::prepare(context, engine, transformation);
    hook("prepare");
}

void StubMapLayer::paintStart(const ContextPtr&, const EnginePtr&, const TransformationPtr&) { hook("paintStart"); }

void StubMapLayer::paintPass1(const ContextPtr&, const EnginePtr& engine, const TransformationPtr& transformation,
                              std::int32_t level) {
    pass(1, engine, transformation, level);
}

void StubMapLayer::paintPass2(const ContextPtr&, const EnginePtr& engine, const TransformationPtr& transformation,
                              std::int32_t level) {
    pass(2, engine, transformation, level);
}

void StubMapLayer::paintPass3(const ContextPtr&, const EnginePtr& engine, const TransformationPtr& transformation,
                              std::int32_t level) {
    pass(3, engine, transformation, level);
}

void StubMapLayer::paintEnd(const ContextPtr&, const EnginePtr&, const TransformationPtr&) { hook("paintEnd"); }

void StubMapLayer::paintOverFrame(const ContextPtr&, const EnginePtr&, const TransformationPtr&) {
    hook("paintOverFrame");
}

void StubMapLayer::prepareLabels(const ContextPtr&, const EnginePtr&, const TransformationPtr&,
                                 const ::com::kest::map::tarnel::layout::labeling::LabelMatcherPtr&) {
    hook("prepareLabels");
}

void StubMapLayer::createLabels(const ContextPtr&, const EnginePtr&, const TransformationPtr&,
                                const ::com::kest::map::tarnel::layout::labeling::LabelMatcherPtr&) {
    hook("createLabels");
}

void StubMapLayer::clear(const TransformationPtr&) { hook("clear"); }

void StubMapLayer::load(const TransformationPtr&) { hook("load"); }

void StubMapLayer::loadAsync(const TransformationPtr&) { hook("loadAsync"); }

void StubMapLayer::stopLoading() { hook("stopLoading"); }

void StubMapLayer::collectHitZones(const ContextPtr&, const EnginePtr&, const TransformationPtr& transformation,
                                   const ::tolv::base::java::util::VectorPtr& zones) {
    hook("collectHitZones");
    double r[4];
    if (!hitZone || !screenRect(transformation, r)) return;
    const ::com::kest::map::tarnel::layout::street::HitZonePtr zone(new ::com::kest::map::tarnel::layout::street::HitZone());
    zone->startArea(r[0], r[1]);
    zone->lineTo(r[0] + r[2], r[1]);
    zone->lineTo(r[0] + r[2], r[1] + r[3]);
    zone->lineTo(r[0], r[1] + r[3]);
    zone->text = name;
    zones->addElement(zone);
}

TOLV_REGISTER_CLASS_AT_LOAD(StubMapLayer)

}  // namespace velmo::test
