#pragma once
// Boxed sign labels around points and symbol boxes (at the configured positions), at a few points
// along lines (the middle first) and inside areas. The text is measured once per feature; the
// candidates of one part at a time are offered until the matcher accepts one. Painting thread only.
#include <cstdint>

#include "tolv/base/java/util/Vector.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/DoublePoint.h"
#include "toolkit/geo/DoublePointBuffer.h"
#include "toolkit/geo/OffsetInt.h"
#include "toolkit/layout/labeling/LabelGenerator.h"
#include "toolkit/layout/labeling/sign/SignLabel.h"
#include "toolkit/layout/labeling/sign/ValidPosition.h"
#include "toolkit/render/RenderColor.h"

namespace com::kest::map::tarnel::layout::labeling::sign {

TOLV_DECLARE_PTR(LabelGeneratorSign, LabelGeneratorPtr);
class LabelGeneratorSign : public java::lang::Extends<LabelGeneratorSign, LabelGenerator> {
    TOLV_CLASS(LabelGeneratorSign, "com.kest.map.tarnel.layout.labeling.sign.LabelGeneratorSign", Default)
public:
    // No positions, border width 1.0, 3D and flexible labels on, no colours.
    LabelGeneratorSign();
    // Shares the referenced objects.
    LabelGeneratorSign(const LabelGeneratorSign&) = default;
    ~LabelGeneratorSign() override;

    void init(const ::com::kest::sdf::SDFNodePtr& config, const util::locator::StreamLocatorPtr& locator) override;
    void startLabels(const render::RenderContextPtr& context, const render::RenderEnginePtr& engine,
                     const geo::DoubleGeometryPtr& geometry, const java::lang::StringPtr& text,
                     const render::RenderFontPtr& font) override;
    // The next candidate whose anchor lies inside the engine's bounds; null when none is left.
    LabelPtr nextLabel(const LabelPtr& reuse) override;
    void finish() override;

    // Null means black.
    virtual void setTextColor(const render::RenderColorPtr& color);
    virtual void setTextBorderColor(const render::RenderColorPtr& color);
    virtual void addValidPosition(double dx, double dy, std::int32_t alignment);
    // The box and the text start relative to the anchor, from the engine's font metrics.
    virtual void measure();
    // Moves the anchor so that the box lies inside the bounds, one pixel from an edge it crossed.
    virtual void fitIntoBounds(const geo::DoublePointPtr& p);
    virtual bool nextPoint(const geo::DoublePointPtr& p);
    virtual void addPositionPoints(double x, double y, double width, double height,
                                   const geo::DoublePointBufferPtr& out);
    virtual void addAreaPoints(const geo::DoubleGeometryPtr& g, std::int32_t first, std::int32_t end,
                               const geo::DoublePointBufferPtr& out);
    // The first point with the least y (x) that is a number; 0 when there is none.
    virtual std::int32_t indexOfMinY(const geo::DoublePointBufferPtr& b);
    virtual std::int32_t indexOfMinX(const geo::DoublePointBufferPtr& b);
    virtual void addVerticalSpans(const geo::DoubleGeometryPtr& g, std::int32_t first, std::int32_t end, double x,
                                  const geo::DoublePointBufferPtr& spanPoints,
                                  const geo::DoublePointBufferPtr& crossingPoints);
    virtual void addHorizontalSpans(const geo::DoubleGeometryPtr& g, std::int32_t first, std::int32_t end, double y,
                                    const geo::DoublePointBufferPtr& spanPoints,
                                    const geo::DoublePointBufferPtr& crossingPoints);
    // The first point nearest to (x, y) whose x is a number; -1 when there is none.
    virtual std::int32_t indexOfNearest(const geo::DoublePointBufferPtr& b, double x, double y);
    // One, three or five points by the Manhattan length, the middle first; none on a part of
    // no usable length.
    virtual void addLinePoints(const geo::DoubleGeometryPtr& g, std::int32_t first, std::int32_t end,
                               const geo::DoublePointBufferPtr& out);

    // Configuration.
    render::RenderColorPtr textColor;
    render::RenderColorPtr textBorderColor;
    double textBorderWidth = 0.0;
    render::RenderColorPtr textShadowColor;
    std::int32_t textShadowXOffset = 0;
    std::int32_t textShadowYOffset = 0;
    render::RenderColorPtr backgroundColor;
    render::RenderColorPtr borderColor;
    double borderWidth = 1.0;
    // Of ValidPosition.
    java::util::VectorPtr validPositions;
    geo::OffsetIntPtr roundOff;
    double minWidth = 0.0;
    bool enable3D = true;
    bool flexibleLabels = true;

    // The current feature.
    render::RenderEnginePtr engine;
    render::RenderContextPtr context;
    java::lang::StringPtr text;
    double boxDx = 0.0;
    double boxDy = 0.0;
    double boxWidth = 0.0;
    double boxHeight = 0.0;
    double textDx = 0.0;
    double textDy = 0.0;
    double haloWidth = 0.0;
    render::RenderFontPtr font;
    geo::BoundingBoxPtr bounds;
    geo::DoubleGeometryPtr geometry;
    std::int32_t partIndex = 0;
    geo::DoublePointPtr point;
    geo::DoublePointBufferPtr candidates;
    std::int32_t candidateIndex = 0;
    geo::DoublePointBufferPtr spans;
    geo::DoublePointBufferPtr crossings;
};

}  // namespace com::kest::map::tarnel::layout::labeling::sign
