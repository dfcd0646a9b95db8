#include "toolkit/render/RenderEngine.h"

#include "base/Saturate.h"
#include "sdf/util/SDFStringTokenizer.h"
#include "sdf/util/StringUtil.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Math.h"
#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::render {

namespace lang = java::lang;
using ::com::kest::sdf::util::SDFStringTokenizer;
using ::com::kest::sdf::util::SDFStringTokenizerPtr;
using ::com::kest::sdf::util::StringUtil;

namespace {

lang::StringPtr s(const char* text) { return lang::String::fromUTF8(text); }

const char* joinText(std::int32_t join) {
    switch (join) {
        case RenderEngine::JOIN_BEVEL: return "bevel";
        case RenderEngine::JOIN_ROUND: return "round";
        default: return "invalid";
    }
}

const char* fillText(std::int32_t rule) {
    switch (rule) {
        case RenderEngine::FILL_EVEN_ODD: return "even-odd";
        case RenderEngine::FILL_NON_ZERO: return "non-zero";
        default: return "invalid";
    }
}

const char* capText(std::int32_t cap) {
    switch (cap) {
        case RenderEngine::CAP_BUTT: return "but";
        case RenderEngine::CAP_ROUND: return "round";
        default: return "invalid";
    }
}

const char* qualityText(std::int32_t q) {
    switch (q) {
        case RenderEngine::QUALITY_HIGH: return "high";
        case RenderEngine::QUALITY_LOW: return "low";
        default: return "invalid";
    }
}

const char* styleText(std::int32_t style) {
    switch (style) {
        case RenderEngine::STYLE_NORMAL: return "normal";
        case RenderEngine::STYLE_DASHED: return "dashed";
        default: return "invalid";
    }
}

// Gives a pooled tokenizer back however the scope is left.
class PooledTokenizer {
public:
    PooledTokenizer() : tokenizer_(SDFStringTokenizer::obtain()) {}
    ~PooledTokenizer() { SDFStringTokenizer::release(tokenizer_); }
    PooledTokenizer(const PooledTokenizer&) = delete;
    PooledTokenizer& operator=(const PooledTokenizer&) = delete;
    SDFStringTokenizer* operator->() const { return tokenizer_.get(); }

private:
    SDFStringTokenizerPtr tokenizer_;
};

}  // namespace

RenderEngine::RenderEngine()
    : bounds(new geo::BoundingBox(0.0, 0.0, 1.0, 1.0)), color(RenderColor::BLACK()), font(RenderFont::DEFAULT_FONT()) {}

RenderEngine::~RenderEngine() = default;

lang::StringPtr RenderEngine::toString() {
    const lang::StringBufferPtr out(new lang::StringBuffer());
    toString(out);
    return out->toString();
}

void RenderEngine::setLineCap(std::int32_t cap) {
    setLineJoinAndCap(lineJoin, cap == CAP_ROUND ? CAP_ROUND : CAP_BUTT);
}

void RenderEngine::setLineJoinAndCap(std::int32_t join, std::int32_t cap) {
    lineJoin = join;
    lineCap = cap;
}

std::int32_t RenderEngine::getLineJoin() { return lineJoin; }
std::int32_t RenderEngine::getLineCap() { return lineCap; }
void RenderEngine::setFillRule(std::int32_t rule) { fillRule = rule; }
void RenderEngine::setQuality(std::int32_t q) { quality = q; }

void RenderEngine::setBounds(double x, double y, double width, double height) {
    bounds->x = x;
    bounds->y = y;
    bounds->width = width;
    bounds->height = height;
}

void RenderEngine::setSize(double width, double height) { setBounds(0.0, 0.0, width, height); }

geo::BoundingBoxPtr RenderEngine::getBounds() { return bounds; }

geo::BoundingBoxPtr RenderEngine::getTransformedBounds() {
    if (transformation.isNull()) return bounds;
    if (!transformedBounds.isNull()) return transformedBounds;
    const geo::PerspectiveMatrixPtr inverse(new geo::PerspectiveMatrix(transformation));
    // An uninvertible matrix maps the box as whatever the inversion left in the copy.
    inverse->invert();
    const geo::BoundingBoxPtr box(new geo::BoundingBox(bounds));
    inverse->transform(box);
    transformedBounds = box;
    return transformedBounds;
}

void RenderEngine::setColor(const RenderColorPtr& c) { color = c; }
RenderColorPtr RenderEngine::getColor() { return color; }
void RenderEngine::setPolylineWidth(double w) { polylineWidth = w; }
void RenderEngine::setBorderWidth(double w) { borderWidth = w; }
void RenderEngine::setPolylineSegmentLength(double l) { polylineSegmentLength = l; }
void RenderEngine::setPolylineStyle(std::int32_t style) { polylineStyle = style; }
void RenderEngine::setFont(const RenderFontPtr& f) { font = f; }
double RenderEngine::getFontAscent() { lang::throwNotImplemented(); }
double RenderEngine::getFontDescent() { lang::throwNotImplemented(); }
double RenderEngine::getFontWidth(const lang::StringPtr&) { lang::throwNotImplemented(); }
double RenderEngine::getFontWidth(char16_t) { lang::throwNotImplemented(); }

