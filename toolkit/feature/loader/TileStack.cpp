#include "toolkit/feature/loader/TileStack.h"

#include <cmath>

#include "base/Saturate.h"
#include "tolv/base/java/lang/ArrayIndexOutOfBoundsException.h"

namespace com::kest::map::tarnel::feature::loader {

namespace lang = java::lang;
using ::com::kest::base::saturatingCast;
using geo::BoundingBox;
using geo::BoundingRegionPtr;

TileStack::TileStack() : layers(new Layers(LEVEL_COUNT)) {}

TileStack::~TileStack() = default;

std::int32_t TileStack::selectLevel(double ppu) {
    level = 0;
    scale = 1.0;
    double sizeFactor = 1.0;
    if (1.5 < ppu) {
        do {
            if (level >= LEVEL_COUNT - 1) break;
            scale *= 2.0;
            sizeFactor *= 0.5;
            ++level;
        } while (scale * 1.5 < ppu);
    }
    // 2^31 does not fit: the last level counts 2^31 - 1 tiles per side here, its grid still 2^31.
    tilesPerSide = saturatingCast<std::int32_t>(scale);
    tileWidth = 360.0 * sizeFactor;
    tileHeight = sizeFactor * 360.0;
    originX = ORIGIN_X;
    originY = ORIGIN_Y;
    currentLayer = (*layers)[level];
    return level;
}

TileLayerPtr TileStack::getLayer(std::int32_t atLevel) {
    if (atLevel < 0 || atLevel >= layers->length) {
        throw lang::ArrayIndexOutOfBoundsExceptionPtr(new lang::ArrayIndexOutOfBoundsException(atLevel));
    }
    TileLayerPtr& slot = (*layers)[atLevel];
    if (slot.isNull()) slot = new TileLayer();
    return slot;
}

std::int64_t TileStack::TileRange::size() const {
    const std::int64_t columns = static_cast<std::int64_t>(lastColumn) - firstColumn + 1;
    const std::int64_t rows = static_cast<std::int64_t>(lastRow) - firstRow + 1;
    return columns <= 0 || rows <= 0 ? 0 : columns * rows;
}

bool TileStack::tilesUnder(const BoundingBox& box, TileRange* range) const {
    const double c0 = std::floor((box.x - originX) / tileWidth);
    const double r0 = std::floor((box.y - originY) / tileHeight);
    const double c1 = std::floor((box.x + box.width - originX) / tileWidth);
    const double r1 = std::floor((box.y + box.height - originY) / tileHeight);
    // The grid's own side, exact also at level 31.
    const double n = scale;
    if (c0 >= n || r0 >= n || c1 < 0 || r1 < 0) return false;
    range->firstColumn = c0 >= 0 ? saturatingCast<std::int32_t>(c0) : 0;
    range->firstRow = r0 >= 0 ? saturatingCast<std::int32_t>(r0) : 0;
    range->lastColumn = saturatingCast<std::int32_t>(c1 < n ? c1 : n - 1.0);
    range->lastRow = saturatingCast<std::int32_t>(r1 < n ? r1 : n - 1.0);
    return true;
}

std::int64_t TileStack::countTiles(const FeatureLoadRequestPtr& r) const {
    const BoundingRegionPtr& region = r->boundingbox;
    if (region.isNull()) return 0;
    std::int64_t total = 0;
    const std::int32_t n = region->getSize();
    for (std::int32_t i = 0; i < n && total <= maxTiledTiles; ++i) {
        TileRange range{};
        if (tilesUnder(*region->getBox(i), &range)) total += range.size();
    }
    return total > maxTiledTiles ? maxTiledTiles + 1 : total;
}

bool TileStack::isTiled(const FeatureLoadRequestPtr& r) const {
    return !r->boundingbox.isNull() && countTiles(r) <= maxTiledTiles;
}

void TileStack::collectTiles(const FeatureLoadRequestPtr& r, TileLayer& target) const {
    const BoundingRegionPtr& region = r->boundingbox;
    const std::int32_t n = region->getSize();
    for (std::int32_t i = 0; i < n; ++i) {
        TileRange range{};
        if (!tilesUnder(*region->getBox(i), &range)) continue;
        for (std::int64_t column = range.firstColumn; column <= range.lastColumn; ++column) {
            for (std::int64_t row = range.firstRow; row <= range.lastRow; ++row) {
                target.add(static_cast<std::int32_t>(column), static_cast<std::int32_t>(row));
            }
        }
    }
}

FeatureLoadRequestPtr TileStack::getMissingRequest(const FeatureLoadRequestPtr& r) {
    selectLevel(r->ppu);
    if (!isTiled(r)) return r;
    TileLayerPtr missing(new TileLayer());
    collectTiles(r, *missing);
    if (!currentLayer.isNull()) missing->removeAll(currentLayer);
    if (missing->count == 0) return FeatureLoadRequestPtr();
    FeatureLoadRequestPtr cut(new FeatureLoadRequest(r));
    cut->boundingbox->clear();
    addTileBoxes(missing, cut->boundingbox);
    return cut;
}

FeatureSelectorPtr TileStack::retain(const FeatureLoadRequestPtr& r) {
    selectLevel(r->ppu);
    if (!currentLayer.isNull() && isTiled(r)) {
        TileLayerPtr under(new TileLayer());
        collectTiles(r, *under);
        currentLayer->retainAll(under);
    }
    for (std::int32_t i = 0; i < layers->length; ++i) {
        const TileLayerPtr& other = (*layers)[i];
        if (i != level && !other.isNull()) other->count = 0;
    }
    FeatureSelectorPtr widened(new FeatureSelector(FeatureSelectorPtr(r)));
    const BoundingRegionPtr& region = widened->boundingbox;
    if (region.isNull()) return widened;
    const std::int32_t n = region->getSize();
    for (std::int32_t i = 0; i < n; ++i) {
        BoundingBox& b = *region->getBox(i);
        const double x0 = std::floor((b.x - originX) / tileWidth) * tileWidth + originX;
        const double y0 = std::floor((b.y - originY) / tileHeight) * tileHeight + originY;
        const double x1 = std::ceil((b.x + b.width - originX) / tileWidth) * tileWidth + originX;
        const double y1 = std::ceil((b.y + b.height - originY) / tileHeight) * tileHeight + originY;
        b.x = x0;
        b.y = y0;
        b.width = x1 - x0;
        b.height = y1 - y0;
    }
    return widened;
}

void TileStack::addTileBoxes(const TileLayerPtr& layer, const BoundingRegionPtr& region) {
    const TileLayer& tiles = *layer;
    for (std::int32_t i = 0; i < tiles.count; ++i) {
        const std::int64_t k = (*tiles.keys)[i];
        region->add(TileLayer::keyX(k) * tileWidth + originX, TileLayer::keyY(k) * tileHeight + originY, tileWidth,
                    tileHeight);
    }
}

void TileStack::markLoaded(const FeatureLoadRequestPtr& r) {
    selectLevel(r->ppu);
    if (!isTiled(r)) return;
    currentLayer = getLayer(level);
    collectTiles(r, *currentLayer);
}

void TileStack::addTile(std::int32_t atLevel, std::int32_t column, std::int32_t row) {
    getLayer(atLevel)->add(column, row);
}

TOLV_REGISTER_CLASS_AT_LOAD(TileStack)

}  // namespace com::kest::map::tarnel::feature::loader
