#include "toolkit/layout/labeling/FontList.h"

#include <cstdint>

#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "toolkit/layout/labeling/FontEntry.h"
#include "toolkit/util/sdf/SDFUtil.h"

namespace com::kest::map::tarnel::layout::labeling {

namespace lang = java::lang;
using ::com::kest::sdf::SDFNode;
using ::com::kest::sdf::SDFNodePtr;
using util::buffer::ObjectBuffer;
using util::sdf::SDFUtil;

namespace {

// More sizes than any style sheet needs; a larger series is a configuration fault.
constexpr std::int64_t kMaxFontSizes = 4096;

lang::StringPtr text(const char* s) { return lang::String::fromUTF8(s); }

bool inRange(const geo::IntervalPtr& range, double v) { return range.isNull() || (range->min <= v && v <= range->max); }

}  // namespace

FontList::FontList() : entries(new ObjectBuffer()) {}

FontList::FontList(const SDFNodePtr& node) : entries(new ObjectBuffer()) { init(node); }

FontList::~FontList() = default;

void FontList::init(const SDFNodePtr& node) {
    if (!node->get(text("fontList")).isNull()) {
        setFontList(node->getVector(text("fontList")));
    } else if (!node->get(text("fontAuto")).isNull()) {
        setFontAuto(node->getNode(text("fontAuto")));
    } else {
        setFont(SDFUtil::getFont(node, text("font")));
    }
}

void FontList::setFontList(const java::util::VectorPtr& nodes) {
    const std::int32_t n = nodes->size();
    for (std::int32_t i = 0; i < n; ++i) {
        const lang::ObjectPtr value = nodes->elementAt(i);
        if (!lang::Object::instanceOf(value, SDFNode::classInfo().get())) {
            throw lang::IllegalArgumentExceptionPtr(new lang::IllegalArgumentException(text("font list entry is no node")));
        }
        const SDFNodePtr node(value);
        const FontEntryPtr entry(new FontEntry());
        entry->init(node);
        if (entry->font.isNull()) node->throwError(text("no font defined"));
        entries->add(entry);
    }
}

void FontList::setFontAuto(const SDFNodePtr& node) {
    const std::int32_t m = node->getInt(text("minSize"));
    const std::int32_t maxSize = node->getInt(text("maxSize"));
    const std::int32_t s = node->getInt(text("stepSize"), 1);
    const double w = node->getDouble(text("widthScale"), 1.0);
    const render::RenderFontPtr f = SDFUtil::getFont(node, text("font"));
    if (maxSize < m) return;
    const lang::StringPtr name = f->getName();
    const std::int32_t style = f->getStyle();
    if (maxSize == m) {
        entries->add(FontEntryPtr(new FontEntry(render::RenderFontPtr(new render::RenderFont(name, style, m)))));
        return;
    }
    if (s <= 0) node->throwError(text("stepSize must be positive"));
    // First, the sizes m + k·s below maxSize, last: counted before anything is made.
    const std::int64_t span = static_cast<std::int64_t>(maxSize) - m;
    const std::int64_t count = (span + s - 1) / s + 1;
    if (count > kMaxFontSizes) node->throwError(text("too many font sizes"));
    const double u = 1.0 / w;
    const auto add = [&](std::int64_t size, double min, double max) {
        const std::int32_t fontSize = static_cast<std::int32_t>(size);
        const FontEntryPtr entry(new FontEntry(render::RenderFontPtr(new render::RenderFont(name, style, fontSize))));
        entry->setSize(min, max);
        entries->add(entry);
    };
    add(m, 0.0, m * u);
    for (std::int64_t o = static_cast<std::int64_t>(m) + s; o < maxSize; o += s) {
        add(o, static_cast<double>(o - s) * u, static_cast<double>(o) * u);
    }
    add(maxSize, (static_cast<double>(maxSize) - s) * u, lang::Double::MAX_VALUE);
}

void FontList::setFont(const render::RenderFontPtr& font) {
    entries->clear();
    entries->add(FontEntryPtr(new FontEntry(font)));
}

render::RenderFontPtr FontList::getFont(double size, const street::transform::DrawPointTransformationPtr& t) {
    const std::int32_t n = entries->size;
    for (std::int32_t i = 0; i < n; ++i) {
        const FontEntryPtr entry(entries->array->data[i]);
        if (!inRange(entry->size, size)) continue;
        if (!entry->ppu.isNull() && !inRange(entry->ppu, t->scaledPpu)) continue;
        return entry->font;
    }
    return render::RenderFontPtr();
}

TOLV_REGISTER_CLASS_AT_LOAD(FontList)

}  // namespace com::kest::map::tarnel::layout::labeling