void RenderEngine::setTransformation(const geo::PerspectiveMatrixPtr& m) {
    transformation = m;
    if (m.isNull()) return;
    if (!m->equals(lang::ObjectPtr(previousTransformation))) transformedBounds = geo::BoundingBoxPtr();
    previousTransformation = m;
}

geo::PerspectiveMatrixPtr RenderEngine::getTransformation() { return transformation; }
void RenderEngine::beginFrame() {}
void RenderEngine::endFrame() {}
void RenderEngine::setRenderContext(const RenderContextPtr& context) { renderContext = context; }
void RenderEngine::flush() {}
void RenderEngine::clear() { lang::throwNotImplemented(); }
void RenderEngine::renderLine(double, double, double, double) { lang::throwNotImplemented(); }
void RenderEngine::renderRectangle(double, double, double, double) { lang::throwNotImplemented(); }
void RenderEngine::renderFilledRectangle(double, double, double, double) { lang::throwNotImplemented(); }
void RenderEngine::renderEllipse(double, double, double, double) { lang::throwNotImplemented(); }
void RenderEngine::renderFilledEllipse(double, double, double, double) { lang::throwNotImplemented(); }
void RenderEngine::renderRoundRect(double, double, double, double, double, double) { lang::throwNotImplemented(); }
void RenderEngine::renderFilledRoundRect(double, double, double, double, double, double) {
    lang::throwNotImplemented();
}
void RenderEngine::renderString(const lang::StringPtr&, double, double) { lang::throwNotImplemented(); }
void RenderEngine::renderStringBorder(const lang::StringPtr&, double, double) { lang::throwNotImplemented(); }
void RenderEngine::renderRotatedString(const lang::StringPtr&, double, double, double) {
    lang::throwNotImplemented();
}
void RenderEngine::renderRotatedStringBorder(const lang::StringPtr&, double, double, double) {
    lang::throwNotImplemented();
}
void RenderEngine::renderGeometry(const geo::DoubleGeometryPtr&) { lang::throwNotImplemented(); }
void RenderEngine::renderGeometryOutline(const geo::DoubleGeometryPtr&) { lang::throwNotImplemented(); }
void RenderEngine::renderImage(const RenderImagePtr&, double, double) { lang::throwNotImplemented(); }
bool RenderEngine::isOfflineImageSupported() { return false; }

OfflineRenderImagePtr RenderEngine::createOfflineImage() {
    return createOfflineImage(com::kest::base::saturatingCast<std::int32_t>(bounds->width),
                              com::kest::base::saturatingCast<std::int32_t>(bounds->height));
}

OfflineRenderImagePtr RenderEngine::createOfflineImage(std::int32_t, std::int32_t) { return OfflineRenderImagePtr(); }

void RenderEngine::getStringBounds(const lang::StringPtr& text, double margin, const geo::BoundingBoxPtr& out) {
    double widest = 0.0;
    std::int32_t lines = 0;
    {
        PooledTokenizer tokens;
        tokens->reset(text, StringUtil::LINE_BREAK());
        while (tokens->hasMoreTokens()) {
            widest = lang::Math::max(widest, getFontWidth(tokens->nextToken()));
            ++lines;
        }
    }
    const double step = getFontAscent() + getFontDescent() + margin;
    out->x = margin;
    out->y = step;
    out->width = widest + 2.0 * margin;
    out->height = static_cast<double>(lines) * step;
}

void RenderEngine::toString(const lang::StringBufferPtr& out) {
    out->append(s("class="))->append(lang::ObjectPtr(getClass()));
    out->append(s(", bounds="))->append(lang::ObjectPtr(bounds));
    out->append(s(", color="))->append(lang::ObjectPtr(color));
    out->append(s(", font="))->append(font.isNull() ? s("null") : font->toString(currentFontScale()));
    out->append(s(", join="))->append(s(joinText(lineJoin)));
    out->append(s(", fill="))->append(s(fillText(fillRule)));
    out->append(s(", cap="))->append(s(capText(lineCap)));
    out->append(s(", quality="))->append(s(qualityText(quality)));
    out->append(s(", polyline style="))->append(s(styleText(polylineStyle)));
    out->append(s(", polyline width="))->append(polylineWidth);
    out->append(s(", polyline segment length="))->append(polylineSegmentLength);
    out->append(s(", border width="))->append(borderWidth);
}

void RenderEngine::init(const ::com::kest::sdf::SDFNodePtr&, const util::locator::StreamLocatorPtr&) {}

double RenderEngine::currentFontScale() { return renderContext.isNull() ? 1.0 : renderContext->getFontScale(); }

TOLV_REGISTER_CLASS_AT_LOAD(RenderEngine)

}  // namespace com::kest::map::tarnel::render
