#pragma once
// The screen geometries of one layer's features within one frame. The first pass that draws a
// feature transforms and generalises its shape; the frame's later passes copy the kept result.
// An entry holds for the shape object it was made from (a loader replaces shapes, it does not
// change them) and for the view it was made with. Editable geometry shapes, which can change in
// place, are never kept.
//
// The layer empties the cache when a frame starts and when it ends, so that the memory is held
// only while a frame is painted. Points are kept in blocks of a fixed power-of-two size, which the
// pool serves without waste; when memory runs short the cache keeps nothing more and the passes
// transform as without it.
//
// Painting thread only, like the layer that owns it.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "toolkit/feature/Feature.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/shape/Shape.h"
#include "toolkit/layout/street/EditableShapeTest.h"
#include "toolkit/layout/street/transform/DrawPointTransformation.h"

namespace com::kest::map::tarnel::layout::street {

class FrameGeometryCache {
public:
    using TransformationPtr = transform::DrawPointTransformationPtr;

    FrameGeometryCache() = default;
    // A copied layer starts with an empty cache of its own.
    FrameGeometryCache(const FrameGeometryCache&) {}
    FrameGeometryCache& operator=(const FrameGeometryCache& other) {
        if (this != &other) clear();
        return *this;
    }

    // Forgets every entry and gives the memory back.
    void clear();
    // The start of a pass over a buffer of slots features: the entries stay when t is the view
    // they were made with and are forgotten otherwise.
    void beginPass(const TransformationPtr& t, std::int32_t slots);
    // The feature's shape through the view into target, copied from the entry at slot when it
    // was made from the same shape, else transformed and kept there. A negative slot keeps
    // nothing. Whether target has points.
    bool transformShape(const TransformationPtr& t, std::int32_t slot, const feature::FeaturePtr& f,
                        const geo::DoubleGeometryPtr& target);

private:
    // The figures of a view that decide where its transform puts a point and what it keeps.
    static constexpr std::size_t kViewFigures = 23;
    using ViewFigures = std::array<double, kViewFigures>;
    static ViewFigures figuresOf(const transform::DrawPointTransformation& t);
    // 16 KiB of coordinates and 1 KiB of kinds a block.
    static constexpr std::int32_t kBlockPoints = 1024;

    struct Block {
        std::unique_ptr<double[]> xy;
        std::unique_ptr<std::int8_t[]> kinds;
        std::int32_t used = 0;
    };
    struct Entry {
        // Held, so that a freed shape's address cannot come back as another shape's.
        geo::shape::ShapePtr shape;
        std::int32_t block = 0;
        std::int32_t offset = 0;
        std::int32_t count = 0;
    };
    // Keeps target's n points for the entry; false when there is no room.
    bool keep(Entry& e, const geo::DoubleGeometry& g, std::int32_t n);

    std::vector<Entry> entries_;
    std::vector<Block> blocks_;
    const void* view_ = nullptr;
    const void* projection_ = nullptr;
    const void* clipping_ = nullptr;
    ViewFigures figures_{};
    EditableShapeTest editableShapes_;
};

}  // namespace com::kest::map::tarnel::layout::street
