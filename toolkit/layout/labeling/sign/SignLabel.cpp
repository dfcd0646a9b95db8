#include "toolkit/layout/labeling/sign/SignLabel.h"

#include "tolv/base/java/lang/Class.h"
#include "toolkit/layout/labeling/UntransformedDrawing.h"
#include "toolkit/layout/labeling/sign/LabelGeneratorSign.h"
#include "toolkit/render/RenderEngineExt3D.h"

namespace com::kest::map::tarnel::layout::labeling::sign {

namespace lang = java::lang;

namespace {

// Square corners for a generator that was never configured.
std::int32_t roundX(const LabelGeneratorSign& g) { return g.roundOff.isNull() ? 0 : g.roundOff->dx; }
std::int32_t roundY(const LabelGeneratorSign& g) { return g.roundOff.isNull() ? 0 : g.roundOff->dy; }

// Halo, shadow and text with the text start at (x, y); the halo's width stays set when asked.
void paintText(render::RenderEngine& e, const LabelGeneratorSign& g, const lang::StringPtr& text, double x, double y,
               double haloWidth, bool resetBorderWidth) {
    if (!g.textBorderColor.isNull()) {
        e.setColor(g.textBorderColor);
        e.setBorderWidth(haloWidth);
        e.renderStringBorder(text, x, y);
        if (resetBorderWidth) e.setBorderWidth(0.0);
    }
    if (!g.textShadowColor.isNull()) {
        e.setColor(g.textShadowColor);
        e.renderString(text, x + g.textShadowXOffset, y + g.textShadowYOffset);
    }
    e.setColor(g.textColor);
    e.renderString(text, x, y);
}

}  // namespace

SignLabel::~SignLabel() = default;

void SignLabel::paint(const render::RenderContextPtr&, const render::RenderEnginePtr& engine) {
    if (generator->enable3D && render::RenderEngineExt3D::classInfo()->isInstance(engine)) {
        paint3D(engine);
    } else {
        paint2D(engine);
    }
}

void SignLabel::setup(const lang::StringPtr& labelText, const LabelGeneratorSignPtr& signGenerator) {
    set(labelText, signGenerator);
    generator = signGenerator;
}

void SignLabel::paint2D(const render::RenderEnginePtr& engine) {
    render::RenderEngine& e = *engine;
    const LabelGeneratorSign& g = *generator;
    const UntransformedDrawing pixels(e);
    if (!g.borderColor.isNull()) {
        e.setPolylineWidth(2 * borderWidth);
        e.setColor(g.borderColor);
        e.renderRoundRect(boxX, boxY, boxWidth, boxHeight, roundX(g), roundY(g));
    }
    if (!g.backgroundColor.isNull()) {
        e.setColor(g.backgroundColor);
        e.renderFilledRoundRect(boxX, boxY, boxWidth, boxHeight, roundX(g), roundY(g));
    }
    e.setFont(font);
    paintText(e, g, text, textX, textY, haloWidth, true);
}

void SignLabel::paint3D(const render::RenderEnginePtr& engine) {
    render::RenderEngine& e = *engine;
    const LabelGeneratorSign& g = *generator;
    const render::RenderEngineExt3DPtr billboard(engine);
    billboard->beginBillboard(anchorX, anchorY, boxWidth, boxHeight);
    if (!g.backgroundColor.isNull()) {
        e.setColor(g.backgroundColor);
        e.renderFilledRoundRect(0, 0, boxWidth, boxHeight, roundX(g), roundY(g));
    }
    if (!g.borderColor.isNull()) {
        e.setPolylineWidth(1.0);
        e.setColor(g.borderColor);
        e.renderRoundRect(1.0, 1.0, boxWidth - 2.0, boxHeight - 2.0, roundX(g), roundY(g));
    }
    e.setFont(font);
    paintText(e, g, text, textX - boxX, textY - boxY, haloWidth, false);
    billboard->endBillboard();
}

TOLV_REGISTER_CLASS_AT_LOAD(SignLabel)

}  // namespace com::kest::map::tarnel::layout::labeling::sign
