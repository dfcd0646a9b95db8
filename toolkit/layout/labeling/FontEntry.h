#pragma once
// One font of a font list with the size values and scales it serves (bounds included; a null
// range serves every value).
#include "sdf/SDFNode.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/geo/Interval.h"
#include "toolkit/render/RenderFont.h"

namespace com::kest::map::tarnel::layout::labeling {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(FontEntry, java::lang::ObjectPtr);
class FontEntry : public java::lang::Extends<FontEntry, java::lang::Object> {
    TOLV_CLASS(FontEntry, "com.kest.map.tarnel.layout.labeling.FontEntry", Default)
public:
    FontEntry() = default;
    explicit FontEntry(const render::RenderFontPtr& entryFont) : font(entryFont) {}
    // Shares all three.
    FontEntry(const FontEntry&) = default;
    ~FontEntry() override;

    // "size" and "ppu" as intervals, "font" with a null default: the list refuses an entry
    // without font.
    virtual void init(const ::com::kest::sdf::SDFNodePtr& node);
    virtual void setSize(double min, double max);

    geo::IntervalPtr size;
    geo::IntervalPtr ppu;
    render::RenderFontPtr font;
};

}  // namespace com::kest::map::tarnel::layout::labeling
