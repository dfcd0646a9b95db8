// The street map's frame: the content step with the optional kept frame image, the layer
// protocol of one frame with its abort checks, labels, hit zones and the position queries.
#include <limits>

#include "base/Saturate.h"
#include "debug/Profiler.h"
#include "runtime/platform/Clock.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "toolkit/feature/EnumFeatureEnumeration.h"
#include "toolkit/geo/GeometryUtils.h"
#include "toolkit/layout/street/StreetMapLayerFeature.h"
#include "toolkit/layout/street/StreetMapRenderable.h"
#include "toolkit/render/RenderColor.h"
#include "toolkit/render/RenderEngineExtMapRenderable.h"

namespace com::kest::map::tarnel::layout::street {

namespace lang = java::lang;
using ::com::kest::debug::Profiler;

namespace {

lang::StringPtr text(const char* s) { return lang::String::fromUTF8(s); }

bool isMoving(const render::RenderContextPtr& context) { return !context.isNull() && context->isMoving(); }

// The symbol layer class, once it is registered; null while no such class exists.
lang::Class* symbolLayerClass() {
    static const lang::ClassPtr found = []() -> lang::ClassPtr {
        try {
            return lang::Class::forName(text("com.kest.map.tarnel.layout.street.StreetMapLayerSymbol"));
        } catch (const lang::ExceptionPtr&) {
            return lang::ClassPtr();
        }
    }();
    return found.get();
}

// What clears a kept frame image when the theme sets no background.
const render::RenderColorPtr& transparent() {
    static const render::RenderColorPtr colour(new render::RenderColor(0.0f, 0.0f, 0.0f, 0.0f));
    return colour;
}

}  // namespace

bool StreetMapRenderable::isSymbolLayer(const MapLayerPtr& layer) {
    lang::Class* symbol = symbolLayerClass();
    return symbol != nullptr && lang::Object::instanceOf(layer, symbol);
}

void StreetMapRenderable::fitOutput(const TransformationPtr& t, const geo::BoundingBoxPtr& bounds) {
    if (!t->getTargetBox()->equals(bounds)) t->setOutput(bounds);
}

void StreetMapRenderable::setMapChanged(bool on) { mapChanged = on; }

void StreetMapRenderable::selectGroupLayers(const LayerList& list, const ContextPtr&, const TransformationPtr&,
                                            bool reverse) {
    const auto n = static_cast<std::int32_t>(list.size());
    if (activeLayers.isNull() || activeLayers->length < n) activeLayers = LayersPtr(new Layers(n));
    activeLayerCount = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        const MapLayerPtr& layer = list[static_cast<std::size_t>(reverse ? n - 1 - i : i)];
        if (layer->hidden == 0) (*activeLayers)[activeLayerCount++] = layer;
    }
}

double StreetMapRenderable::getMaxClipMargin(const TransformationPtr& t) {
    double margin = 0.0;
    for (const LayerList& group : drawGroups) {
        for (const MapLayerPtr& layer : group) margin = std::max(margin, layer->computeClipMargin(t));
    }
    return margin;
}

void StreetMapRenderable::fitTransformation(const EnginePtr& engine, const TransformationPtr& t) {
    fitOutput(t, engine->getBounds());
    t->setExtension(getMaxClipMargin(t), engine->getTransformedBounds());
}

void StreetMapRenderable::paintContent(const ContextPtr& context, const EnginePtr& engine) {
    // The frame shares the work buffer, the view and the layers with the load and switch calls
    // of other threads; the monitor comes first in the lock order, so the passes may take the
    // database's.
    lang::MonitorGuard guard(this);
    checkAlive();
    if (synchronousLoad && autoLoad) loadView(engine, context);
    const bool profiling = Profiler::enabled.load();
    const std::int64_t start = profiling ? platform::steadyClockMillis() : 0;
    const TransformationPtr t = transformation;
    const geo::BoundingBoxPtr bounds = engine->getBounds();
    fitOutput(t, bounds);
    if (!t->isValid()) return;
    context->setFontScale(t);
    bool profiled = false;
    if (!(frameImageEnabled && engine->isOfflineImageSupported() && paintThroughImage(context, engine, t, bounds, profiled))) {
        profiled = !isMoving(context);
        paintMap(context, engine, t);
    }
    for (const LayerList& group : drawGroups) {
        selectGroupLayers(group, context, t, false);
        for (std::int32_t i = 0; i < activeLayerCount; ++i) (*activeLayers)[i]->paintOverFrame(context, engine, t);
    }
    if (profiling && profiled) Profiler::profile(text("rendering"), platform::steadyClockMillis() - start, t->toString());
}

