#include "toolkit/layout/street/MapLayer.h"

#include "toolkit/util/ThreadSafeEnumeration.h"
#include "toolkit/util/sdf/SDFUtil.h"

namespace com::kest::map::tarnel::layout::street {

namespace lang = java::lang;
using util::ObjectEnumerationPtr;
using util::ThreadSafeEnumeration;

namespace {

constexpr std::int32_t kLevelCount = MapLayer::kMaxLevel - MapLayer::kMinLevel + 1;

lang::StringPtr text(const char* s) { return lang::String::fromUTF8(s); }

bool isLevel(std::int32_t level) { return level >= MapLayer::kMinLevel && level <= MapLayer::kMaxLevel; }

}  // namespace

MapLayer::MapLayer() : listeners(new java::util::Vector()), levels(new lang::BooleanArray(kLevelCount)) {}

MapLayer::~MapLayer() = default;

lang::StringPtr MapLayer::toString() { return name; }

void MapLayer::addMapLayerChangedListener(const MapLayerChangedListenerPtr& listener) {
    // A null would end the copy's enumeration early and hide the listeners behind it.
    if (listener.isNull()) return;
    listeners->addElement(listener.objectPtr());
}

bool MapLayer::removeMapLayerChangedListener(const MapLayerChangedListenerPtr& listener) {
    return listeners->removeElement(listener.objectPtr());
}

std::int32_t MapLayer::fireMapLayerChanged() {
    // A copy: listeners come and go on other threads while this one delivers.
    const ObjectEnumerationPtr copy = ThreadSafeEnumeration::create(listeners);
    const MapLayerPtr self(this);
    std::int32_t notified = 0;
    for (lang::ObjectPtr l = copy->nextElement(); !l.isNull(); l = copy->nextElement()) {
        MapLayerChangedListenerPtr(l)->mapLayerChanged(self);
        ++notified;
    }
    return notified;
}

void MapLayer::removeAllMapLayerChangedListeners() { listeners->removeAllElements(); }

lang::StringPtr MapLayer::getDisplayName() { return displayName; }

lang::StringPtr MapLayer::getName() { return name; }

lang::StringPtr MapLayer::setName(const lang::StringPtr& newName) {
    name = newName;
    return name;
}

void MapLayer::setEnabled(bool on) { enabled = on; }

bool MapLayer::isEnabled() { return enabled; }

void MapLayer::clearLevels() {
    for (std::int32_t i = 0; i < kLevelCount; ++i) levels->data[i] = false;
}

void MapLayer::addLevel(std::int32_t level) {
    if (isLevel(level)) levels->data[level - kMinLevel] = true;
}

bool MapLayer::isInLevel(std::int32_t level) { return isLevel(level) && levels->data[level - kMinLevel]; }

bool MapLayer::movingOff(const ContextPtr& context) const {
    return !context.isNull() && context->isMoving() && !drawAtMotion;
}

bool MapLayer::isVisible(const ContextPtr& context, const TransformationPtr& transformation) {
    if (movingOff(context) || !enabled) return false;
    if (transformation.isNull() || visibility.isNull()) return true;
    const double ppu = transformation->ppu;
    return visibility->min <= ppu && ppu <= visibility->max;
}

lang::DoubleArrayPtr MapLayer::getPreferredScales(const TransformationPtr&) { return lang::DoubleArrayPtr(); }

void MapLayer::prepareEngine(const ContextPtr& context, const EnginePtr& engine,
                             const TransformationPtr& transformation) {
    const bool moving = !context.isNull() && context->isMoving();
    engine->setQuality(moving && !highQualityAtMotion ? 2 : 1);
    transformation->setMargin(clipMargin);
}

double MapLayer::computeClipMargin(const TransformationPtr&) {
    clipMargin = 1.0;
    return clipMargin;
}

void MapLayer::prepareLoad(const TransformationPtr&) {}

void MapLayer::prepare(const ContextPtr& context, const EnginePtr&, const TransformationPtr& transformation) {
    hidden = 0;
    if (!enabled || movingOff(context)) {
        hidden = 1;
        return;
    }
    if (visibility.isNull() || transformation.isNull()) return;
    const double ppu = transformation->ppu;
    if (visibility->min > ppu || ppu > visibility->max) hidden = 1;
}

void MapLayer::paintStart(const ContextPtr&, const EnginePtr&, const TransformationPtr&) {}

void MapLayer::paintPass1(const ContextPtr&, const EnginePtr&, const TransformationPtr&, std::int32_t) {}

void MapLayer::paintPass2(const ContextPtr&, const EnginePtr&, const TransformationPtr&, std::int32_t) {}

void MapLayer::paintPass3(const ContextPtr&, const EnginePtr&, const TransformationPtr&, std::int32_t) {}

void MapLayer::paintEnd(const ContextPtr&, const EnginePtr&, const TransformationPtr&) {}

void MapLayer::paintOverFrame(const ContextPtr&, const EnginePtr&, const TransformationPtr&) {}

void MapLayer::prepareLabels(const ContextPtr&, const EnginePtr&, const TransformationPtr&,
                             const labeling::LabelMatcherPtr&) {}

void MapLayer::createLabels(const ContextPtr&, const EnginePtr&, const TransformationPtr&,
                            const labeling::LabelMatcherPtr&) {}

void MapLayer::clear(const TransformationPtr&) {}

void MapLayer::load(const TransformationPtr&) {}

void MapLayer::loadAsync(const TransformationPtr&) {}

void MapLayer::stopLoading() {}

void MapLayer::collectHitZones(const ContextPtr&, const EnginePtr&, const TransformationPtr&,
                               const java::util::VectorPtr&) {}

void MapLayer::init(const ::com::kest::sdf::SDFNodePtr& config, const util::locator::StreamLocatorPtr&) {
    enabled = config->getBoolean(text("enabled"), true);
    visibility = util::sdf::SDFUtil::getInterval(config, text("visibility"), geo::IntervalPtr());
    drawAtMotion = config->getBoolean(text("drawAtMotion"), true);
    labelAtMotion = config->getBoolean(text("labelAtMotion"), false);
    highQualityAtMotion = config->getBoolean(text("highQualityAtMotion"), false);
    displayName = config->getString(text("displayName"), lang::StringPtr());
}

void MapLayer::resourcesLoaded() { fireMapLayerChanged(); }

TOLV_REGISTER_CLASS_AT_LOAD(MapLayer)

}  // namespace com::kest::map::tarnel::layout::street
