#include "toolkit/layout/street/symbol/SymbolPainterSVG.h"

#include <cmath>

#include "sdf/util/PooledTokenizer.h"
#include "sdf/util/StringUtil.h"
#include "tolv/base/java/lang/Double.h"
#include "toolkit/layout/svg/SVGImage.h"

namespace com::kest::map::tarnel::layout::street::symbol {

namespace lang = java::lang;
using ::com::kest::sdf::util::PooledTokenizer;
using ::com::kest::sdf::util::StringUtil;

SymbolPainterSVG::SymbolPainterSVG() = default;

SymbolPainterSVG::~SymbolPainterSVG() = default;

void SymbolPainterSVG::init(const ::com::kest::sdf::SDFNodePtr& node, const util::locator::StreamLocatorPtr& locator) {
    SymbolPainterVector::init(node, locator);
    const svg::SVGImagePtr image(new svg::SVGImage());
    image->init(node, locator);
    setVectorImage(image);
    const lang::StringPtr text = node->getString(lang::String::fromUTF8("anchor"), lang::StringPtr());
    if (text.isNull()) return;
    PooledTokenizer tokens;
    tokens->reset(text, StringUtil::WHITESPACE_COMMA());
    const double ax = lang::Double::parseDouble(tokens->nextToken());
    const double ay = lang::Double::parseDouble(tokens->nextToken());
    setAnchor(ax, ay);
    anchorSet = true;
}

void SymbolPainterSVG::computeTransformation(const feature::FeaturePtr& feature, double x, double y, double size,
                                             double angle) {
    if (!anchorSet) {
        const geo::BoundingBoxPtr box = vectorImage->getBoundingBox(feature);
        const geo::DoublePointPtr r = vectorImage->getReferencePoint(feature);
        const double m = box->width > box->height ? box->width : box->height;
        // A file that could not be read answers an empty box: it must not fix the anchor for good.
        if (m > 0 && std::isfinite(m)) {
            setAnchor((r->x - box->x) * (1 / m), (r->y - box->y) * (1 / m));
            anchorSet = true;
        }
    }
    SymbolPainterVector::computeTransformation(feature, x, y, size, angle);
}

TOLV_REGISTER_CLASS_AT_LOAD(SymbolPainterSVG)

}  // namespace com::kest::map::tarnel::layout::street::symbol
