#include "toolkit/layout/labeling/floatline/FloatLineLabel.h"

#include "sdf/util/StringUtil.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/layout/labeling/UntransformedDrawing.h"
#include "toolkit/layout/labeling/floatline/LineLabelGeneratorFloat.h"

namespace com::kest::map::tarnel::layout::labeling::floatline {

namespace lang = java::lang;
using ::com::kest::sdf::util::StringUtil;

namespace {

bool shorterThan(const lang::DoubleArrayPtr& a, std::int32_t n) { return a.isNull() || a->length < n; }

// A pooled geometry, given back however the scope ends.
class BorrowedGeometry {
public:
    BorrowedGeometry() : geometry_(geo::DoubleGeometry::obtain()) {}
    ~BorrowedGeometry() { geo::DoubleGeometry::recycle(geometry_); }
    BorrowedGeometry(const BorrowedGeometry&) = delete;
    BorrowedGeometry& operator=(const BorrowedGeometry&) = delete;
    const geo::DoubleGeometryPtr& get() const { return geometry_; }

private:
    geo::DoubleGeometryPtr geometry_;
};

}  // namespace

FloatLineLabel::~FloatLineLabel() = default;

void FloatLineLabel::setup(const lang::StringPtr& labelText, const lang::CharArrayPtr& labelChars,
                           const LineLabelGeneratorFloatPtr& lineGenerator, const render::RenderFontPtr& labelFont) {
    set(labelText, lineGenerator);
    chars = labelChars;
    font = labelFont;
    generator = lineGenerator;
    const std::int32_t n = chars->length;
    if (shorterThan(x, n)) {
        x = lang::DoubleArrayPtr(new lang::DoubleArray(n));
        y = lang::DoubleArrayPtr(new lang::DoubleArray(n));
        angle = lang::DoubleArrayPtr(new lang::DoubleArray(n));
    }
    // Apart from x: a label reused from a generator without band, or with a shorter text, would
    // otherwise keep centre arrays too short for this one.
    if (!lineGenerator->backgroundColor.isNull() && shorterThan(cx, n)) {
        cx = lang::DoubleArrayPtr(new lang::DoubleArray(n));
        cy = lang::DoubleArrayPtr(new lang::DoubleArray(n));
    }
}

void FloatLineLabel::paint(const render::RenderContextPtr&, const render::RenderEnginePtr& engine) {
    render::RenderEngine& e = *engine;
    const LineLabelGeneratorFloat& g = *generator;
    const std::int32_t n = chars->length;
    e.setFont(font);
    const UntransformedDrawing pixels(e);
    if (!g.textBorderColor.isNull()) {
        e.setColor(g.textBorderColor);
        e.setBorderWidth(g.haloWidth);
        for (std::int32_t i = 0; i < n; ++i) {
            e.renderRotatedStringBorder(StringUtil::valueOf((*chars)[i]), (*x)[i], (*y)[i], (*angle)[i]);
        }
        e.setBorderWidth(0.0);
    }
    // A band given to the generator after this label was laid out has no centres to follow.
    if (!g.backgroundColor.isNull() && n > 0 && !shorterThan(cx, n) && !shorterThan(cy, n)) {
        const BorrowedGeometry band;
        geo::DoubleGeometry& line = *band.get();
        line.startLine((*cx)[0], (*cy)[0]);
        for (std::int32_t i = 1; i < n; ++i) line.lineTo((*cx)[i], (*cy)[i]);
        e.setPolylineWidth(e.getFontAscent() + e.getFontDescent());
        if (!g.borderColor.isNull()) {
            e.setBorderWidth(1.5);
            e.setColor(g.borderColor);
            e.renderGeometry(band.get());
            e.setBorderWidth(0.0);
        }
        e.setColor(g.backgroundColor);
        e.renderGeometry(band.get());
    }
    if (!g.textShadowColor.isNull()) {
        e.setColor(g.textShadowColor);
        for (std::int32_t i = 0; i < n; ++i) {
            e.renderRotatedString(StringUtil::valueOf((*chars)[i]), (*x)[i] + g.textShadowXOffset,
                                  (*y)[i] + g.textShadowYOffset, (*angle)[i]);
        }
    }
    e.setColor(g.textColor);
    for (std::int32_t i = 0; i < n; ++i) {
        e.renderRotatedString(StringUtil::valueOf((*chars)[i]), (*x)[i], (*y)[i], (*angle)[i]);
    }
}

TOLV_REGISTER_CLASS_AT_LOAD(FloatLineLabel)

}  // namespace com::kest::map::tarnel::layout::labeling::floatline