bool StreetMapRenderable::paintThroughImage(const ContextPtr& context, const EnginePtr& engine,
                                            const TransformationPtr& t, const geo::BoundingBoxPtr& bounds,
                                            bool& profiled) {
    const auto width = base::saturatingCast<std::int32_t>(bounds->width);
    const auto height = base::saturatingCast<std::int32_t>(bounds->height);
    bool kept = !frameImage.isNull() && frameImage->getWidth() == width && frameImage->getHeight() == height;
    if (!kept) {
        frameImage = engine->createOfflineImage(width, height);
        // No image from this engine: the frame goes the direct way.
        if (frameImage.isNull()) return false;
    }
    const render::RenderImagePtr image{frameImage.objectPtr()};
    if (kept && reuseFrameAtMotion && isMoving(context)) {
        engine->setQuality(2);
        if (!background.isNull()) {
            engine->setColor(background);
            engine->clear();
        }
        t->getDrawMatrix(motionMatrix);
        motionMatrix->concatenate(frameMatrix);
        const geo::PerspectiveMatrixPtr old = engine->getTransformation();
        if (!old.isNull()) {
            motionTransform->set(old);
            motionTransform->concatenate(motionMatrix);
            const geo::PerspectiveMatrixPtr inverse(new geo::PerspectiveMatrix(old));
            inverse->invert();
            motionTransform->concatenate(inverse);
        } else {
            motionTransform->set(motionMatrix);
        }
        engine->setTransformation(motionTransform);
        engine->renderImage(image, bounds->x, bounds->y);
        engine->setTransformation(old);
        return true;
    }
    if (!background.isNull()) {
        engine->setColor(background);
        engine->clear();
    }
    const geo::PerspectiveMatrixPtr old = engine->getTransformation();
    if (reuseFrameAtMotion) {
        t->getDrawMatrix(frameMatrix);
        if (!frameMatrix->invert()) frameMatrix->setIdentity();
    }
    if (!kept || mapChanged) {
        profiled = !isMoving(context);
        const EnginePtr e = frameImage->getRenderEngine();
        // Without a background nothing else clears the kept image: the last frame would show
        // through the new one.
        if (background.isNull()) {
            e->setColor(transparent());
            e->clear();
        }
        e->setTransformation(old);
        e->setRenderContext(context);
        fitOutput(t, e->getBounds());
        paintMap(context, e, t);
        fitOutput(t, bounds);
        e->flush();
    }
    engine->setTransformation(geo::PerspectiveMatrixPtr());
    engine->renderImage(image, bounds->x, bounds->y);
    engine->setTransformation(old);
    return true;
}

void StreetMapRenderable::paintMap(const ContextPtr& context, const EnginePtr& engine, const TransformationPtr& t) {
    if (lang::Object::instanceOf(engine, render::RenderEngineExtMapRenderable::classInfo().get())) {
        render::RenderEngineExtMapRenderablePtr(lang::ObjectPtr(engine))->setMapRenderable(render::RenderablePtr(this));
    }
    const bool moving = isMoving(context);
    engine->setQuality(moving ? 2 : 1);
    t->setExtension(getMaxClipMargin(t), engine->getTransformedBounds());
    if (!background.isNull()) {
        engine->setColor(background);
        engine->clear();
    }
    engine->beginFrame();
    if (isRenderingAborted()) return;
    for (const MapLayerPtr& layer : loadOrder) layer->prepare(context, engine, t);
    if (isRenderingAborted()) return;
    const bool labels = labelAtMotion || !moving;
    if (labels) createLabels(context, engine, t, labelMatcher);
    if (isRenderingAborted()) return;
    for (const LayerList& group : drawGroups) {
        selectGroupLayers(group, context, t, false);
        for (std::int32_t i = 0; i < activeLayerCount; ++i) (*activeLayers)[i]->paintStart(context, engine, t);
        for (std::int32_t level = MapLayer::kMinLevel; level <= MapLayer::kMaxLevel; ++level) {
            for (std::int32_t i = 0; i < activeLayerCount; ++i) {
                if ((*activeLayers)[i]->isInLevel(level)) (*activeLayers)[i]->paintPass1(context, engine, t, level);
            }
            for (std::int32_t i = 0; i < activeLayerCount; ++i) {
                if ((*activeLayers)[i]->isInLevel(level)) (*activeLayers)[i]->paintPass2(context, engine, t, level);
            }
            for (std::int32_t i = 0; i < activeLayerCount; ++i) {
                if ((*activeLayers)[i]->isInLevel(level)) (*activeLayers)[i]->paintPass3(context, engine, t, level);
            }
        }
    }
    if (isRenderingAborted()) return;
    for (const LayerList& group : drawGroups) {
        selectGroupLayers(group, context, t, false);
        for (std::int32_t i = 0; i < activeLayerCount; ++i) (*activeLayers)[i]->paintEnd(context, engine, t);
    }
    if (isRenderingAborted()) return;
    if (labels) labelMatcher->paintLabels(context, engine);
    if (isRenderingAborted()) return;
    collectHitZones(context, engine, t);
    engine->endFrame();
}

