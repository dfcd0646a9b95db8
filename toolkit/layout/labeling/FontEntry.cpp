#include "toolkit/layout/labeling/FontEntry.h"

#include "toolkit/util/sdf/SDFUtil.h"

namespace com::kest::map::tarnel::layout::labeling {

namespace lang = java::lang;
using util::sdf::SDFUtil;

FontEntry::~FontEntry() = default;

void FontEntry::init(const ::com::kest::sdf::SDFNodePtr& node) {
    size = SDFUtil::getInterval(node, lang::String::fromUTF8("size"), geo::IntervalPtr());
    ppu = SDFUtil::getInterval(node, lang::String::fromUTF8("ppu"), geo::IntervalPtr());
    font = SDFUtil::getFont(node, lang::String::fromUTF8("font"), render::RenderFontPtr());
}

void FontEntry::setSize(double min, double max) { size = geo::IntervalPtr(new geo::Interval(min, max)); }

TOLV_REGISTER_CLASS_AT_LOAD(FontEntry)

}  // namespace com::kest::map::tarnel::layout::labeling
