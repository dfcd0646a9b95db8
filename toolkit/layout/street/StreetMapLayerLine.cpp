#include "toolkit/layout/street/StreetMapLayerLine.h"

#include <cmath>
#include <memory>

#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/Integer.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "toolkit/geo/GeometryUtils.h"
#include "toolkit/geo/PooledGeometry.h"
#include "toolkit/geo/alg/PolylineSplitter.h"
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

}  // namespace

StreetMapLayerLine::StreetMapLayerLine() : style(new style::LineStyle()) {}

StreetMapLayerLine::~StreetMapLayerLine() = default;

void StreetMapLayerLine::init(const ::com::kest::sdf::SDFNodePtr& config,
                              const util::locator::StreamLocatorPtr& locator) {
    StreetMapLayerFeature::init(config, locator);
    drawPrecision = config->getDouble(text("drawPrecision"), 1.0);
    minWidth = config->getDouble(text("minWidth"), 1.0);
}

void StreetMapLayerLine::initStyle(const ::com::kest::sdf::SDFNodePtr& node,
                                   const util::locator::StreamLocatorPtr& locator) {
    StreetMapLayerFeature::initStyle(node, locator);
    borderAtMotion = node->getBoolean(text("borderAtMotion"), true);
    fillAtMotion = node->getBoolean(text("fillAtMotion"), true);
    centerAtMotion = node->getBoolean(text("centerAtMotion"), true);
    arrowAtMotion = node->getBoolean(text("arrowAtMotion"), true);
    drawPrecision = node->getDouble(text("drawPrecision"), 1.0);
    minWidth = node->getDouble(text("minWidth"), 1.0);
    const style::LineStyleMatcherPtr matcher(new style::LineStyleMatcher());
    matcher->init(node, locator);
    setStyleMatcher(matcher);
}

void StreetMapLayerLine::setDrawPrecision(double precision) { drawPrecision = precision; }

void StreetMapLayerLine::setMinWidth(double width) { minWidth = width; }

void StreetMapLayerLine::setStyleMatcher(const style::LineStyleMatcherPtr& matcher) {
    styleMatcher = matcher;
    if (matcher.isNull()) return;
    if (matcher->hasArrow()) {
        arrowPattern = lang::DoubleArrayPtr(new lang::DoubleArray(2));
        arrowPatternVisible = lang::BooleanArrayPtr(new lang::BooleanArray(2));
        (*arrowPatternVisible)[0] = true;
        (*arrowPatternVisible)[1] = false;
    }
    addLoadProperties(matcher->getPropertyKeys());
}

void StreetMapLayerLine::setStyle(const style::LineStyleTemplatePtr& styleTemplate) {
    const style::LineStyleMatcherPtr matcher(new style::LineStyleMatcher());
    matcher->setDefaultStyle(styleTemplate);
    setStyleMatcher(matcher);
}

void StreetMapLayerLine::prepareSelector(const TransformationPtr& transformation,
                                         const feature::FeatureSelectorPtr& selector) {
    StreetMapLayerFeature::prepareSelector(transformation, selector);
    limitSelector(transformation, selector, minWidth, drawPrecision);
}

void StreetMapLayerLine::prepareLoadRequest(const TransformationPtr& transformation,
                                            const feature::loader::FeatureLoadRequestPtr& request) {
    StreetMapLayerFeature::prepareLoadRequest(transformation, request);
    if (!transformation.isNull()) request->precision = transformation->qualityPpu / drawPrecision;
}

double StreetMapLayerLine::computeClipMargin(const TransformationPtr& transformation) {
    clipMargin = styleMatcher.isNull() ? kClipMarginBeforeStyle : styleMatcher->getClipMargin(transformation);
    return clipMargin;
}

void StreetMapLayerLine::prepareEngine(const ContextPtr& context, const EnginePtr& engine,
                                       const TransformationPtr& transformation) {
    MapLayer::prepareEngine(context, engine, transformation);
    if (isMoving(context) && !highQualityAtMotion) {
        engine->setLineCap(0);
    } else {
        engine->setLineJoinAndCap(style->join, style->cap);
    }
}

