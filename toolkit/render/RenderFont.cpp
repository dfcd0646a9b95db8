#include "toolkit/render/RenderFont.h"

#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Math.h"

namespace com::kest::map::tarnel::render {

namespace lang = java::lang;

RenderFont::RenderFont(const lang::StringPtr& name, std::int32_t style, std::int32_t size)
    : name_(name), style_(style), size_(size) {}

RenderFont::~RenderFont() = default;

bool RenderFont::equals(const lang::ObjectPtr& other) {
    if (!instanceOf(other, classInfo().get())) return false;
    const RenderFont* f = static_cast<RenderFont*>(other.get());
    if (f->size_ != size_ || f->style_ != style_) return false;
    if (!name_ || !f->name_) return !name_ && !f->name_;
    return name_->equals(f->name_);
}

lang::StringPtr RenderFont::getName() { return name_; }

std::int32_t RenderFont::getStyle() { return style_; }

std::int32_t RenderFont::getSize(double scale) {
    return lang::Math::round(static_cast<float>(size_) * static_cast<float>(scale));
}

lang::StringPtr RenderFont::toString(double scale) {
    return lang::String::valueOf(name_) + "-" + lang::String::valueOf(style_) + "-" +
           lang::String::valueOf(getSize(scale));
}

TOLV_REGISTER_CLASS_AT_LOAD(RenderFont)

}  // namespace com::kest::map::tarnel::render
