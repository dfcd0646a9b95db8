#include "toolkit/layout/street/StreetMapLayerArea.h"

#include <cmath>

#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/Integer.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "toolkit/feature/FeatureSorter.h"
#include "toolkit/geo/GeometryUtils.h"
#include "toolkit/geo/PooledGeometry.h"
#include "toolkit/layout/labeling/LabelConstraint.h"
#include "toolkit/layout/street/LayerQueries.h"
#include "toolkit/render/RenderEngineExt3D.h"

namespace com::kest::map::tarnel::layout::street {

namespace lang = java::lang;
using feature::FeaturePtr;
using geo::DoubleGeometry;
using geo::DoubleGeometryPtr;
using geo::PooledGeometry;
using lang::MonitorGuard;

namespace {

lang::StringPtr text(const char* s) { return lang::String::fromUTF8(s); }

bool isRing(std::int8_t kind) { return kind == DoubleGeometry::KIND_AREA || kind == DoubleGeometry::KIND_SUBAREA; }

}  // namespace

StreetMapLayerArea::StreetMapLayerArea() : style(new style::AreaStyle()), box(new geo::BoundingBox()) {}

StreetMapLayerArea::~StreetMapLayerArea() = default;

void StreetMapLayerArea::init(const ::com::kest::sdf::SDFNodePtr& config,
                              const util::locator::StreamLocatorPtr& locator) {
    StreetMapLayerFeature::init(config, locator);
    drawPrecision = config->getDouble(text("drawPrecision"), 1.0);
    minWidth = config->getDouble(text("minWidth"), 1.0);
}

void StreetMapLayerArea::initStyle(const ::com::kest::sdf::SDFNodePtr& node,
                                   const util::locator::StreamLocatorPtr& locator) {
    StreetMapLayerFeature::initStyle(node, locator);
    joinAreas = node->getBoolean(text("joinAreas"), false);
    joinFeatures = node->getBoolean(text("joinFeatures"), false);
    borderAtMotion = node->getBoolean(text("borderAtMotion"), true);
    fillAtMotion = node->getBoolean(text("fillAtMotion"), true);
    labelCenter = node->getBoolean(text("labelCenter"), false);
    zLevel = node->getDouble(text("zLevel"), 0.0);
    const style::AreaStyleMatcherPtr matcher(new style::AreaStyleMatcher());
    matcher->init(node, locator);
    setStyleMatcher(matcher);
}

void StreetMapLayerArea::setDrawPrecision(double precision) { drawPrecision = precision; }

void StreetMapLayerArea::setMinWidth(double width) { minWidth = width; }

void StreetMapLayerArea::setStyleMatcher(const style::AreaStyleMatcherPtr& matcher) {
    styleMatcher = matcher;
    if (matcher.isNull()) return;
    addLoadProperties(matcher->getPropertyKeys());
    matcher->setResourcesLoadedListener(util::ResourcesLoadedListenerPtr(this));
}

void StreetMapLayerArea::setStyle(const style::AreaStyleTemplatePtr& styleTemplate) {
    const style::AreaStyleMatcherPtr matcher(new style::AreaStyleMatcher());
    matcher->setDefaultStyle(styleTemplate);
    setStyleMatcher(matcher);
}

void StreetMapLayerArea::removeAllMapLayerChangedListeners() {
    if (!styleMatcher.isNull()) styleMatcher->setResourcesLoadedListener(util::ResourcesLoadedListenerPtr());
    MapLayer::removeAllMapLayerChangedListeners();
}

void StreetMapLayerArea::prepareLoad(const TransformationPtr&) {
    ensureStyleInitialized();
    if (!styleMatcher.isNull()) styleMatcher->loadResources();
}

void StreetMapLayerArea::prepareEngine(const ContextPtr& context, const EnginePtr& engine,
                                       const TransformationPtr& transformation) {
    MapLayer::prepareEngine(context, engine, transformation);
    engine->setLineCap(isMoving(context) && !highQualityAtMotion ? 0 : 1);
}

double StreetMapLayerArea::computeClipMargin(const TransformationPtr& transformation) {
    clipMargin = styleMatcher.isNull() ? kClipMarginBeforeStyle : styleMatcher->getClipMargin(transformation);
    return clipMargin;
}

void StreetMapLayerArea::prepareSelector(const TransformationPtr& transformation,
                                         const feature::FeatureSelectorPtr& selector) {
    StreetMapLayerFeature::prepareSelector(transformation, selector);
    limitSelector(transformation, selector, minWidth, drawPrecision);
}

void StreetMapLayerArea::prepareLoadRequest(const TransformationPtr& transformation,
                                            const feature::loader::FeatureLoadRequestPtr& request) {
    StreetMapLayerFeature::prepareLoadRequest(transformation, request);
    if (!transformation.isNull()) request->precision = transformation->qualityPpu / drawPrecision;
}

geo::DoublePointPtr StreetMapLayerArea::getBoundingBoxCenter(const FeaturePtr& f) {
    f->getShape()->getBoundingBox(box);
    return geo::DoublePointPtr(new geo::DoublePoint(box->x + box->width / 2, box->y + box->height / 2));
}

geo::DoublePointPtr StreetMapLayerArea::getLabelCenter(const FeaturePtr& f) {
    const lang::ObjectPtr cached = f->getProperties()->getProperty(PROPERTY_CENTER());
    // Anything else under the key (a loaded value of the same name) is replaced.
    if (geo::DoublePoint::classInfo()->isInstance(cached)) return geo::DoublePointPtr(cached);
    const geo::DoublePointPtr centre = getBoundingBoxCenter(f);
    f->writableProperties()->setProperty(PROPERTY_CENTER(), centre);
    return centre;
}

bool StreetMapLayerArea::screenCenter(const TransformationPtr& transformation, const FeaturePtr& f, double& x,
                                      double& y) {
    const geo::DoublePointPtr c = getLabelCenter(f);
    const geo::DoublePointPtr p(new geo::DoublePoint(c->x, c->y));
    if (!transformation->transform(p)) return false;
    x = p->x;
    y = p->y;
    return true;
}

void StreetMapLayerArea::paintPass1(const ContextPtr& context, const EnginePtr& engine,
                                    const TransformationPtr& transformation, std::int32_t level) {
    if (joinAreas) paintBorders(context, engine, transformation, level);
}

void StreetMapLayerArea::paintPass2(const ContextPtr& context, const EnginePtr& engine,
                                    const TransformationPtr& transformation, std::int32_t level) {
    const bool lifted = zLevel != 0.0 && render::RenderEngineExt3D::classInfo()->isInstance(engine);
    if (lifted) render::RenderEngineExt3DPtr(engine)->setZLevel(zLevel * transformation->getPixelsPerMeter());
    paintFills(context, engine, transformation, level);
    if (lifted) render::RenderEngineExt3DPtr(engine)->setZLevel(0.0);
    engine->setFillRule(0);
    if (!joinAreas && !joinFeatures) paintBorders(context, engine, transformation, level);
}

void StreetMapLayerArea::paintBorders(const ContextPtr& context, const EnginePtr& engine,
                                      const TransformationPtr& transformation, std::int32_t level) {
    if (styleMatcher.isNull()) return;
    if (isMoving(context) && !borderAtMotion) return;
    if (!styleMatcher->hasBorder() && !styleMatcher->hasShadow()) return;
    if (features->size == 0) return;
    prepareEngine(context, engine, transformation);
    const LentGeometry draw(drawGeometry);
    const MonitorGuard locked(featureDatabase);
    transformation->setGeneralization(drawPrecision);
    beginSharedPass(transformation);
    const DrawSlotReset slotReset(drawSlot);
    forEachAtLevel(level, [&](std::int32_t i) {
        const FeaturePtr f((*features->array)[i]);
        drawSlot = i;
        styleMatcher->fillStyle(f, transformation, style);
        if (style->painter.isNull() && (!style->borderColor.isNull() || !style->shadowColor.isNull())) {
            paintBorder(context, engine, transformation, f);
        }
    });
}

void StreetMapLayerArea::paintFills(const ContextPtr& context, const EnginePtr& engine,
                                    const TransformationPtr& transformation, std::int32_t level) {
    if (styleMatcher.isNull()) return;
    const bool ownOutlines = joinFeatures && !joinAreas;
    if (!styleMatcher->hasFill() && !ownOutlines) return;
    if ((isMoving(context) && !fillAtMotion) || features->size == 0) return;
    prepareEngine(context, engine, transformation);
    const LentGeometry draw(drawGeometry);
    const MonitorGuard locked(featureDatabase);
    transformation->setGeneralization(drawPrecision);
    beginSharedPass(transformation);
    const DrawSlotReset slotReset(drawSlot);
    forEachAtLevel(level, [&](std::int32_t i) {
        const FeaturePtr f((*features->array)[i]);
        drawSlot = i;
        styleMatcher->fillStyle(f, transformation, style);
        if (!style->painter.isNull()) return;
        if (ownOutlines && (!style->borderColor.isNull() || !style->shadowColor.isNull())) {
            paintBorder(context, engine, transformation, f);
        }
        if (!style->fillColor.isNull()) paintFill(context, engine, transformation, f, style);
    });
}

void StreetMapLayerArea::paintBorder(const ContextPtr& context, const EnginePtr& engine,
                                     const TransformationPtr& transformation, const FeaturePtr& f) {
    if (!transformFeature(transformation, f, drawGeometry)) return;
    const style::AreaStyle& s = *style;
    if (!s.shadowColor.isNull()) paintShadow(context, engine, transformation, drawGeometry);
    const bool doubled = joinAreas || (joinFeatures && !s.fillColor.isNull());
    engine->setPolylineWidth(doubled ? s.borderWidth * 2 + 0.5 : s.borderWidth);
    if (s.borderColor.isNull()) return;
    engine->setColor(s.borderColor);
    const double segment = dashSegmentLength(s.borderDashDistance, s.borderWidth);
    const bool dashed = segment > 0;
    if (dashed) {
        engine->setPolylineStyle(render::RenderEngine::STYLE_DASHED);
        engine->setPolylineSegmentLength(segment);
    }
    engine->renderGeometryOutline(drawGeometry);
    if (dashed) engine->setPolylineStyle(render::RenderEngine::STYLE_NORMAL);
}

void StreetMapLayerArea::paintShadow(const ContextPtr&, const EnginePtr& engine, const TransformationPtr&,
                                     const DoubleGeometryPtr& g) {
    const style::AreaStyle& s = *style;
    engine->setColor(s.shadowColor);
    engine->setPolylineWidth(1.0);
    const double dx = s.shadowShiftGeometry ? -s.shadowDx : s.shadowDx;
    const double dy = s.shadowShiftGeometry ? -s.shadowDy : s.shadowDy;
    const PooledGeometry quad;
    DoubleGeometry& q = *quad.geometry;
    const DoubleGeometry& src = *g;
    const std::int32_t n = src.getSize();
    for (std::int32_t start = 0; start < n;) {
        const std::int32_t end = src.endOfPart(start + 1);
        if (isRing((*src.kinds)[start])) {
            for (std::int32_t i = start; i < end; ++i) {
                const std::int32_t j = i + 1 < end ? i + 1 : start;
                const double xi = (*src.x)[i], yi = (*src.y)[i], xj = (*src.x)[j], yj = (*src.y)[j];
                q.clear();
                q.startArea(xi, yi);
                q.lineTo(xj, yj);
                q.lineTo(xj + dx, yj + dy);
                q.lineTo(xi + dx, yi + dy);
                engine->renderGeometry(quad.geometry);
                engine->renderGeometryOutline(quad.geometry);
            }
        }
        start = end;
    }
}

void StreetMapLayerArea::paintFill(const ContextPtr& context, const EnginePtr& engine,
                                   const TransformationPtr& transformation, const FeaturePtr& f,
                                   const style::AreaStylePtr& areaStyle) {
    const style::AreaStyle& s = *areaStyle;
    engine->setColor(s.fillColor);
    transformFeature(transformation, f, drawGeometry);
    DoubleGeometry& g = *drawGeometry;
    const std::int32_t n = g.getSize();
    if (n == 0) return;
    if (s.shadowShiftGeometry) {
        for (std::int32_t i = 0; i < n; ++i) {
            (*g.x)[i] -= s.shadowDx;
            (*g.y)[i] -= s.shadowDy;
        }
    }
    engine->renderGeometry(drawGeometry);
    // Closes the hairline gaps between touching fills.
    if ((joinAreas || joinFeatures) && s.borderColor.isNull() && (!isMoving(context) || highQualityAtMotion)) {
        engine->setPolylineWidth(1.0);
        engine->renderGeometryOutline(drawGeometry);
    }
}

void StreetMapLayerArea::paintEnd(const ContextPtr& context, const EnginePtr& engine,
                                  const TransformationPtr& transformation) {
    StreetMapLayerFeature::paintEnd(context, engine, transformation);
    if (styleMatcher.isNull() || features->size == 0) return;
    prepareEngine(context, engine, transformation);
    const MonitorGuard locked(featureDatabase);
    for (std::int32_t i = 0; i < features->size; ++i) {
        const FeaturePtr f((*features->array)[i]);
        styleMatcher->fillStyle(f, transformation, style);
        if (style->painter.isNull()) continue;
        double x = 0.0;
        double y = 0.0;
        if (!screenCenter(transformation, f, x, y)) continue;
        style->painter->paint(context, engine, f, x, y, style->size, style->angle);
    }
}

void StreetMapLayerArea::prepareLabels(const ContextPtr& context, const EnginePtr&,
                                       const TransformationPtr& transformation,
                                       const labeling::LabelMatcherPtr& matcher) {
    if (styleMatcher.isNull() || features->size == 0) return;
    const MonitorGuard locked(featureDatabase);
    for (std::int32_t i = 0; i < features->size; ++i) {
        const FeaturePtr f((*features->array)[i]);
        styleMatcher->fillStyle(f, transformation, style);
        if (style->painter.isNull()) continue;
        double x = 0.0;
        double y = 0.0;
        if (!screenCenter(transformation, f, x, y)) continue;
        style->painter->getBoundingBox(context, f, x, y, style->size, style->angle, box);
        const labeling::LabelConstraintPtr c = labeling::LabelConstraint::obtain();
        c->set(box);
        matcher->addConstraint(c);
    }
}

double StreetMapLayerArea::labelSize(const TransformationPtr& transformation, const FeaturePtr& f) {
    const geo::BoundingBoxPtr own(new geo::BoundingBox());
    f->getShape()->getBoundingBox(own);
    return (own->width > own->height ? own->width : own->height) * transformation->ppu;
}

void StreetMapLayerArea::createLabels(const ContextPtr& context, const EnginePtr& engine,
                                      const TransformationPtr& transformation,
                                      const labeling::LabelMatcherPtr& matcher) {
    if (styleMatcher.isNull()) return;
    if ((isMoving(context) && !labelAtMotion) || features->size == 0) return;
    const std::int32_t n = getLabelGeneratorCount();
    if (n == 0) return;
    transformation->setGeneralization(drawPrecision);
    if (labelSorter.isNull()) {
        labelSorter = feature::FeatureSorterPtr(new feature::FeatureSorter(lang::StringPtr(), feature::FeatureSorter::KIND_AREA, false));
    }
    labelSorter->sort(features, labelFeatures);
    const LentGeometry draw(drawGeometry);
    for (std::int32_t i = 0; i < n; ++i) {
        const MonitorGuard locked(featureDatabase);
        const FeatureLabelGeneratorEntryPtr entry = getLabelGenerator(i, transformation->detailPpu);
        if (entry.isNull()) continue;
        for (std::int32_t k = 0; k < labelFeatures->size; ++k) {
            const FeaturePtr f((*labelFeatures->array)[k]);
            const lang::StringPtr label = entry->textFactory->createString(f);
            if (label.isNull() || label->length() == 0 || !entry->generator->isAllowed(label)) continue;
            styleMatcher->fillStyle(f, transformation, style);
            if (!style->painter.isNull()) {
                createSymbolLabels(context, engine, transformation, matcher, entry->generator, f, label);
            } else {
                createAreaLabels(context, engine, transformation, matcher, entry->generator, f, label);
            }
        }
    }
    labelFeatures->clear();
}

void StreetMapLayerArea::createAreaLabels(const ContextPtr& context, const EnginePtr& engine,
                                          const TransformationPtr& transformation,
                                          const labeling::LabelMatcherPtr& matcher,
                                          const labeling::LabelGeneratorPtr& generator, const FeaturePtr& f,
                                          const lang::StringPtr& label) {
    const double size = labelSize(transformation, f);
    drawGeometry->clear();
    if (labelCenter) {
        const geo::DoublePointPtr c = getLabelCenter(f);
        drawGeometry->addPointPart(c->x, c->y);
        transformation->transform(drawGeometry);
    } else {
        transformation->transformShape(f->getShape(), drawGeometry);
    }
    const geo::PerspectiveMatrixPtr perspective = engine->getTransformation();
    if (!perspective.isNull()) perspective->transform(drawGeometry);
    generator->createLabels(context, engine, transformation, drawGeometry, label, size);
    matcher->placeLabel(generator);
}

void StreetMapLayerArea::createSymbolLabels(const ContextPtr& context, const EnginePtr& engine,
                                            const TransformationPtr& transformation,
                                            const labeling::LabelMatcherPtr& matcher,
                                            const labeling::LabelGeneratorPtr& generator, const FeaturePtr& f,
                                            const lang::StringPtr& label) {
    double x = 0.0;
    double y = 0.0;
    if (!screenCenter(transformation, f, x, y)) return;
    style->painter->getBoundingBox(context, f, x, y, style->size, style->angle, box);
    const double size = labelSize(transformation, f);
    drawGeometry->clear();
    drawGeometry->addPoint(kKindSymbolBox, box->x, box->y);
    drawGeometry->addPoint(kKindSymbolBox, box->width, box->height);
    const geo::PerspectiveMatrixPtr perspective = engine->getTransformation();
    if (!perspective.isNull()) perspective->transform(drawGeometry);
    generator->createLabels(context, engine, transformation, drawGeometry, label, size);
    matcher->placeLabel(generator);
}

double StreetMapLayerArea::distanceToOutline(const DoubleGeometryPtr& g, double x, double y) {
    const DoubleGeometry& src = *g;
    const std::int32_t n = src.getSize();
    double best = lang::Double::MAX_VALUE;
    for (std::int32_t start = 0; start < n;) {
        const std::int32_t end = src.endOfPart(start + 1);
        if (isRing((*src.kinds)[start])) {
            for (std::int32_t i = start; i < end; ++i) {
                const std::int32_t j = i + 1 < end ? i + 1 : start;
                const double d =
                    geo::GeometryUtils::distanceToSegment((*src.x)[i], (*src.y)[i], (*src.x)[j], (*src.y)[j], x, y);
                if (d < best) best = d;
            }
        }
        start = end;
    }
    return best;
}

java::util::VectorPtr StreetMapLayerArea::findFeaturesAt(const ContextPtr&, const EnginePtr&,
                                                         const TransformationPtr& transformation, double x, double y,
                                                         double tolerance, std::int32_t max) {
    if (styleMatcher.isNull() || featureDatabase.isNull()) return java::util::VectorPtr();
    transformation->setGeneralization(drawPrecision);
    const SelectorsPtr chosen = selectorsAround(*this, transformation, x, y, tolerance + 1.0);
    if (chosen.isNull()) return java::util::VectorPtr();
    java::util::VectorPtr hits;
    const PooledGeometry scratch;
    const DoubleGeometryPtr& g = scratch.geometry;
    const MonitorGuard locked(featureDatabase);
    const feature::FeatureEnumerationPtr candidates = featureDatabase->getFeatures(chosen);
    for (FeaturePtr f = candidates->nextFeature(); !f.isNull(); f = candidates->nextFeature()) {
        styleMatcher->fillStyle(f, transformation, style);
        if (!style->painter.isNull()) continue;
        g->clear();
        transformation->transformShape(f->getShape(), g);
        bool hit = false;
        if (!style->fillColor.isNull()) {
            hit = tolerance <= 1.0 ? geo::GeometryUtils::contains(g, x, y) : distanceToOutline(g, x, y) < tolerance;
        }
        if (!hit && !style->borderColor.isNull()) {
            const double d = distanceToOutline(g, x, y);
            hit = d != lang::Double::MAX_VALUE && d <= style->borderWidth;
        }
        if (!hit) continue;
        if (hits.isNull()) hits = java::util::VectorPtr(new java::util::Vector());
        hits->addElement(f);
        if (hits->size() >= max) break;
    }
    return hits;
}

FeaturePtr StreetMapLayerArea::getFeatureAt(const ContextPtr& context, const EnginePtr& engine,
                                            const TransformationPtr& transformation, double x, double y,
                                            double tolerance) {
    return firstHit(findFeaturesAt(context, engine, transformation, x, y, tolerance, 1));
}

feature::FeatureEnumerationPtr StreetMapLayerArea::getFeaturesAt(const ContextPtr& context, const EnginePtr& engine,
                                                                 const TransformationPtr& transformation, double x,
                                                                 double y, double tolerance) {
    return enumerationOf(findFeaturesAt(context, engine, transformation, x, y, tolerance, lang::Integer::MAX_VALUE));
}

TOLV_REGISTER_CLASS_AT_LOAD(StreetMapLayerArea)

}  // namespace com::kest::map::tarnel::layout::street