void StreetMapRenderable::createLabels(const ContextPtr& context, const EnginePtr& engine,
                                       const TransformationPtr& t, const labeling::LabelMatcherPtr& matcher) {
    matcher->reset();
    matcher->setViewBox(t->getTargetBox());
    prepareLabels(context, engine, t, matcher);
    selectGroupLayers(labelOrder, context, t, false);
    // An inactive context leaves labels to the symbol layers.
    const bool active = context.isNull() || context->isActive();
    for (std::int32_t i = 0; i < activeLayerCount; ++i) {
        const MapLayerPtr layer = (*activeLayers)[i];
        if (active || isSymbolLayer(layer)) layer->createLabels(context, engine, t, matcher);
    }
}

void StreetMapRenderable::prepareLabels(const ContextPtr& context, const EnginePtr& engine,
                                        const TransformationPtr& t, const labeling::LabelMatcherPtr& matcher) {
    for (const LayerList& group : drawGroups) {
        selectGroupLayers(group, context, t, false);
        for (std::int32_t i = 0; i < activeLayerCount; ++i) (*activeLayers)[i]->prepareLabels(context, engine, t, matcher);
    }
}

void StreetMapRenderable::collectHitZones(const ContextPtr& context, const EnginePtr& engine,
                                          const TransformationPtr& t) {
    hitZones->removeAllElements();
    for (const LayerList& group : drawGroups) {
        selectGroupLayers(group, context, t, false);
        for (std::int32_t i = 0; i < activeLayerCount; ++i) {
            (*activeLayers)[i]->collectHitZones(context, engine, t, hitZones);
        }
    }
}

HitZonePtr StreetMapRenderable::getHitZone(double x, double y) {
    checkAlive();
    for (std::int32_t i = 0; i < hitZones->size(); ++i) {
        const HitZonePtr zone(hitZones->elementAt(i));
        if (geo::GeometryUtils::contains(zone, x, y)) return zone;
    }
    return HitZonePtr();
}

java::util::VectorPtr StreetMapRenderable::findFeatures(const ContextPtr& context, const EnginePtr& engine, double x,
                                                        double y, double tolerance, std::int32_t maximum) {
    checkAlive();
    if (maximum <= 0) return java::util::VectorPtr();
    java::util::VectorPtr found;
    for (auto g = drawGroups.rbegin(); g != drawGroups.rend(); ++g) {
        selectGroupLayers(*g, context, transformation, false);
        for (std::int32_t i = 0; i < activeLayerCount; ++i) {
            const MapLayerPtr layer = (*activeLayers)[i];
            if (!lang::Object::instanceOf(layer, StreetMapLayerFeature::classInfo().get())) continue;
            const feature::FeatureEnumerationPtr e =
                StreetMapLayerFeaturePtr(layer)->getFeaturesAt(context, engine, transformation, x, y, tolerance);
            if (e.isNull()) continue;
            for (feature::FeaturePtr f = e->nextFeature(); !f.isNull(); f = e->nextFeature()) {
                if (found.isNull()) found = java::util::VectorPtr(new java::util::Vector());
                found->addElement(f);
                if (found->size() >= maximum) return found;
            }
        }
    }
    return found;
}

feature::FeaturePtr StreetMapRenderable::findFeature(const ContextPtr& context, const EnginePtr& engine, double x,
                                                     double y, double tolerance) {
    const java::util::VectorPtr found = findFeatures(context, engine, x, y, tolerance, 1);
    return found.isNull() ? feature::FeaturePtr() : feature::FeaturePtr(found->elementAt(0));
}

feature::FeatureEnumerationPtr StreetMapRenderable::getFeaturesAt(const ContextPtr& context, const EnginePtr& engine,
                                                                  double x, double y, double tolerance) {
    const java::util::VectorPtr found =
        findFeatures(context, engine, x, y, tolerance, std::numeric_limits<std::int32_t>::max());
    if (found.isNull()) return feature::FeatureEnumerationPtr();
    return feature::EnumFeatureEnumerationPtr(new feature::EnumFeatureEnumeration(found->elements()));
}

}  // namespace com::kest::map::tarnel::layout::street