void StreetMapLayerLine::paintPass1(const ContextPtr& context, const EnginePtr& engine,
                                    const TransformationPtr& transformation, std::int32_t level) {
    paintPass(context, engine, transformation, level, Pass::Border);
}

void StreetMapLayerLine::paintPass2(const ContextPtr& context, const EnginePtr& engine,
                                    const TransformationPtr& transformation, std::int32_t level) {
    paintPass(context, engine, transformation, level, Pass::Fill);
}

void StreetMapLayerLine::paintPass3(const ContextPtr& context, const EnginePtr& engine,
                                    const TransformationPtr& transformation, std::int32_t level) {
    paintPass(context, engine, transformation, level, Pass::Center);
}

void StreetMapLayerLine::paintPass(const ContextPtr& context, const EnginePtr& engine,
                                   const TransformationPtr& transformation, std::int32_t level, Pass pass) {
    // No matcher: the style set-up failed or has not run.
    if (styleMatcher.isNull()) return;
    const bool wanted = pass == Pass::Border ? styleMatcher->hasBorder()
                        : pass == Pass::Fill ? styleMatcher->hasFill()
                                             : styleMatcher->hasCenter() || styleMatcher->hasArrow();
    if (!wanted) return;
    const bool onAtMotion = pass == Pass::Border ? borderAtMotion : pass == Pass::Fill ? fillAtMotion : centerAtMotion;
    if (isMoving(context) && !onAtMotion) return;
    if (features->size == 0) return;
    prepareEngine(context, engine, transformation);
    const LentGeometry draw(drawGeometry);
    const LentGeometry part(partGeometry);
    std::unique_ptr<LentGeometry> arrow(pass == Pass::Center ? new LentGeometry(arrowGeometry) : nullptr);
    const MonitorGuard locked(featureDatabase);
    transformation->setGeneralization(drawPrecision);
    beginSharedPass(transformation);
    const DrawSlotReset slotReset(drawSlot);
    // Features of other levels are passed over untouched.
    forEachAtLevel(level, [&](std::int32_t i) {
        const FeaturePtr f((*features->array)[i]);
        if (level != 0 && (f->flags & feature::Feature::hasLevel) == 0) return;
        drawSlot = i;
        if (!prepareGeometry(transformation, f, level)) return;
        styleMatcher->fillStyle(f, transformation, style);
        const style::LineStyle& s = *style;
        if (pass == Pass::Border) {
            if (!s.borderColor.isNull()) paintBorder(context, engine, transformation, level);
        } else if (pass == Pass::Fill) {
            if (!s.fillColor.isNull()) {
                engine->setPolylineWidth(s.width);
                paintFill(context, engine);
            }
        } else if (!s.centerColor.isNull()) {
            paintCenter(context, engine);
        } else if (!s.arrowColor.isNull()) {
            paintArrows(context, engine);
        }
    });
}

bool StreetMapLayerLine::prepareGeometry(const TransformationPtr& transformation, const FeaturePtr& f,
                                         std::int32_t level) {
    const bool leveled = (f->flags & feature::Feature::hasLevel) != 0;
    if (leveled ? levelOf(f) != level : level != 0) return false;
    return transformFeature(transformation, f, drawGeometry);
}

void StreetMapLayerLine::renderStyled(const EnginePtr& engine, double dashDistance, double width) {
    const double segment = dashSegmentLength(dashDistance, width);
    if (segment > 0) {
        engine->setPolylineStyle(render::RenderEngine::STYLE_DASHED);
        engine->setPolylineSegmentLength(segment);
        engine->setLineJoinAndCap(0, 0);
        engine->renderGeometry(drawGeometry);
        engine->setPolylineStyle(render::RenderEngine::STYLE_NORMAL);
        engine->setLineCap(1);
    } else {
        engine->renderGeometry(drawGeometry);
    }
}

void StreetMapLayerLine::paintBorder(const ContextPtr&, const EnginePtr& engine, const TransformationPtr&,
                                     std::int32_t) {
    const style::LineStyle& s = *style;
    engine->setPolylineWidth(s.width);
    engine->setBorderWidth(s.borderWidth);
    engine->setColor(s.borderColor);
    if (!(dashSegmentLength(s.borderDashDistance, s.borderWidth) > 0)) engine->setLineJoinAndCap(s.join, s.cap);
    renderStyled(engine, s.borderDashDistance, s.borderWidth);
    engine->setBorderWidth(0.0);
}

