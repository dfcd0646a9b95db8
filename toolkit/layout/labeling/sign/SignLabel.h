#pragma once
// A text in a box, placed by LabelGeneratorSign. It paints with its generator's current colours
// and settings: flat in output pixels, or as a billboard on engines with the 3D extension.
#include "toolkit/layout/labeling/Label.h"
#include "toolkit/layout/labeling/LabelGenerator.h"
#include "toolkit/render/RenderFont.h"

namespace com::kest::map::tarnel::layout::labeling::sign {

TOLV_DECLARE_PTR(LabelGeneratorSign, LabelGeneratorPtr);

TOLV_DECLARE_PTR(SignLabel, LabelPtr);
class SignLabel : public java::lang::Extends<SignLabel, Label> {
    TOLV_CLASS(SignLabel, "com.kest.map.tarnel.layout.labeling.sign.SignLabel", Default)
public:
    SignLabel() = default;
    SignLabel(const SignLabel&) = default;
    ~SignLabel() override;

    // paint3D when the generator enables it and the engine has the 3D extension, else paint2D.
    void paint(const render::RenderContextPtr& context, const render::RenderEnginePtr& engine) override;
    // The label's set with the generator as tag; the generator is kept for painting.
    virtual void setup(const java::lang::StringPtr& labelText, const LabelGeneratorSignPtr& signGenerator);
    virtual void paint2D(const render::RenderEnginePtr& engine);
    virtual void paint3D(const render::RenderEnginePtr& engine);

    double anchorX = 0.0;
    double anchorY = 0.0;
    double boxX = 0.0;
    double boxY = 0.0;
    double boxWidth = 0.0;
    double boxHeight = 0.0;
    double borderWidth = 0.0;
    double textX = 0.0;
    double textY = 0.0;
    double haloWidth = 0.0;
    render::RenderFontPtr font;
    LabelGeneratorSignPtr generator;
};

}  // namespace com::kest::map::tarnel::layout::labeling::sign
