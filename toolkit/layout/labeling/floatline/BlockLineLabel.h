#pragma once
// A text along a line in upright characters stepping like a staircase, laid out by
// LineLabelGeneratorBlock. It keeps copies of its generator's colours from setup.
#include <cstdint>

#include "tolv/base/java/lang/PrimitiveArray.h"
#include "toolkit/layout/labeling/Label.h"
#include "toolkit/layout/labeling/LabelGenerator.h"
#include "toolkit/render/RenderColor.h"
#include "toolkit/render/RenderFont.h"

namespace com::kest::map::tarnel::layout::labeling::floatline {

TOLV_DECLARE_PTR(LineLabelGeneratorBlock, LabelGeneratorPtr);

TOLV_DECLARE_PTR(BlockLineLabel, LabelPtr);
class BlockLineLabel : public java::lang::Extends<BlockLineLabel, Label> {
    TOLV_CLASS(BlockLineLabel, "com.kest.map.tarnel.layout.labeling.floatline.BlockLineLabel", Default)
public:
    BlockLineLabel() = default;
    BlockLineLabel(const BlockLineLabel&) = default;
    ~BlockLineLabel() override;

    // Halo, shadow and characters in output pixels, in the colours copied at setup.
    void paint(const render::RenderContextPtr& context, const render::RenderEnginePtr& engine) override;
    virtual void setup(const java::lang::StringPtr& labelText, const java::lang::CharArrayPtr& labelChars,
                       const LineLabelGeneratorBlockPtr& blockGenerator, const render::RenderFontPtr& labelFont);

    java::lang::CharArrayPtr chars;
    java::lang::DoubleArrayPtr x;
    java::lang::DoubleArrayPtr y;
    render::RenderFontPtr font;
    render::RenderColorPtr textColor;
    render::RenderColorPtr textBorderColor;
    render::RenderColorPtr textShadowColor;
    double haloWidth = 0.0;
    std::int32_t textShadowXOffset = 0;
    std::int32_t textShadowYOffset = 0;
};

}  // namespace com::kest::map::tarnel::layout::labeling::floatline
