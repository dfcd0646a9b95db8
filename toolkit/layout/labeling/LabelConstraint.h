#pragma once
// An occupancy shape in output pixels: an outer box given by its corners and, optionally, smaller
// sub-boxes that describe the shape more closely. Boxes that only touch overlap. Plain constraints
// come from a process-wide pool that never shrinks and hands objects back with their old values.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/render/RenderEngine.h"

namespace com::kest::map::tarnel::layout::labeling {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(LabelConstraint, java::lang::ObjectPtr);
class LabelConstraint : public java::lang::Extends<LabelConstraint, java::lang::Object> {
    TOLV_CLASS(LabelConstraint, "com.kest.map.tarnel.layout.labeling.LabelConstraint", Default)
public:
    LabelConstraint() = default;
    LabelConstraint(const LabelConstraint&) = default;
    ~LabelConstraint() override;

    // The outer box as minX "," minY " " maxX " " maxY, then one line per sub-box with its four
    // values joined by ","; every line ends with "\n".
    java::lang::StringPtr toString() override;

    virtual void resetBoxes();
    virtual void clearBoxes();
    // Appends (x, y, x + width, y + height). The first sub-box replaces the outer box, later ones
    // widen it. OutOfMemoryError, before anything changes, when the array would pass 2^31 - 1 values.
    virtual void addBox(double x, double y, double width, double height);
    virtual void set(const geo::BoundingBoxPtr& box);
    // The outer box alone; the sub-box array is kept for reuse.
    virtual void set(double x, double y, double width, double height);
    // Every box grown by dx left and right and by dy above and below, outer box first, through
    // renderRectangle with the engine's current colour and line width.
    virtual void paintOutline(const render::RenderEnginePtr& engine, double dx, double dy);
    virtual void paintOutline(const render::RenderEnginePtr& engine);

    // The query box by its corners.
    bool intersects(double x1, double y1, double x2, double y2) const;
    // Only other is grown by distance; this shape's boxes are used as they are.
    bool intersects(const LabelConstraintPtr& other, double distance) const;
    bool intersects(const LabelConstraintPtr& other) const;

    // The last pooled constraint as it was recycled, or a new one. Any thread.
    static LabelConstraintPtr obtain();
    // Nothing for null. Any thread.
    static void recycle(const LabelConstraintPtr& c);

    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;
    // Four values per sub-box: minX, minY, maxX, maxY.
    java::lang::DoubleArrayPtr boxes;
    std::int32_t boxCount = 0;
};

}  // namespace com::kest::map::tarnel::layout::labeling
