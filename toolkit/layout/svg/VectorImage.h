#pragma once
// A small drawing held as filled and stroked elements with its extent and a reference point,
// painted through a matrix or at a position with a size and an angle. Built once, then only read
// by the painting thread: no locks of its own.
#include <cstdint>

#include "sdf/SDFNode.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/util/Vector.h"
#include "toolkit/feature/Feature.h"
#include "toolkit/geo/AffineMatrix.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/geo/DoublePoint.h"
#include "toolkit/layout/svg/VectorDrawElement.h"
#include "toolkit/render/RenderContext.h"
#include "toolkit/render/RenderEngine.h"
#include "toolkit/util/locator/StreamLocator.h"

namespace com::kest::map::tarnel::layout::svg {

TOLV_DECLARE_PTR(VectorImage, java::lang::ObjectPtr);
class VectorImage : public java::lang::Extends<VectorImage, java::lang::Object> {
    TOLV_CLASS(VectorImage, "com.kest.map.tarnel.layout.svg.VectorImage", Default)
public:
    // An empty box, the reference point (0, 0) and no elements.
    VectorImage();
    // Shares the very box, point and element list.
    VectorImage(const VectorImage&) = default;
    ~VectorImage() override;

    // Nothing: a plain image is filled by code.
    virtual void init(const ::com::kest::sdf::SDFNodePtr& node,
                      const ::com::kest::map::tarnel::util::locator::StreamLocatorPtr& locator);
    // The image's own objects, not copies.
    virtual ::com::kest::map::tarnel::geo::BoundingBoxPtr getBoundingBox(
        const ::com::kest::map::tarnel::feature::FeaturePtr& feature);
    virtual ::com::kest::map::tarnel::geo::DoublePointPtr getReferencePoint(
        const ::com::kest::map::tarnel::feature::FeaturePtr& feature);
    virtual void setBoundingBox(double x, double y, double width, double height);
    virtual void setReferencePoint(double x, double y);
    virtual void addElement(const VectorDrawElementPtr& element);
    // Every element through the matrix, each filled before it is outlined; round caps.
    virtual void paint(const ::com::kest::map::tarnel::render::RenderContextPtr& context,
                       const ::com::kest::map::tarnel::render::RenderEnginePtr& engine,
                       const ::com::kest::map::tarnel::feature::FeaturePtr& feature,
                       const ::com::kest::map::tarnel::geo::AffineMatrixPtr& matrix);
    // The reference point at (x, y), the larger side of the box size long, rotated by angle
    // (radians). A box whose larger side is not positive and finite draws nothing.
    virtual void paint(const ::com::kest::map::tarnel::render::RenderContextPtr& context,
                       const ::com::kest::map::tarnel::render::RenderEnginePtr& engine,
                       const ::com::kest::map::tarnel::feature::FeaturePtr& feature, double x, double y,
                       double size, double angle);

    ::com::kest::map::tarnel::geo::BoundingBoxPtr boundingBox;
    ::com::kest::map::tarnel::geo::DoublePointPtr referencePoint;
    java::util::VectorPtr elements;
};

}  // namespace com::kest::map::tarnel::layout::svg
