#include "toolkit/layout/labeling/Label.h"

#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/NotImplemented.h"
#include "tolv/base/java/lang/StringBuffer.h"

namespace com::kest::map::tarnel::layout::labeling {

namespace lang = java::lang;

Label::~Label() = default;

lang::StringPtr Label::toString() {
    const lang::StringBufferPtr sb(new lang::StringBuffer());
    sb->append(u'"');
    sb->append(text);
    sb->append(lang::String::fromUTF8("\" ("));
    sb->append(lang::Double::toString(priority));
    sb->append(lang::String::fromUTF8(")\n"));
    sb->append(LabelConstraint::toString());
    return sb->toString();
}

void Label::set(const lang::StringPtr& labelText, const LabelTagPtr& labelTag) {
    resetBoxes();
    text = labelText;
    tag = labelTag;
}

double Label::getPriority() { return priority; }

void Label::setPriority(double p) { priority = p; }

void Label::paint(const render::RenderContextPtr&, const render::RenderEnginePtr&) { lang::throwNotImplemented(); }

TOLV_REGISTER_CLASS_AT_LOAD(Label)

}  // namespace com::kest::map::tarnel::layout::labeling
