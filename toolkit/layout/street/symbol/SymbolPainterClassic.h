#pragma once
// A point symbol drawn as a circle, a rectangle (both centred on the position) or an image placed
// by its anchor. An image is loaded through the locator on first need and kept; one that fails to
// load is never asked for again.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/layout/street/symbol/SymbolPainter.h"
#include "toolkit/render/RenderColor.h"
#include "toolkit/render/RenderImage.h"
#include "toolkit/util/locator/StreamLocator.h"

namespace com::kest::map::tarnel::layout::street::symbol {

TOLV_DECLARE_PTR(SymbolPainterClassic, java::lang::ObjectPtr);
class SymbolPainterClassic
    : public java::lang::Extends<SymbolPainterClassic, java::lang::Object, SymbolPainter> {
    TOLV_CLASS(SymbolPainterClassic, "com.kest.map.tarnel.layout.street.symbol.SymbolPainterClassic", Default)
public:
    static constexpr std::int32_t CIRCLE = 1;
    static constexpr std::int32_t RECTANGLE = 2;
    static constexpr std::int32_t IMAGE = 3;

    // A circle without colours, anchor (0.5, 0.5).
    SymbolPainterClassic();
    // An image symbol showing the image.
    explicit SymbolPainterClassic(const render::RenderImagePtr& image);
    // Shares the colours, image, locator and listener.
    SymbolPainterClassic(const SymbolPainterClassic&) = default;
    ~SymbolPainterClassic() override;

    // "type" (required: "image", "circle" or "rect"); "url" and "property" for images,
    // "borderColor" and "fillColor" for the shapes. Another type throws "unknown symbol type '...'".
    void init(const ::com::kest::sdf::SDFNodePtr& node, const util::locator::StreamLocatorPtr& locator) override;
    void paint(const render::RenderContextPtr& context, const render::RenderEnginePtr& engine,
               const feature::FeaturePtr& feature, double x, double y, double size, double angle) override;
    // One pixel wider and higher than the symbol, placed by the anchor for every type.
    void getBoundingBox(const render::RenderContextPtr& context, const feature::FeaturePtr& feature, double x, double y,
                        double size, double angle, const geo::BoundingBoxPtr& out) override;
    // The closed symbol rectangle; tolerance and angle are not used.
    bool contains(const render::RenderContextPtr& context, const feature::FeaturePtr& feature, double x, double y,
                  double size, double angle, double px, double py, double tolerance) override;
    void loadResources() override;
    void setResourcesLoadedListener(const util::ResourcesLoadedListenerPtr& listener) override;

    // Fractions of the symbol's width and height from its left and top edge.
    virtual void setAnchor(double ax, double ay);
    // The size for shapes; for images the image's size, 0 while it is missing or still loading.
    virtual double getWidth(const render::RenderContextPtr& context, double size);
    virtual double getHeight(const render::RenderContextPtr& context, double size);
    // The held image, else the locator's image of url (null on failure, which clears url).
    virtual render::RenderImagePtr getImage();

    std::int32_t type = CIRCLE;
    render::RenderColorPtr borderColor;
    render::RenderColorPtr fillColor;
    java::lang::StringPtr url;
    java::lang::StringPtr property;
    render::RenderImagePtr image;
    double anchorX = 0.5;
    double anchorY = 0.5;
    util::locator::StreamLocatorPtr locator;
    util::ResourcesLoadedListenerPtr resourcesListener;

private:
    // The image's size in one direction, starting its loading when it is not yet available.
    double imageSize(bool horizontal);
};

}  // namespace com::kest::map::tarnel::layout::street::symbol
