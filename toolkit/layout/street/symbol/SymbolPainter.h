#pragma once
// Draws one point symbol at a screen position, and answers the screen box it covers and whether a
// screen point hits it. Painters are configured from the symbol style's node.
#include "toolkit/feature/Feature.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/render/RenderContext.h"
#include "toolkit/render/RenderEngine.h"
#include "toolkit/util/ResourcesLoadedListener.h"
#include "toolkit/util/sdf/Initializable.h"

namespace com::kest::map::tarnel::layout::street::symbol {

namespace java = ::tolv::base::java;

// Implementing classes provide every operation; this interface's bodies throw "NOT IMPLEMENTED".
TOLV_DECLARE_INTERFACE_PTR(SymbolPainter);
class SymbolPainter : public java::lang::InterfaceExtends<SymbolPainter, util::sdf::Initializable> {
    TOLV_INTERFACE(SymbolPainter, "com.kest.map.tarnel.layout.street.symbol.SymbolPainter")
public:
    // The symbol's anchor at (x, y), size in pixels, angle in radians.
    virtual void paint(const render::RenderContextPtr& context, const render::RenderEnginePtr& engine,
                       const feature::FeaturePtr& feature, double x, double y, double size, double angle);
    // The screen box the symbol covers, written into out.
    virtual void getBoundingBox(const render::RenderContextPtr& context, const feature::FeaturePtr& feature, double x,
                                double y, double size, double angle, const geo::BoundingBoxPtr& out);
    // True when the screen point (px, py) hits the symbol drawn at (x, y).
    virtual bool contains(const render::RenderContextPtr& context, const feature::FeaturePtr& feature, double x,
                          double y, double size, double angle, double px, double py, double tolerance);
    // Starts loading the images the painter needs.
    virtual void loadResources();
    // Handed to an image that is not yet available.
    virtual void setResourcesLoadedListener(const util::ResourcesLoadedListenerPtr& listener);
};

}  // namespace com::kest::map::tarnel::layout::street::symbol