void StreetMapLayerLine::paintFill(const ContextPtr&, const EnginePtr& engine) {
    engine->setColor(style->fillColor);
    renderStyled(engine, style->dashDistance, style->width);
}

void StreetMapLayerLine::paintCenter(const ContextPtr&, const EnginePtr& engine) {
    engine->setPolylineWidth(style->centerWidth);
    engine->setColor(style->centerColor);
    renderStyled(engine, style->centerDashDistance, style->centerWidth);
}

void StreetMapLayerLine::paintArrows(const ContextPtr&, const EnginePtr& engine) {
    const style::LineStyle& s = *style;
    const bool shaft = s.arrowShaftLength > 0 && s.arrowShaftWidth > 0;
    const double shaftLength = shaft ? s.arrowShaftLength : 0.0;
    const double t = shaftLength + s.arrowLength;
    // One arrow of no length: the head would sit at 0 / 0 and the pattern cut pieces of no length.
    if (!(t > 0.0) || !std::isfinite(t) || arrowPattern.isNull()) return;
    // Arrows repeating within less than a pixel cannot be seen, and their pieces would grow with
    // the line's length over the repeat without bound (the splitter counts a gap below 0 as 0).
    if (t + (s.arrowDist > 0.0 ? s.arrowDist : 0.0) < 1.0) return;
    const std::int32_t keptJoin = engine->getLineJoin();
    const std::int32_t keptCap = engine->getLineCap();
    engine->setColor(s.arrowColor);
    if (shaft) {
        engine->setLineJoinAndCap(0, 0);
        engine->setPolylineWidth(s.arrowShaftWidth);
    }
    (*arrowPattern)[0] = t;
    (*arrowPattern)[1] = s.arrowDist;
    geo::alg::PolylineSplitter::splitGeometry(drawGeometry, partGeometry, s.arrowDist / 3, false, arrowPattern,
                                              arrowPatternVisible, false);
    const double u = shaftLength / t;
    const DoubleGeometry& pieces = *partGeometry;
    const std::int32_t n = pieces.getSize();
    for (std::int32_t i = 0; i + 1 < n; ++i) {
        if ((*pieces.kinds)[i] != DoubleGeometry::KIND_LINE) continue;
        const double x0 = (*pieces.x)[i], y0 = (*pieces.y)[i];
        const double x1 = (*pieces.x)[i + 1], y1 = (*pieces.y)[i + 1];
        const double len = std::hypot(x1 - x0, y1 - y0);
        if (len <= t / 2) continue;
        const double xb = (1 - u) * x0 + u * x1;
        const double yb = (1 - u) * y0 + u * y1;
        const double h = (s.arrowWidth / len) / 2;
        DoubleGeometry& a = *arrowGeometry;
        a.clear();
        a.startArea(xb - h * (y1 - y0), yb + h * (x1 - x0));
        a.lineTo(0.8 * xb + 0.2 * x1, 0.8 * yb + 0.2 * y1);
        a.lineTo(xb + h * (y1 - y0), yb - h * (x1 - x0));
        a.lineTo(x1, y1);
        if (shaft) {
            a.startLine(x0, y0);
            a.lineTo((xb + x1) / 2, (yb + y1) / 2);
        }
        engine->renderGeometry(arrowGeometry);
    }
    if (shaft) engine->setLineJoinAndCap(keptJoin, keptCap);
}

void StreetMapLayerLine::createLabels(const ContextPtr& context, const EnginePtr& engine,
                                      const TransformationPtr& transformation,
                                      const labeling::LabelMatcherPtr& matcher) {
    if (styleMatcher.isNull()) return;
    if ((isMoving(context) && !labelAtMotion) || features->size == 0) return;
    const std::int32_t n = getLabelGeneratorCount();
    if (n == 0) return;
    transformation->setGeneralization(drawPrecision);
    const LentGeometry draw(drawGeometry);
    const LentGeometry part(partGeometry);
    for (std::int32_t i = 0; i < n; ++i) {
        const FeatureLabelGeneratorEntryPtr entry = getLabelGenerator(i, transformation->detailPpu);
        if (entry.isNull()) continue;
        const MonitorGuard locked(featureDatabase);
        for (std::int32_t k = 0; k < features->size; ++k) {
            const FeaturePtr f((*features->array)[k]);
            const lang::StringPtr label = entry->textFactory->createString(f);
            if (!label.isNull()) createFeatureLabels(context, engine, transformation, matcher, entry->generator, f, label);
        }
    }
}

