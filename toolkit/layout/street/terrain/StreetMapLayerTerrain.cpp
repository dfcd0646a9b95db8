#include "toolkit/layout/street/terrain/StreetMapLayerTerrain.h"

#include <cmath>
#include <numbers>

#include "base/Saturate.h"
#include "tolv/base/java/lang/OutOfMemoryError.h"
#include "toolkit/geo/BoundingRegion.h"
#include "toolkit/geo/DoublePoint.h"
#include "toolkit/layout/street/LayerQueries.h"

namespace com::kest::map::tarnel::layout::street::terrain {

namespace lang = java::lang;
using ::com::kest::base::saturatingCast;
using ::com::kest::map::tarnel::terrain::ElevationDatabaseEvent;
using ::com::kest::map::tarnel::terrain::ElevationDatabaseEventPtr;
using ::com::kest::map::tarnel::terrain::ElevationDatabaseListenerPtr;
using render::RenderColor;
using render::RenderColorPtr;

namespace {

lang::StringPtr text(const char* s) { return lang::String::fromUTF8(s); }

constexpr std::int32_t kCodeOffset = 32768;
constexpr std::int16_t kNoData = -32768;

bool moving(const render::RenderContextPtr& context) { return !context.isNull() && context->isMoving(); }

std::int16_t codeAt(std::int32_t index) { return static_cast<std::int16_t>(index - kCodeOffset); }

// Each of red, green and blue times k / 256, rounded down; opaque.
std::int32_t shaded(std::int32_t argb, std::int32_t k) {
    const auto c = static_cast<std::uint32_t>(argb);
    const std::uint32_t r = ((c >> 16) & 0xFFu) * static_cast<std::uint32_t>(k) / 256u;
    const std::uint32_t g = ((c >> 8) & 0xFFu) * static_cast<std::uint32_t>(k) / 256u;
    const std::uint32_t b = (c & 0xFFu) * static_cast<std::uint32_t>(k) / 256u;
    return static_cast<std::int32_t>(0xFF000000u | (r << 16) | (g << 8) | b);
}

}  // namespace

StreetMapLayerTerrain::StreetMapLayerTerrain()
    : gradient(new GradientColorFunction()), rowPoints(new geo::DoublePointBuffer()) {}

StreetMapLayerTerrain::~StreetMapLayerTerrain() = default;

void StreetMapLayerTerrain::init(const ::com::kest::sdf::SDFNodePtr& config,
                                 const util::locator::StreamLocatorPtr& locator) {
    StreetMapLayerFeature::init(config, locator);
    initStyle(config, locator);
}

void StreetMapLayerTerrain::initStyle(const ::com::kest::sdf::SDFNodePtr& node,
                                      const util::locator::StreamLocatorPtr& locator) {
    StreetMapLayerFeature::initStyle(node, locator);
    drawPrecision = node->getDouble(text("drawPrecision"), 1.0);
    loadPrecision = node->getDouble(text("loadPrecision"), 1.0);
    minWidth = node->getDouble(text("minWidth"), 1.0);
    lightX = node->getDouble(text("lightX"), 1.0);
    lightY = node->getDouble(text("lightY"), 1.0);
    lightZ = node->getDouble(text("lightZ"), 1.0);
    const double length = std::sqrt((lightY * lightY + lightZ * lightZ) + lightX * lightX);
    if (length == 0.0) node->throwError(text("invalid light direction"));
    lightX *= 1.0 / length;
    lightY *= 1.0 / length;
    lightZ *= 1.0 / length;
    const lang::StringPtr stops = node->getString(text("colorFunction"), lang::StringPtr());
    if (!stops.isNull()) gradient->setGradient(stops);
    enableShading = node->getBoolean(text("enableShading"), true);
    const float contourDistance = node->getFloat(text("contourDistance"), 0.0f);
    if (contourDistance > 0) {
        const float contourWeight = node->getFloat(text("contourWeight"), 0.2f);
        const float subContourDistance = node->getFloat(text("subContourDistance"), 0.0f);
        const float subContourWeight = node->getFloat(text("subContourWeight"), 0.0f);
        contourFunction = ContourColorFunctionPtr(new ContourColorFunction(gradient));
        contourFunction->setContours(contourDistance, contourWeight, subContourDistance, subContourWeight);
        contourMinPPU = node->getDouble(text("contourMinPPU"), 0.0);
        subContourMinPPU = node->getDouble(text("subContourMinPPU"), 0.0);
    } else {
        contourFunction = ContourColorFunctionPtr();
    }
    arrowMinPPU = node->getDouble(text("arrowMinPPU"), lang::Double::MAX_VALUE);
    arrowDist = node->getInt(text("arrowDist"), 40);
    arrowLength = node->getInt(text("arrowLength"), 15);
    incompleteRepaint = node->getBoolean(text("incompleteRepaint"), true);
    bufferScale = node->getDouble(text("bufferScale"), 1.0);
    // The raster's size divides by it.
    if (!(bufferScale > 0.0) || !std::isfinite(bufferScale)) node->throwError(text("invalid buffer scale"));
    if (bufferScale != 1.0) bufferTransformation = geo::PerspectiveMatrixPtr(new geo::PerspectiveMatrix());
}

void StreetMapLayerTerrain::setElevationDatabase(const ElevationDatabasePtr& database) {
    const ElevationDatabaseListenerPtr self(this);
    if (!elevationDatabase.isNull()) elevationDatabase->removeListener(self);
    elevationDatabase = database;
    if (!elevationDatabase.isNull()) elevationDatabase->addListener(self);
}

void StreetMapLayerTerrain::removeAllMapLayerChangedListeners() {
    setElevationDatabase(ElevationDatabasePtr());
    StreetMapLayerFeature::removeAllMapLayerChangedListeners();
}

void StreetMapLayerTerrain::elevationDatabaseChanged(const ElevationDatabaseEventPtr& event) {
    if (event.isNull()) return;
    const std::int32_t wanted = incompleteRepaint ? ElevationDatabaseEvent::TILE_LOADED : ElevationDatabaseEvent::ALL_LOADED;
    if (event->kind == wanted) fireMapLayerChanged();
}

void StreetMapLayerTerrain::prepare(const ContextPtr& context, const EnginePtr& engine,
                                    const TransformationPtr& transformation) {
    StreetMapLayerFeature::prepare(context, engine, transformation);
    // No features asked for: the layer's own visibility alone decides.
    if (selectors->length == 0) hidden = isVisible(context, transformation) ? 0 : 1;
}

void StreetMapLayerTerrain::prepareSelector(const TransformationPtr& transformation,
                                            const feature::FeatureSelectorPtr& selector) {
    StreetMapLayerFeature::prepareSelector(transformation, selector);
    limitSelector(transformation, selector, minWidth, drawPrecision);
}

void StreetMapLayerTerrain::prepareLoadRequest(const TransformationPtr& transformation,
                                               const feature::loader::FeatureLoadRequestPtr& request) {
    StreetMapLayerFeature::prepareLoadRequest(transformation, request);
    if (!transformation.isNull()) request->precision = transformation->qualityPpu / loadPrecision;
}

geo::BoundingBoxPtr StreetMapLayerTerrain::regionOf(const TransformationPtr& transformation) const {
    const geo::BoundingRegionPtr region = transformation->getSourceRegion();
    if (region->getSize() == 0) return geo::BoundingBoxPtr(new geo::BoundingBox());
    const geo::BoundingBoxPtr first = region->getBox(0);
    return geo::BoundingBoxPtr(new geo::BoundingBox(first->x, first->y, first->width, first->height));
}

void StreetMapLayerTerrain::load(const TransformationPtr& transformation) {
    if (elevationDatabase.isNull()) return;
    elevationDatabase->loadRegion(regionOf(transformation), transformation->ppu / bufferScale);
}

void StreetMapLayerTerrain::loadAsync(const TransformationPtr& transformation) {
    if (elevationDatabase.isNull()) return;
    elevationDatabase->loadRegionAsync(regionOf(transformation), transformation->ppu / bufferScale);
}

void StreetMapLayerTerrain::stopLoading() {
    if (!elevationDatabase.isNull()) elevationDatabase->stopLoading();
}

void StreetMapLayerTerrain::clear(const TransformationPtr& transformation) {
    StreetMapLayerFeature::clear(transformation);
    if (elevationDatabase.isNull()) return;
    if (transformation.isNull()) {
        elevationDatabase->clearCache();
    } else {
        elevationDatabase->clearRegion(regionOf(transformation), transformation->ppu / bufferScale);
    }
}

void StreetMapLayerTerrain::buildColorTable() {
    const RenderColorPtr color(new RenderColor(0.0f, 0.0f, 0.0f, 1.0f));
    const lang::IntArrayPtr table(new lang::IntArray(kTableSize));
    const double f = EARTH_RADIUS * std::numbers::pi * (1.0 / 180.0);
    ColorFunction& fn = contourFunction.isNull() ? static_cast<ColorFunction&>(*gradient)
                                                 : static_cast<ColorFunction&>(*contourFunction);
    for (std::int32_t i = 0; i < kTableSize; ++i) {
        const double e = elevationDatabase->getHeightOfCode(codeAt(i)) * f;
        fn.getColor(static_cast<float>(e), color);
        table->data[i] = color->getARGB();
    }
    table->data[0] = 0;
    colorTable = table;
}

void StreetMapLayerTerrain::buildShadingTable() {
    const lang::IntArrayPtr table(new lang::IntArray(kTableSize));
    for (std::int32_t i = 0; i < kTableSize; ++i) {
        const std::int16_t code = codeAt(i);
        const double sx = elevationDatabase->getSlopeX(code);
        const double sy = elevationDatabase->getSlopeY(code);
        const double n = std::sqrt(sy * sy + sx * sx + 1);
        double v = (lightY * -sy + lightX * -sx + lightZ) / n;
        if (v < 0) v = 0;
        if (v > 1) v = 1;
        table->data[i] = 1 + static_cast<std::int32_t>(255 * v);
    }
    shadingTable = table;
}

void StreetMapLayerTerrain::paintStart(const ContextPtr& context, const EnginePtr& engine,
                                       const TransformationPtr& transformation) {
    if (elevationDatabase.isNull()) return;
    if (colorTable.isNull()) buildColorTable();
    if (shadingTable.isNull()) buildShadingTable();
    if (moving(context) && !highQualityAtMotion) return;
    const bool withSelectors = selectors->length > 0;
    if (withSelectors && features->size == 0) return;
    paintRaster(context, engine, transformation);
    if (withSelectors) {
        paintFeatureRaster(context, engine, transformation);
    } else if (!raster.isNull()) {
        if (bufferScale == 1.0) {
            engine->renderImage(raster, 0, 0);
        } else {
            const geo::PerspectiveMatrixPtr kept = engine->getTransformation();
            bufferTransformation->setIdentity();
            bufferTransformation->scale(bufferScale, bufferScale);
            if (!kept.isNull()) bufferTransformation->preConcatenate(kept);
            engine->setTransformation(bufferTransformation);
            engine->renderImage(raster, 0, 0);
            engine->setTransformation(kept);
        }
    }
    if (transformation->ppu >= arrowMinPPU && !moving(context)) paintArrows(context, engine, transformation);
}

void StreetMapLayerTerrain::paintRaster(const ContextPtr&, const EnginePtr& engine,
                                        const TransformationPtr& transformation) {
    const double ppu = transformation->ppu;
    if (!contourFunction.isNull()) {
        const bool on = ppu > contourMinPPU;
        const bool subOn = ppu > subContourMinPPU;
        if (on != contourFunction->isContourEnabled() || subOn != contourFunction->isSubContourEnabled()) {
            contourFunction->setContourEnabled(on);
            contourFunction->setSubContourEnabled(subOn);
            buildColorTable();
        }
    }
    const geo::BoundingBox& b = *engine->getBounds();
    const std::int32_t x0 = saturatingCast<std::int32_t>(std::floor(b.x));
    const std::int32_t y0 = saturatingCast<std::int32_t>(std::floor(b.y));
    const std::int64_t w64 = saturatingCast<std::int32_t>(std::ceil(b.width / bufferScale));
    const std::int64_t h64 = saturatingCast<std::int32_t>(std::ceil(b.height / bufferScale));
    // Nothing to sample, or more than an image may hold: no raster this frame.
    if (w64 <= 0 || h64 <= 0 || w64 * h64 > kMaxRasterPixels) {
        raster = render::BufferedRenderImagePtr();
        return;
    }
    const auto w = static_cast<std::int32_t>(w64);
    const auto h = static_cast<std::int32_t>(h64);
    lang::ShortArrayPtr heights;
    lang::ShortArrayPtr slopes;
    try {
        if (raster.isNull() || raster->width != w || raster->height != h) {
            raster = render::BufferedRenderImagePtr();
            raster = render::BufferedRenderImagePtr(new render::BufferedRenderImage(w, h));
        }
        rowPoints->ensureCapacity(w);
        heights = lang::ShortArrayPtr(new lang::ShortArray(w));
        slopes = lang::ShortArrayPtr(new lang::ShortArray(w));
    } catch (const lang::OutOfMemoryErrorPtr&) {
        // Below the cap but more than the heap gives (a small bufferScale): no raster this frame,
        // as for a raster over the cap, rather than a failed frame.
        raster = render::BufferedRenderImagePtr();
        return;
    }
    elevationDatabase->setResolution(ppu / bufferScale);
    rowPoints->setSize(w);
    std::int32_t* pixels = raster->pixels->data;
    const std::int32_t* colors = colorTable->data;
    const std::int32_t* shades = shadingTable->data;
    for (std::int32_t i = 0; i < h; ++i) {
        for (std::int32_t j = 0; j < w; ++j) {
            rowPoints->x->data[j] = j * bufferScale + x0;
            rowPoints->y->data[j] = i * bufferScale + y0;
        }
        transformation->inverseTransform(rowPoints);
        elevationDatabase->getHeightCodes(rowPoints, heights);
        std::int32_t* row = pixels + static_cast<std::int64_t>(i) * w;
        for (std::int32_t j = 0; j < w; ++j) row[j] = colors[heights->data[j] + kCodeOffset];
        if (!enableShading) continue;
        elevationDatabase->getSlopeCodes(rowPoints, slopes);
        for (std::int32_t j = 0; j < w; ++j) {
            if (heights->data[j] == kNoData) continue;
            row[j] = shaded(row[j], shades[slopes->data[j] + kCodeOffset]);
        }
    }
    raster->markChanged();
}

void StreetMapLayerTerrain::paintFeatureRaster(const ContextPtr&, const EnginePtr&, const TransformationPtr&) {}

void StreetMapLayerTerrain::drawRaster(const ContextPtr&, const EnginePtr& engine) {
    if (!raster.isNull()) engine->renderImage(raster, 0, 0);
}

void StreetMapLayerTerrain::paintArrows(const ContextPtr&, const EnginePtr& engine,
                                        const TransformationPtr& transformation) {
    // A grid of no distance would never end.
    if (arrowDist <= 0 || raster.isNull()) return;
    const geo::DoublePointPtr o(new geo::DoublePoint(0.0, 0.0));
    transformation->transform(o);
    const double d = arrowDist;
    const std::int32_t x0 = saturatingCast<std::int32_t>((o->x * (1 / d) - std::floor(o->x / d)) * d);
    const std::int32_t y0 = saturatingCast<std::int32_t>((o->y / d - std::floor(o->y * (1 / d))) * d);
    const std::int64_t right = static_cast<std::int64_t>(arrowDist) + raster->width;
    const std::int64_t bottom = static_cast<std::int64_t>(arrowDist) + raster->height;
    const geo::DoublePointPtr p(new geo::DoublePoint());
    for (std::int64_t x = static_cast<std::int64_t>(x0) - arrowDist; x < right; x += arrowDist) {
        for (std::int64_t y = static_cast<std::int64_t>(y0) - arrowDist; y < bottom; y += arrowDist) {
            p->x = static_cast<double>(x);
            p->y = static_cast<double>(y);
            transformation->inverseTransform(p);
            elevationDatabase->getGradient(p);
            paintArrow(engine, static_cast<double>(x), static_cast<double>(y), p->x, p->y);
        }
    }
}

void StreetMapLayerTerrain::paintArrow(const EnginePtr& engine, double x, double y, double gx, double gy) {
    const double n = std::sqrt(gy * gy + gx * gx + 1);
    const double nx = -gx / n;
    const double ny = -gy / n;
    const double m = std::sqrt(ny * ny + nx * nx);
    if (arrowColors.isNull()) {
        arrowColors = java::lang::TypedObjectArrayPtr<RenderColorPtr>(new java::lang::TypedObjectArray<RenderColorPtr>(
            {RenderColorPtr(new RenderColor(0.0f, 0.8f, 0.0f, 1.0f)), RenderColorPtr(new RenderColor(0.9f, 0.9f, 0.0f, 1.0f)),
             RenderColorPtr(new RenderColor(0.8f, 0.4f, 0.0f, 1.0f)), RenderColorPtr(new RenderColor(0.8f, 0.0f, 0.0f, 1.0f))}));
    }
    if (m < 0.1) {
        engine->setColor((*arrowColors)[0]);
        engine->renderFilledEllipse(x - 3, y - 3, 6, 6);
        return;
    }
    engine->setColor((*arrowColors)[m < 0.3 ? 1 : m < 0.5 ? 2 : 3]);
    const double ux = nx / m;
    const double uy = ny / m;
    engine->renderFilledEllipse(x - 3, y - 3, 6, 6);
    engine->setPolylineWidth(1.0);
    engine->renderLine(x, y, x + arrowLength * ux, y - arrowLength * uy);
}

TOLV_REGISTER_CLASS_AT_LOAD(StreetMapLayerTerrain)

}  // namespace com::kest::map::tarnel::layout::street::terrain
