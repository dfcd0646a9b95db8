#include "toolkit/layout/street/StreetMapLayerSymbol.h"

#include <memory>
#include <vector>

#include "tolv/base/java/lang/Integer.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "toolkit/geo/PooledGeometry.h"
#include "toolkit/layout/labeling/LabelConstraint.h"
#include "toolkit/layout/labeling/UntransformedDrawing.h"
#include "toolkit/layout/street/HitZone.h"
#include "toolkit/layout/street/LayerQueries.h"

namespace com::kest::map::tarnel::layout::street {

namespace lang = java::lang;
using feature::FeaturePtr;
using geo::DoubleGeometry;
using geo::DoubleGeometryPtr;
using geo::PooledGeometry;
using lang::MonitorGuard;

namespace {

lang::StringPtr text(const char* s) { return lang::String::fromUTF8(s); }

// Without a context labels are made.
bool active(const render::RenderContextPtr& context) { return context.isNull() || context->isActive(); }

}  // namespace

StreetMapLayerSymbol::StreetMapLayerSymbol()
    : style(new style::SymbolStyle()),
      hitZones(new util::buffer::ObjectBuffer()),
      placedSymbolFeatures(new util::buffer::ObjectBuffer()),
      position(new geo::DoublePoint()),
      symbolBox(new geo::BoundingBox()) {}

StreetMapLayerSymbol::~StreetMapLayerSymbol() = default;

void StreetMapLayerSymbol::initStyle(const ::com::kest::sdf::SDFNodePtr& node,
                                     const util::locator::StreamLocatorPtr& locator) {
    StreetMapLayerFeature::initStyle(node, locator);
    const style::SymbolStyleMatcherPtr matcher(new style::SymbolStyleMatcher());
    matcher->init(node, locator);
    setStyleMatcher(matcher);
    const lang::StringPtr hit = node->getString(text("hitString"), lang::StringPtr());
    if (!hit.isNull()) {
        hitTemplate = util::StringTemplatePtr(new util::StringTemplate(hit));
        addLoadProperties(hitTemplate->getParameters());
    }
    setAllowLabelOverlapping(node->getBoolean(text("allowLabelOverlapping"), allowLabelOverlapping));
    symbolsAsLabels = node->getBoolean(text("symbolsAsLabels"), symbolsAsLabels);
    setAllowUnlabeledSymbols(node->getBoolean(text("allowUnlabeledSymbols"), allowUnlabeledSymbols));
    setPaintAboveLabels(node->getBoolean(text("paintAboveLabels"), paintAboveLabels));
    if (symbolsAsLabels) {
        const double distance = node->getDouble(text("symbolDistance"), 0.0);
        if (distance > 0) {
            symbolTag = labeling::LabelTagPtr(new labeling::LabelTag());
            symbolTag->setDistances(0.0, distance, 0.0);
        }
    }
    shiftBorderSymbols = node->getBoolean(text("shiftBorderSymbols"), true);
    hitTolerance = node->getDouble(text("hitTolerance"), 0.0);
}

void StreetMapLayerSymbol::initLabelGenerators(const ::com::kest::sdf::SDFNodePtr& node,
                                               const labeling::LabelGeneratorMapPtr& generatorMap) {
    StreetMapLayerFeature::initLabelGenerators(node, generatorMap);
}

void StreetMapLayerSymbol::setStyleMatcher(const style::SymbolStyleMatcherPtr& matcher) {
    styleMatcher = matcher;
    if (matcher.isNull()) return;
    addLoadProperties(matcher->getPropertyKeys());
    matcher->setResourcesLoadedListener(util::ResourcesLoadedListenerPtr(this));
}

void StreetMapLayerSymbol::setStyle(const style::SymbolStyleTemplatePtr& styleTemplate) {
    const style::SymbolStyleMatcherPtr matcher(new style::SymbolStyleMatcher());
    matcher->setDefaultStyle(styleTemplate);
    setStyleMatcher(matcher);
}

void StreetMapLayerSymbol::setAllowUnlabeledSymbols(bool on) { allowUnlabeledSymbols = on; }

void StreetMapLayerSymbol::setAllowLabelOverlapping(bool on) { allowLabelOverlapping = on; }

void StreetMapLayerSymbol::setPaintAboveLabels(bool on) { paintAboveLabels = on; }

void StreetMapLayerSymbol::removeAllMapLayerChangedListeners() {
    if (!styleMatcher.isNull()) styleMatcher->setResourcesLoadedListener(util::ResourcesLoadedListenerPtr());
    MapLayer::removeAllMapLayerChangedListeners();
}

double StreetMapLayerSymbol::computeClipMargin(const TransformationPtr& transformation) {
    clipMargin = styleMatcher.isNull() ? kClipMarginBeforeStyle : styleMatcher->getClipMargin(transformation);
    return clipMargin;
}

void StreetMapLayerSymbol::prepareLoad(const TransformationPtr&) {
    ensureStyleInitialized();
    if (!styleMatcher.isNull()) styleMatcher->loadResources();
}

void StreetMapLayerSymbol::prepare(const ContextPtr& context, const EnginePtr& engine,
                                   const TransformationPtr& transformation) {
    StreetMapLayerFeature::prepare(context, engine, transformation);
    hitZones->clear();
    placedSymbolFeatures->clear();
}

void StreetMapLayerSymbol::prepareSelector(const TransformationPtr& transformation,
                                           const feature::FeatureSelectorPtr& selector) {
    StreetMapLayerFeature::prepareSelector(transformation, selector);
    selector->min_bb_width = 0.0;
    selector->min_bb_height = 0.0;
}

void StreetMapLayerSymbol::clear(const TransformationPtr& transformation) {
    hitZones = util::buffer::ObjectBufferPtr(new util::buffer::ObjectBuffer());
    StreetMapLayerFeature::clear(transformation);
}

void StreetMapLayerSymbol::collectHitZones(const ContextPtr&, const EnginePtr&, const TransformationPtr&,
                                           const java::util::VectorPtr& zones) {
    for (std::int32_t i = 0; i < hitZones->size; ++i) zones->addElement((*hitZones->array)[i]);
}

bool StreetMapLayerSymbol::computeSymbolPosition(const ContextPtr& context, const EnginePtr&,
                                                 const TransformationPtr& transformation,
                                                 const geo::PerspectiveMatrixPtr& engineTransformation,
                                                 const FeaturePtr& f, const geo::DoublePointPtr& out) {
    std::unique_ptr<PooledGeometry> own;
    DoubleGeometryPtr g = workGeometry;
    if (g.isNull()) {
        own.reset(new PooledGeometry());
        g = own->geometry;
    }
    g->clear();
    transformation->transformShape(f->getShape(), g);
    if (g->getSize() == 0 || (*g->kinds)[0] != DoubleGeometry::KIND_POINT) return false;
    out->x = (*g->x)[0];
    out->y = (*g->y)[0];
    if (shiftBorderSymbols) {
        const geo::BoundingBox& v = *transformation->getTargetBox();
        if (!v.contains(out->x, out->y)) return false;
        if (!style->painter.isNull()) {
            style->painter->getBoundingBox(context, f, out->x, out->y, style->size, style->angle, symbolBox);
            const geo::BoundingBox& b = *symbolBox;
            if (b.x < v.x) out->x += (v.x - b.x) + 1;
            if (b.y < v.y) out->y += (v.y - b.y) + 1;
            if (b.x + b.width > v.x + v.width) out->x += (v.x + v.width - b.x - b.width) - 1;
            if (b.y + b.height > v.y + v.height) out->y += (v.y + v.height - b.y - b.height) - 1;
        }
    }
    if (!engineTransformation.isNull()) engineTransformation->transform(out);
    return true;
}

void StreetMapLayerSymbol::paintEnd(const ContextPtr& context, const EnginePtr& engine,
                                    const TransformationPtr& transformation) {
    if (!paintAboveLabels) paintSymbols(context, engine, transformation);
}

void StreetMapLayerSymbol::paintOverFrame(const ContextPtr& context, const EnginePtr& engine,
                                          const TransformationPtr& transformation) {
    if (paintAboveLabels) paintSymbols(context, engine, transformation);
}

void StreetMapLayerSymbol::paintSymbols(const ContextPtr& context, const EnginePtr& engine,
                                        const TransformationPtr& transformation) {
    if (styleMatcher.isNull() || symbolsAsLabels || features->size == 0) return;
    const geo::PerspectiveMatrixPtr t = engine->getTransformation();
    const labeling::UntransformedDrawing screen(*engine);
    const LentGeometry lentWork(workGeometry);
    const LentGeometry lentLabel(labelGeometry);
    const MonitorGuard locked(featureDatabase);
    const bool zones = !hitTemplate.isNull() && !isMoving(context);
    for (std::int32_t i = 0; i < features->size; ++i) {
        const FeaturePtr f((*features->array)[i]);
        styleMatcher->fillStyle(f, transformation, style);
        if (style->painter.isNull()) continue;
        if (!computeSymbolPosition(context, engine, transformation, t, f, position)) continue;
        style->painter->paint(context, engine, f, position->x, position->y, style->size, style->angle);
        if (!zones) continue;
        style->painter->getBoundingBox(context, f, position->x, position->y, style->size, style->angle, symbolBox);
        const geo::BoundingBox& b = *symbolBox;
        const HitZonePtr zone(new HitZone());
        zone->startArea(b.x, b.y);
        zone->lineTo(b.x + b.width, b.y);
        zone->lineTo(b.x + b.width, b.y + b.height);
        zone->lineTo(b.x, b.y + b.height);
        zone->object = f;
        zone->text = hitTemplate->format(f->getProperties());
        hitZones->add(zone);
    }
}

void StreetMapLayerSymbol::prepareLabels(const ContextPtr& context, const EnginePtr& engine,
                                         const TransformationPtr& transformation,
                                         const labeling::LabelMatcherPtr& matcher) {
    if (styleMatcher.isNull() || allowLabelOverlapping || symbolsAsLabels || features->size == 0) return;
    const geo::PerspectiveMatrixPtr t = engine->getTransformation();
    const geo::BoundingBoxPtr b(new geo::BoundingBox());
    const LentGeometry lentWork(workGeometry);
    const LentGeometry lentLabel(labelGeometry);
    const MonitorGuard locked(featureDatabase);
    for (std::int32_t i = 0; i < features->size; ++i) {
        const FeaturePtr f((*features->array)[i]);
        styleMatcher->fillStyle(f, transformation, style);
        if (style->painter.isNull()) continue;
        if (!computeSymbolPosition(context, engine, transformation, t, f, position)) continue;
        style->painter->getBoundingBox(context, f, position->x, position->y, style->size, style->angle, b);
        const labeling::LabelConstraintPtr c = labeling::LabelConstraint::obtain();
        c->set(b);
        matcher->addConstraint(c);
    }
}

void StreetMapLayerSymbol::createLabels(const ContextPtr& context, const EnginePtr& engine,
                                        const TransformationPtr& transformation,
                                        const labeling::LabelMatcherPtr& matcher) {
    if (styleMatcher.isNull() || features->size == 0 || (isMoving(context) && !labelAtMotion)) return;
    const std::int32_t n = getLabelGeneratorCount();
    if (!symbolsAsLabels && (!active(context) || n == 0)) return;
    std::vector<FeatureLabelGeneratorEntryPtr> entries;
    if (active(context)) {
        for (std::int32_t i = 0; i < n; ++i) {
            const FeatureLabelGeneratorEntryPtr entry = getLabelGenerator(i, transformation->detailPpu);
            if (!entry.isNull()) entries.push_back(entry);
        }
    }
    if (!symbolsAsLabels && entries.empty()) return;
    const geo::PerspectiveMatrixPtr t = engine->getTransformation();
    const LentGeometry lentWork(workGeometry);
    const LentGeometry lentLabel(labelGeometry);
    const MonitorGuard locked(featureDatabase);
    util::buffer::ObjectBufferPtr order = features;
    if (!labelSorter.isNull()) {
        labelSorter->sort(features, labelFeatures);
        order = labelFeatures;
    }
    for (std::int32_t i = 0; i < order->size; ++i) {
        const FeaturePtr f((*order->array)[i]);
        styleMatcher->fillStyle(f, transformation, style);
        if (!computeSymbolPosition(context, engine, transformation, t, f, position)) continue;
        SymbolLabelPtr symbol;
        if (symbolsAsLabels) {
            symbol = createSymbolLabel(context, engine, matcher, position);
            if (symbol.isNull()) continue;
        }
        bool labelled = false;
        for (const FeatureLabelGeneratorEntryPtr& entry : entries) {
            const lang::StringPtr label = entry->textFactory->createString(f);
            if (label.isNull() || label->length() == 0) continue;
            if (createTextLabel(context, engine, transformation, matcher, entry->generator, position, label, f)) {
                labelled = true;
            }
        }
        if (!symbol.isNull() && (allowUnlabeledSymbols || labelled)) {
            matcher->addLabel(symbol);
            placedSymbolFeatures->add(f);
        }
    }
    if (order.get() == labelFeatures.get()) labelFeatures->clear();
}

SymbolLabelPtr StreetMapLayerSymbol::createSymbolLabel(const ContextPtr& context, const EnginePtr&,
                                                       const labeling::LabelMatcherPtr& matcher,
                                                       const geo::DoublePointPtr& at) {
    if (style->painter.isNull()) return SymbolLabelPtr();
    const geo::BoundingBoxPtr b(new geo::BoundingBox());
    style->painter->getBoundingBox(context, FeaturePtr(), at->x, at->y, style->size, style->angle, b);
    const SymbolLabelPtr symbol(new SymbolLabel());
    symbol->set(lang::StringPtr(), symbolTag);
    symbol->painter = style->painter;
    symbol->x = at->x;
    symbol->y = at->y;
    symbol->size = style->size;
    symbol->LabelConstraint::set(b);
    return matcher->isPlaceable(symbol) ? symbol : SymbolLabelPtr();
}

bool StreetMapLayerSymbol::createTextLabel(const ContextPtr& context, const EnginePtr& engine,
                                           const TransformationPtr& transformation,
                                           const labeling::LabelMatcherPtr& matcher,
                                           const labeling::LabelGeneratorPtr& generator,
                                           const geo::DoublePointPtr& at, const lang::StringPtr& label,
                                           const FeaturePtr& f) {
    if (!generator->isAllowed(label)) return false;
    const DoubleGeometryPtr& g = labelGeometry;
    g->clear();
    double d = 0.0;
    if (!style->painter.isNull()) {
        style->painter->getBoundingBox(context, f, at->x, at->y, style->size, style->angle, symbolBox);
        const geo::BoundingBox& b = *symbolBox;
        g->addPoint(kKindSymbolBox, b.x, b.y);
        g->addPoint(kKindSymbolBox, b.width, b.height);
        d = b.width > b.height ? b.width : b.height;
    } else {
        g->addPointPart(at->x, at->y);
    }
    generator->createLabels(context, engine, transformation, g, label, d / transformation->getDensityMagnification());
    return matcher->placeLabel(generator);
}

java::util::VectorPtr StreetMapLayerSymbol::findFeaturesAt(const ContextPtr& context, const EnginePtr& engine,
                                                           const TransformationPtr& transformation, double px,
                                                           double py, double, std::int32_t maxCount) {
    if (styleMatcher.isNull()) return java::util::VectorPtr();
    const MonitorGuard locked(featureDatabase);
    feature::FeatureEnumerationPtr candidates;
    if (!symbolsAsLabels) {
        candidates = getFeatures(transformation);
        if (candidates.isNull()) return java::util::VectorPtr();
    }
    const geo::PerspectiveMatrixPtr t = engine->getTransformation();
    java::util::VectorPtr hits;
    std::int32_t placed = 0;
    for (;;) {
        FeaturePtr q;
        if (symbolsAsLabels) {
            if (placed >= placedSymbolFeatures->size) break;
            q = FeaturePtr((*placedSymbolFeatures->array)[placed++]);
        } else {
            q = candidates->nextFeature();
            if (q.isNull()) break;
        }
        styleMatcher->fillStyle(q, transformation, style);
        if (style->painter.isNull()) continue;
        if (!computeSymbolPosition(context, engine, transformation, t, q, position)) continue;
        if (!style->painter->contains(context, q, position->x, position->y, style->size, style->angle, px, py,
                                      hitTolerance)) {
            continue;
        }
        if (hits.isNull()) hits = java::util::VectorPtr(new java::util::Vector());
        hits->addElement(q);
        if (hits->size() >= maxCount) break;
    }
    return hits;
}

FeaturePtr StreetMapLayerSymbol::getFeatureAt(const ContextPtr& context, const EnginePtr& engine,
                                              const TransformationPtr& transformation, double x, double y,
                                              double tolerance) {
    return firstHit(findFeaturesAt(context, engine, transformation, x, y, tolerance, 1));
}

feature::FeatureEnumerationPtr StreetMapLayerSymbol::getFeaturesAt(const ContextPtr& context,
                                                                   const EnginePtr& engine,
                                                                   const TransformationPtr& transformation, double x,
                                                                   double y, double tolerance) {
    return enumerationOf(findFeaturesAt(context, engine, transformation, x, y, tolerance, lang::Integer::MAX_VALUE));
}

TOLV_REGISTER_CLASS_AT_LOAD(StreetMapLayerSymbol)

}  // namespace com::kest::map::tarnel::layout::street