void StreetMapLayerLine::createFeatureLabels(const ContextPtr& context, const EnginePtr& engine,
                                             const TransformationPtr& transformation,
                                             const labeling::LabelMatcherPtr& matcher,
                                             const labeling::LabelGeneratorPtr& generator, const FeaturePtr& f,
                                             const lang::StringPtr& label) {
    if (label->length() == 0 || !generator->isAllowed(label)) return;
    styleMatcher->fillStyle(f, transformation, style);
    drawGeometry->clear();
    const geo::PerspectiveMatrixPtr perspective = engine->getTransformation();
    if (!perspective.isNull()) {
        partGeometry->clear();
        transformation->transformShape(f->getShape(), partGeometry);
        perspective->transform(partGeometry);
        transformation->getClippingEngine()->clip(partGeometry, drawGeometry);
    } else {
        transformation->transformShape(f->getShape(), drawGeometry);
    }
    generator->createLabels(context, engine, transformation, drawGeometry, label,
                            style->width / transformation->getDensityMagnification());
    matcher->placeLabel(generator);
}

double StreetMapLayerLine::distanceTo(const ContextPtr&, const EnginePtr&, const TransformationPtr& transformation,
                                      const geo::shape::ShapePtr& s, double x, double y,
                                      const DoubleGeometryPtr& geometry) {
    geometry->clear();
    transformation->transformShape(s, geometry);
    return geo::GeometryUtils::distanceToGeometry(geometry, x, y);
}

java::util::VectorPtr StreetMapLayerLine::findFeaturesAt(const ContextPtr& context, const EnginePtr& engine,
                                                         const TransformationPtr& transformation, double x, double y,
                                                         double tolerance, std::int32_t max) {
    if (styleMatcher.isNull() || featureDatabase.isNull()) return java::util::VectorPtr();
    transformation->setGeneralization(drawPrecision);
    const double r = styleMatcher->getClipMargin(transformation) + tolerance;
    const SelectorsPtr chosen = selectorsAround(*this, transformation, x, y, r);
    if (chosen.isNull()) return java::util::VectorPtr();
    java::util::VectorPtr hits;
    const PooledGeometry scratch;
    const MonitorGuard locked(featureDatabase);
    const feature::FeatureEnumerationPtr candidates = featureDatabase->getFeatures(chosen);
    for (FeaturePtr f = candidates->nextFeature(); !f.isNull(); f = candidates->nextFeature()) {
        styleMatcher->fillStyle(f, transformation, style);
        const double d = distanceTo(context, engine, transformation, f->getShape(), x, y, scratch.geometry);
        if (d == lang::Double::MAX_VALUE) continue;
        if (d <= style->width / 2 + tolerance) {
            if (hits.isNull()) hits = java::util::VectorPtr(new java::util::Vector());
            hits->addElement(f);
            if (hits->size() >= max) break;
        }
    }
    return hits;
}

FeaturePtr StreetMapLayerLine::getFeatureAt(const ContextPtr& context, const EnginePtr& engine,
                                            const TransformationPtr& transformation, double x, double y,
                                            double tolerance) {
    return firstHit(findFeaturesAt(context, engine, transformation, x, y, tolerance, 1));
}

feature::FeatureEnumerationPtr StreetMapLayerLine::getFeaturesAt(const ContextPtr& context, const EnginePtr& engine,
                                                                 const TransformationPtr& transformation, double x,
                                                                 double y, double tolerance) {
    return enumerationOf(findFeaturesAt(context, engine, transformation, x, y, tolerance, lang::Integer::MAX_VALUE));
}

TOLV_REGISTER_CLASS_AT_LOAD(StreetMapLayerLine)

}  // namespace com::kest::map::tarnel::layout::street
