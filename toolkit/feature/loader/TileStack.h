#pragma once
// Remembers which tiles of a fixed quadtree grid a loader has loaded, per grid level, so that a
// new request is cut down to the tiles still missing. Level L has 2^L by 2^L tiles over x and y
// from -180 to 180; a request's ppu selects the smallest level whose tiles span at most 540
// pixels.
//
// The grid is in degrees: with a metric core projection every request lies outside it, so tiled
// requests (off by default) need a degree-based core projection.
//
// A request over more than maxTiledTiles tiles (a huge ppu selects a level whose tiles are far
// smaller than a pixel of any view) is not tiled: it is answered as it is and nothing is
// recorded for it, so that one request never enumerates billions of tiles.
//
// A copy shares the layers. Layers are made on demand and only ever emptied.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "toolkit/feature/FeatureSelector.h"
#include "toolkit/feature/loader/FeatureLoadRequest.h"
#include "toolkit/feature/loader/TileLayer.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/geo/BoundingRegion.h"

namespace com::kest::map::tarnel::feature::loader {

TOLV_DECLARE_PTR(TileStack, java::lang::ObjectPtr);
class TileStack : public java::lang::Extends<TileStack, java::lang::Object> {
    TOLV_CLASS(TileStack, "com.kest.map.tarnel.feature.loader.TileStack", None)
public:
    using Layers = java::lang::TypedObjectArray<TileLayerPtr>;
    using LayersPtr = java::lang::TypedObjectArrayPtr<TileLayerPtr>;

    static constexpr double TILE_WIDTH = 360.0;
    static constexpr double TILE_HEIGHT = 360.0;
    static constexpr double ORIGIN_X = -180.0;
    static constexpr double ORIGIN_Y = -180.0;
    static constexpr std::int32_t LEVEL_COUNT = 32;
    // Requests over more tiles than this are not tiled.
    static constexpr std::int64_t maxTiledTiles = 65536;

    // Level 0, no layers.
    TileStack();
    TileStack(const TileStack&) = default;
    ~TileStack() override;

    // Makes the level of ppu current (the smallest L up to 31 with 1.5 * 2^L not below ppu).
    virtual std::int32_t selectLevel(double ppu);
    // The level's layer, made when missing. ArrayIndexOutOfBoundsException outside 0 .. 31.
    virtual TileLayerPtr getLayer(std::int32_t atLevel);
    // A copy of r over the tiles of r not yet loaded at its level, null when none is missing,
    // or r itself when r is not tiled (no region, or too many tiles).
    virtual FeatureLoadRequestPtr getMissingRequest(const FeatureLoadRequestPtr& r);
    // Forgets the tiles of r's level outside r and every other level's tiles; answers a selector
    // from r with each box widened to whole tiles.
    virtual FeatureSelectorPtr retain(const FeatureLoadRequestPtr& r);
    // The box of every tile of layer, in key order, added to region.
    virtual void addTileBoxes(const TileLayerPtr& layer, const geo::BoundingRegionPtr& region);
    // Records the tiles under r at its level (nothing when r is not tiled).
    virtual void markLoaded(const FeatureLoadRequestPtr& r);
    virtual void addTile(std::int32_t atLevel, std::int32_t column, std::int32_t row);

    // The tiles under the boxes of r at the current level (a tile under two boxes counts
    // twice), at most maxTiledTiles + 1.
    std::int64_t countTiles(const FeatureLoadRequestPtr& r) const;

    std::int32_t level = 0;
    TileLayerPtr currentLayer;
    // 2^level, saturated at level 31.
    std::int32_t tilesPerSide = 1;
    double scale = 1.0;
    double tileWidth = TILE_WIDTH;
    double tileHeight = TILE_HEIGHT;
    double originX = ORIGIN_X;
    double originY = ORIGIN_Y;
    LayersPtr layers;

private:
    struct TileRange {
        std::int32_t firstColumn;
        std::int32_t firstRow;
        std::int32_t lastColumn;
        std::int32_t lastRow;
        std::int64_t size() const;
    };
    // The clamped tiles under the box; false when it lies outside the grid.
    bool tilesUnder(const geo::BoundingBox& box, TileRange* range) const;
    // Whether r is tiled at the current level.
    bool isTiled(const FeatureLoadRequestPtr& r) const;
    // Adds the tiles under r to target.
    void collectTiles(const FeatureLoadRequestPtr& r, TileLayer& target) const;
};

}  // namespace com::kest::map::tarnel::feature::loader
