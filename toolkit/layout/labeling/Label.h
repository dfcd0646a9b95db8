#pragma once
// A constraint that can paint itself: the text, the tag of the generator that made it, and a
// priority its maker sets. Makers call set(text, tag) first, then give the shape.
#include "toolkit/layout/labeling/LabelConstraint.h"
#include "toolkit/layout/labeling/LabelTag.h"
#include "toolkit/render/RenderContext.h"

namespace com::kest::map::tarnel::layout::labeling {

TOLV_DECLARE_PTR(Label, LabelConstraintPtr);
class Label : public java::lang::Extends<Label, LabelConstraint> {
    TOLV_CLASS(Label, "com.kest.map.tarnel.layout.labeling.Label", None)
public:
    Label() = default;
    // Shares the text and the tag.
    Label(const Label&) = default;
    ~Label() override;

    // '"' text '"' " (" priority ")" "\n", then the constraint's text.
    java::lang::StringPtr toString() override;

    using LabelConstraint::set;
    // Empties the sub-box list, then stores text and tag.
    virtual void set(const java::lang::StringPtr& labelText, const LabelTagPtr& labelTag);
    virtual double getPriority();
    virtual void setPriority(double p);
    // Each kind of label paints itself; this one throws the runtime's not-implemented failure.
    virtual void paint(const render::RenderContextPtr& context, const render::RenderEnginePtr& engine);

    java::lang::StringPtr text;
    LabelTagPtr tag;
    double priority = 0.0;
};

}  // namespace com::kest::map::tarnel::layout::labeling
