#pragma once
// The fonts a label generator chooses from: the first entry whose size range holds the size value
// and whose scale range holds the transformation's scaled pixels per unit gives the font.
#include "sdf/SDFNode.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/util/Vector.h"
#include "toolkit/layout/street/transform/DrawPointTransformation.h"
#include "toolkit/render/RenderFont.h"
#include "toolkit/util/buffer/ObjectBuffer.h"

namespace com::kest::map::tarnel::layout::labeling {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(FontList, java::lang::ObjectPtr);
class FontList : public java::lang::Extends<FontList, java::lang::Object> {
    TOLV_CLASS(FontList, "com.kest.map.tarnel.layout.labeling.FontList", Default)
public:
    FontList();
    explicit FontList(const ::com::kest::sdf::SDFNodePtr& node);
    // Shares the entries.
    FontList(const FontList&) = default;
    ~FontList() override;

    // The first of "fontList", "fontAuto" and "font" present decides.
    virtual void init(const ::com::kest::sdf::SDFNodePtr& node);
    // One entry per node, appended; an entry without font fails on its node with "no font defined".
    virtual void setFontList(const java::util::VectorPtr& nodes);
    // The series minSize, minSize + stepSize, ... maxSize, appended; a non-positive step or more
    // than 4096 sizes fail on the node.
    virtual void setFontAuto(const ::com::kest::sdf::SDFNodePtr& node);
    // This font alone, for every size and scale.
    virtual void setFont(const render::RenderFontPtr& font);
    // Null when no entry matches.
    virtual render::RenderFontPtr getFont(double size, const street::transform::DrawPointTransformationPtr& t);

    util::buffer::ObjectBufferPtr entries;
};

}  // namespace com::kest::map::tarnel::layout::labeling
