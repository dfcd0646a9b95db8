#pragma once
// A text along a line, one rotated character at a time, laid out by LineLabelGeneratorFloat. It
// paints with its generator's current colours; each character is one collision box.
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "toolkit/layout/labeling/Label.h"
#include "toolkit/layout/labeling/LabelGenerator.h"
#include "toolkit/render/RenderFont.h"

namespace com::kest::map::tarnel::layout::labeling::floatline {

TOLV_DECLARE_PTR(LineLabelGeneratorFloat, LabelGeneratorPtr);

TOLV_DECLARE_PTR(FloatLineLabel, LabelPtr);
class FloatLineLabel : public java::lang::Extends<FloatLineLabel, Label> {
    TOLV_CLASS(FloatLineLabel, "com.kest.map.tarnel.layout.labeling.floatline.FloatLineLabel", Default)
public:
    FloatLineLabel() = default;
    FloatLineLabel(const FloatLineLabel&) = default;
    ~FloatLineLabel() override;

    // Halo, band, shadow and characters in output pixels.
    void paint(const render::RenderContextPtr& context, const render::RenderEnginePtr& engine) override;
    // The label's set with the generator as tag; the arrays are replaced only when too short.
    virtual void setup(const java::lang::StringPtr& labelText, const java::lang::CharArrayPtr& labelChars,
                       const LineLabelGeneratorFloatPtr& lineGenerator, const render::RenderFontPtr& labelFont);

    // In display order, shared with the generator.
    java::lang::CharArrayPtr chars;
    // Baseline origin of each character.
    java::lang::DoubleArrayPtr x;
    java::lang::DoubleArrayPtr y;
    // Centre of each character, kept for the band.
    java::lang::DoubleArrayPtr cx;
    java::lang::DoubleArrayPtr cy;
    // Radians from the x axis toward the y axis.
    java::lang::DoubleArrayPtr angle;
    render::RenderFontPtr font;
    LineLabelGeneratorFloatPtr generator;
};

}  // namespace com::kest::map::tarnel::layout::labeling::floatline
