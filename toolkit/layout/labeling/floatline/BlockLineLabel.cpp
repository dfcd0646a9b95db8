#include "toolkit/layout/labeling/floatline/BlockLineLabel.h"

#include "sdf/util/StringUtil.h"
#include "toolkit/layout/labeling/UntransformedDrawing.h"
#include "toolkit/layout/labeling/floatline/LineLabelGeneratorBlock.h"

namespace com::kest::map::tarnel::layout::labeling::floatline {

namespace lang = java::lang;
using ::com::kest::sdf::util::StringUtil;

BlockLineLabel::~BlockLineLabel() = default;

void BlockLineLabel::setup(const lang::StringPtr& labelText, const lang::CharArrayPtr& labelChars,
                           const LineLabelGeneratorBlockPtr& blockGenerator, const render::RenderFontPtr& labelFont) {
    set(labelText, blockGenerator);
    chars = labelChars;
    font = labelFont;
    const LineLabelGeneratorBlock& g = *blockGenerator;
    textColor = g.textColor;
    textBorderColor = g.textBorderColor;
    textShadowColor = g.textShadowColor;
    haloWidth = g.haloWidth;
    textShadowXOffset = g.textShadowXOffset;
    textShadowYOffset = g.textShadowYOffset;
    const std::int32_t n = chars->length;
    if (x.isNull() || x->length < n) {
        x = lang::DoubleArrayPtr(new lang::DoubleArray(n));
        y = lang::DoubleArrayPtr(new lang::DoubleArray(n));
    }
}

void BlockLineLabel::paint(const render::RenderContextPtr&, const render::RenderEnginePtr& engine) {
    render::RenderEngine& e = *engine;
    const std::int32_t n = chars->length;
    e.setFont(font);
    const UntransformedDrawing pixels(e);
    if (!textBorderColor.isNull()) {
        e.setColor(textBorderColor);
        e.setBorderWidth(haloWidth);
        for (std::int32_t i = 0; i < n; ++i) e.renderStringBorder(StringUtil::valueOf((*chars)[i]), (*x)[i], (*y)[i]);
        e.setBorderWidth(0.0);
    }
    if (!textShadowColor.isNull()) {
        e.setColor(textShadowColor);
        for (std::int32_t i = 0; i < n; ++i) {
            e.renderString(StringUtil::valueOf((*chars)[i]), (*x)[i] + textShadowXOffset, (*y)[i] + textShadowYOffset);
        }
    }
    e.setColor(textColor);
    for (std::int32_t i = 0; i < n; ++i) e.renderString(StringUtil::valueOf((*chars)[i]), (*x)[i], (*y)[i]);
}

TOLV_REGISTER_CLASS_AT_LOAD(BlockLineLabel)

}  // namespace com::kest::map::tarnel::layout::labeling::floatline
