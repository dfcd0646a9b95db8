#include "toolkit/layout/street/symbol/SymbolPainterClassic.h"

#include "debug/Debug.h"
#include "tolv/base/java/lang/Exception.h"
#include "toolkit/util/locator/ImageLocator.h"
#include "toolkit/util/sdf/SDFUtil.h"

namespace com::kest::map::tarnel::layout::street::symbol {

namespace lang = java::lang;
using ::com::kest::debug::Debug;
using util::sdf::SDFUtil;

namespace {

lang::StringPtr key(const char* s) { return lang::String::fromUTF8(s); }

}  // namespace

SymbolPainterClassic::SymbolPainterClassic() = default;

SymbolPainterClassic::SymbolPainterClassic(const render::RenderImagePtr& i) : type(IMAGE), image(i) {}

SymbolPainterClassic::~SymbolPainterClassic() = default;

void SymbolPainterClassic::init(const ::com::kest::sdf::SDFNodePtr& node,
                                const util::locator::StreamLocatorPtr& streamLocator) {
    locator = streamLocator;
    const lang::StringPtr name = node->getString(key("type"));
    if (name->equals("image")) {
        type = IMAGE;
        url = node->getString(key("url"), lang::StringPtr());
        property = node->getString(key("property"), lang::StringPtr());
        if (Debug::warningEnabled) {
            if (url.isNull() && property.isNull()) {
                Debug::warning(key("url or property must defined for symbol"));
            } else if (!url.isNull() && !property.isNull()) {
                Debug::warning(key("either url or property are allowed for symbol"));
            }
        }
        return;
    }
    if (name->equals("circle")) {
        type = CIRCLE;
    } else if (name->equals("rect")) {
        type = RECTANGLE;
    } else {
        throw lang::ExceptionPtr(new lang::Exception("unknown symbol type '" + name + "'"));
    }
    borderColor = SDFUtil::getColor(node, key("borderColor"), render::RenderColorPtr());
    fillColor = SDFUtil::getColor(node, key("fillColor"), render::RenderColorPtr());
}

void SymbolPainterClassic::setAnchor(double ax, double ay) {
    anchorX = ax;
    anchorY = ay;
}

double SymbolPainterClassic::imageSize(bool horizontal) {
    const render::RenderImagePtr i = getImage();
    if (i.isNull()) return 0.0;
    if (!i->isAvailable()) {
        i->beginUse(resourcesListener);
        return 0.0;
    }
    return horizontal ? i->getWidth() : i->getHeight();
}

double SymbolPainterClassic::getWidth(const render::RenderContextPtr&, double size) {
    return type == IMAGE ? imageSize(true) : size;
}

double SymbolPainterClassic::getHeight(const render::RenderContextPtr&, double size) {
    return type == IMAGE ? imageSize(false) : size;
}

render::RenderImagePtr SymbolPainterClassic::getImage() {
    if (!image.isNull()) return image;
    if (url.isNull()) return image;
    try {
        // A locator that serves no images fails the cast, as any other failure of the load.
        const util::locator::ImageLocatorPtr images(locator.objectPtr());
        image = images->getImage(url);
    } catch (const lang::ExceptionPtr& e) {
        e->printStackTrace();
        url = nullptr;
        image.reset();
        return image;
    }
    if (image.isNull()) {
        if (Debug::warningEnabled) Debug::warning("Could not load image " + url);
        url = nullptr;
    }
    return image;
}

void SymbolPainterClassic::paint(const render::RenderContextPtr& context, const render::RenderEnginePtr& engine,
                                 const feature::FeaturePtr&, double x, double y, double size, double) {
    const double w = getWidth(context, size);
    const double h = getHeight(context, size);
    render::RenderEngine& e = *engine;
    if (type == CIRCLE || type == RECTANGLE) {
        const double left = x - w / 2;
        const double top = y - h / 2;
        if (!fillColor.isNull()) {
            e.setColor(fillColor);
            if (type == CIRCLE) {
                e.renderFilledEllipse(left, top, w, h);
            } else {
                e.renderFilledRectangle(left, top, w, h);
            }
        }
        if (!borderColor.isNull()) {
            e.setPolylineWidth(size > 10 ? size * 0.1 : 1.0);
            e.setColor(borderColor);
            if (type == CIRCLE) {
                e.renderEllipse(left, top, w, h);
            } else {
                e.renderRectangle(left, top, w, h);
            }
        }
        return;
    }
    if (type != IMAGE || !(w > 0 && h > 0)) return;
    const render::RenderImagePtr i = getImage();
    if (i.isNull()) return;
    if (i->isAvailable()) {
        e.renderImage(i, x - anchorX * w, y - anchorY * h);
    } else {
        i->beginUse(resourcesListener);
    }
}

void SymbolPainterClassic::getBoundingBox(const render::RenderContextPtr& context, const feature::FeaturePtr&, double x,
                                          double y, double size, double, const geo::BoundingBoxPtr& out) {
    const double w = getWidth(context, size);
    const double h = getHeight(context, size);
    geo::BoundingBox& b = *out;
    b.x = x - anchorX * w;
    b.y = y - anchorY * h;
    b.width = w + 1;
    b.height = h + 1;
}

bool SymbolPainterClassic::contains(const render::RenderContextPtr& context, const feature::FeaturePtr&, double x,
                                    double y, double size, double, double px, double py, double) {
    const double w = getWidth(context, size);
    const double h = getHeight(context, size);
    return px - (1 - anchorX) * w <= x && x <= px + anchorX * w && py - (1 - anchorY) * h <= y &&
           y <= py + anchorY * h;
}

void SymbolPainterClassic::loadResources() {
    if (type != IMAGE) return;
    try {
        const render::RenderImagePtr i = getImage();
        if (!i.isNull()) i->endUse();
    } catch (const lang::ExceptionPtr& e) {
        e->printStackTrace();
        image.reset();
    }
}

void SymbolPainterClassic::setResourcesLoadedListener(const util::ResourcesLoadedListenerPtr& listener) {
    resourcesListener = listener;
}

TOLV_REGISTER_CLASS_AT_LOAD(SymbolPainterClassic)

}  // namespace com::kest::map::tarnel::layout::street::symbol
