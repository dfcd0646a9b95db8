#pragma once
// The terrain of the view from an elevation database: every raster pixel coloured by its height,
// shaded by its slope against a light direction, optionally banded by contours, and slope arrows
// on a screen grid at large scales.
//
// Painting thread only, except elevationDatabaseChanged, which arrives on the database's thread
// and only fires the layer's change listeners.
#include <cstdint>

#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "toolkit/geo/DoublePointBuffer.h"
#include "toolkit/geo/PerspectiveMatrix.h"
#include "toolkit/layout/street/StreetMapLayerElevation.h"
#include "toolkit/layout/street/StreetMapLayerFeature.h"
#include "toolkit/layout/street/terrain/ContourColorFunction.h"
#include "toolkit/layout/street/terrain/GradientColorFunction.h"
#include "toolkit/render/BufferedRenderImage.h"
#include "toolkit/render/RenderColor.h"
#include "toolkit/terrain/ElevationDatabase.h"
#include "toolkit/terrain/ElevationDatabaseListener.h"

namespace com::kest::map::tarnel::layout::street::terrain {

TOLV_DECLARE_PTR(StreetMapLayerTerrain, StreetMapLayerFeaturePtr);
class StreetMapLayerTerrain
    : public java::lang::Extends<StreetMapLayerTerrain, StreetMapLayerFeature, StreetMapLayerElevation,
                                 ::com::kest::map::tarnel::terrain::ElevationDatabaseListener> {
    TOLV_CLASS(StreetMapLayerTerrain, "com.kest.map.tarnel.layout.street.terrain.StreetMapLayerTerrain", Default)
public:
    using ElevationDatabasePtr = ::com::kest::map::tarnel::terrain::ElevationDatabasePtr;

    // One entry per 16-bit code, index code + 32768.
    static constexpr std::int32_t kTableSize = 65536;
    // The largest raster, in pixels.
    static constexpr std::int64_t kMaxRasterPixels = 16777216;
    static constexpr double EARTH_RADIUS = 6500000.0;

    StreetMapLayerTerrain();
    // Shares every reference: tables, raster, colour functions and database.
    StreetMapLayerTerrain(const StreetMapLayerTerrain&) = default;
    ~StreetMapLayerTerrain() override;

    // The feature layer's keys, then the terrain's at once.
    void init(const ::com::kest::sdf::SDFNodePtr& config, const util::locator::StreamLocatorPtr& locator) override;
    // "invalid light direction" for a light of no length, "invalid buffer scale" for a scale
    // that is not positive and finite.
    void initStyle(const ::com::kest::sdf::SDFNodePtr& node, const util::locator::StreamLocatorPtr& locator) override;
    void setElevationDatabase(const ElevationDatabasePtr& database) override;
    // Leaves the database first: it holds the layer as a listener.
    void removeAllMapLayerChangedListeners() override;
    // Tile events with incompleteRepaint, the end of loading without.
    void elevationDatabaseChanged(const ::com::kest::map::tarnel::terrain::ElevationDatabaseEventPtr& event) override;
    // Without selectors the terrain needs no features: shown when the layer itself is visible.
    void prepare(const ContextPtr& context, const EnginePtr& engine, const TransformationPtr& transformation) override;
    void prepareSelector(const TransformationPtr& transformation, const feature::FeatureSelectorPtr& selector) override;
    void prepareLoadRequest(const TransformationPtr& transformation,
                            const feature::loader::FeatureLoadRequestPtr& request) override;
    void paintStart(const ContextPtr& context, const EnginePtr& engine, const TransformationPtr& transformation) override;
    void clear(const TransformationPtr& transformation) override;
    void load(const TransformationPtr& transformation) override;
    void loadAsync(const TransformationPtr& transformation) override;
    void stopLoading() override;

    virtual void buildColorTable();
    virtual void buildShadingTable();
    virtual void paintArrow(const EnginePtr& engine, double x, double y, double gx, double gy);
    // A raster wider or higher than nothing, larger than kMaxRasterPixels, or larger than the
    // memory gives, is not made.
    virtual void paintRaster(const ContextPtr& context, const EnginePtr& engine,
                             const TransformationPtr& transformation);
    // Nothing.
    virtual void paintFeatureRaster(const ContextPtr& context, const EnginePtr& engine,
                                    const TransformationPtr& transformation);
    virtual void drawRaster(const ContextPtr& context, const EnginePtr& engine);
    // Nothing for a grid distance of 0 or less.
    virtual void paintArrows(const ContextPtr& context, const EnginePtr& engine,
                             const TransformationPtr& transformation);

    ElevationDatabasePtr elevationDatabase;
    render::BufferedRenderImagePtr raster;
    GradientColorFunctionPtr gradient;
    ContourColorFunctionPtr contourFunction;
    java::lang::IntArrayPtr colorTable;
    java::lang::IntArrayPtr shadingTable;
    geo::DoublePointBufferPtr rowPoints;
    java::lang::TypedObjectArrayPtr<render::RenderColorPtr> arrowColors;
    bool enableShading = true;
    double lightX = 1.0;
    double lightY = 0.0;
    double lightZ = 0.0;
    double contourMinPPU = 0.0;
    double subContourMinPPU = 0.0;
    double arrowMinPPU = 0.0;
    std::int32_t arrowDist = 40;
    std::int32_t arrowLength = 15;
    double drawPrecision = 1.0;
    double loadPrecision = 1.0;
    double minWidth = 1.0;
    bool incompleteRepaint = true;
    double bufferScale = 1.0;
    geo::PerspectiveMatrixPtr bufferTransformation;

private:
    // The view's region as one box and the sampling scale, for the database's loading hooks.
    geo::BoundingBoxPtr regionOf(const TransformationPtr& transformation) const;
};

}  // namespace com::kest::map::tarnel::layout::street::terrain
