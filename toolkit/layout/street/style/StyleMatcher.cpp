#include "toolkit/layout/street/style/StyleMatcher.h"

#include <limits>

#include "debug/Debug.h"
#include "sdf/SDFNodeSimple.h"
#include "sdf/ValueKinds.h"
#include "tolv/base/java/lang/Integer.h"
#include "tolv/base/java/lang/NotImplemented.h"
#include "tolv/base/java/lang/Throwable.h"
#include "tolv/base/java/util/Vector.h"
#include "toolkit/util/EmptyEnumeration.h"

namespace com::kest::map::tarnel::layout::street::style {

namespace lang = java::lang;
using ::com::kest::debug::Debug;
using ::com::kest::sdf::SDFNode;
using ::com::kest::sdf::SDFNodeSimple;

namespace {

lang::StringPtr text(const char* s) { return lang::String::fromUTF8(s); }

}  // namespace

StyleMatcher::StyleMatcher() = default;

StyleMatcher::~StyleMatcher() = default;

void StyleMatcher::init(const NodePtr& node, const util::locator::StreamLocatorPtr& locator) {
    baseNode = getDefaultNode(node);
    setDefaultStyle(baseNode.isNull() ? StyleTemplatePtr() : createStyle(baseNode, locator));
    variations = VariationListPtr();
    unionPpuInterval = geo::IntervalPtr();
    try {
        readVariations(node, locator);
    } catch (...) {
        // Half a list would hand out null patterns: no variations at all.
        variations = VariationListPtr();
        unionPpuInterval = geo::IntervalPtr();
        throw;
    }
}

void StyleMatcher::readVariations(const NodePtr& node, const util::locator::StreamLocatorPtr& locator) {
    const lang::ObjectPtr value = node->getObject(text("variations"), lang::ObjectPtr());
    java::util::VectorPtr list;
    java::util::EnumerationPtr values;
    std::int32_t n = 0;
    if (::com::kest::sdf::isVector(value)) {
        list = java::util::VectorPtr(value);
        n = list->size();
    } else if (SDFNodeSimple::isNode(value)) {
        const ::com::kest::sdf::SDFNodeSimplePtr holder(value);
        n = holder->size();
        values = holder->values();
    }
    if (n <= 0) return;
    variations = VariationListPtr(new VariationList(locator, n));
    matched = lang::IntArrayPtr(new lang::IntArray(n));
    const VariationListPtr& v = variations;
    std::int32_t largestTheme = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        const lang::ObjectPtr item = list.isNull() ? values->nextElement() : list->elementAt(i);
        if (!lang::Object::instanceOf(item, SDFNode::classInfo().get())) {
            node->throwError("variation " + lang::Integer::toString(i) + " is not a node");
        }
        const NodePtr itemNode(item);
        const MatcherPatternPtr pattern(new MatcherPattern(itemNode));
        (*v->nodes)[i] = itemNode;
        (*v->patterns)[i] = pattern;
        const java::util::EnumerationPtr keys = pattern->getPropertyKeys();
        while (keys->hasMoreElements()) v->propertyKeys->add(keys->nextElement());
        prepareVariation(i);
        if (pattern->themeVariation > largestTheme) largestTheme = pattern->themeVariation;
    }
    const std::int64_t themeCount = static_cast<std::int64_t>(largestTheme) + 1;
    for (std::int32_t i = 0; i < n; ++i) (*v->patterns)[i]->themeVariationCount = themeCount;
    for (std::int32_t i = 0; i < n; ++i) {
        const geo::IntervalPtr ppu = (*v->patterns)[i]->getPpuInterval();
        if (ppu.isNull()) {
            unionPpuInterval = geo::IntervalPtr();
            return;
        }
        if (unionPpuInterval.isNull()) {
            unionPpuInterval = geo::IntervalPtr(new geo::Interval(ppu->min, ppu->max));
        } else {
            if (ppu->min < unionPpuInterval->min) unionPpuInterval->min = ppu->min;
            if (ppu->max > unionPpuInterval->max) unionPpuInterval->max = ppu->max;
        }
    }
}

StyleMatcher::NodePtr StyleMatcher::getDefaultNode(const NodePtr& node) { return node; }

StyleTemplatePtr StyleMatcher::createStyle(const NodePtr& node, const util::locator::StreamLocatorPtr& locator) {
    const StyleTemplatePtr style = newTemplate();
    util::sdf::InitializablePtr(style)->init(node, locator);
    if (!resourcesListener.isNull()) style->setResourcesLoadedListener(resourcesListener);
    return style;
}

StyleTemplatePtr StyleMatcher::newTemplate() { lang::throwNotImplemented(); }

StyleTemplatePtr StyleMatcher::buildMerged(const std::int32_t* indices, std::int32_t count, std::int32_t step) {
    try {
        const NodePtr merged = baseNode.isNull() ? NodePtr(new SDFNode()) : baseNode->copy();
        for (std::int32_t i = 0; i < count; ++i) merged->merge((*variations->nodes)[indices[i * step]]);
        return createStyle(merged, variations->locator);
    } catch (const lang::ThrowablePtr& failure) {
        if (Debug::warningEnabled) Debug::warning(text("Could not create style"), failure);
        return defaultStyle;
    }
}

void StyleMatcher::prepareVariation(std::int32_t index) {
    const StyleTemplatePtr style = buildMerged(&index, 1, 1);
    if (!style.isNull()) variations->styleCache->put(index, style);
}

StyleTemplatePtr StyleMatcher::getStyle(const feature::FeaturePtr& f, const TransformationPtr& t) {
    if (variations.isNull() || f.isNull()) return defaultStyle;
    if (!unionPpuInterval.isNull() && unionPpuInterval->isOutside(t->ppu)) return defaultStyle;
    const VariationList& v = *variations;
    const std::int32_t n = v.patterns->length;
    std::int32_t* found = matched->data;
    std::int32_t count = 0;
    std::int64_t key = -1;
    // A key past 64 bits is not formed: such a combination is built for the feature, not cached.
    bool keyed = true;
    for (std::int32_t k = n - 1; k >= 0; --k) {
        if (!(*v.patterns)[k]->matches(f, t)) continue;
        found[count++] = k;
        if (key == -1) {
            key = k;
        } else if (keyed) {
            if (key > (std::numeric_limits<std::int64_t>::max() - k) / n) {
                keyed = false;
            } else {
                key = key * n + k;
            }
        }
    }
    if (count == 0) return defaultStyle;
    if (keyed) {
        const lang::ObjectPtr cached = v.styleCache->get(key);
        if (!cached.isNull()) return StyleTemplatePtr(cached);
    }
    // Merged from the lowest index up, so later variations override earlier ones.
    const StyleTemplatePtr style = buildMerged(found + count - 1, count, -1);
    if (keyed && !style.isNull()) v.styleCache->put(key, style);
    return style;
}

void StyleMatcher::setDefaultStyle(const StyleTemplatePtr& style) { defaultStyle = style; }

java::util::EnumerationPtr StyleMatcher::getPropertyKeys() {
    if (variations.isNull()) return util::EmptyEnumeration::instance();
    return variations->propertyKeys->elements();
}

java::util::EnumerationPtr StyleMatcher::getStyles() {
    if (variations.isNull()) return util::EmptyEnumeration::instance();
    return variations->styleCache->elements();
}

void StyleMatcher::setResourcesLoadedListener(const util::ResourcesLoadedListenerPtr& listener) {
    resourcesListener = listener;
    const java::util::EnumerationPtr styles = getStyles();
    while (styles->hasMoreElements()) StyleTemplatePtr(styles->nextElement())->setResourcesLoadedListener(listener);
}

void StyleMatcher::loadResources() {
    if (!defaultStyle.isNull()) defaultStyle->loadResources();
    if (variations.isNull()) return;
    const std::int32_t n = variations->patterns->length;
    for (std::int32_t i = 0; i < n; ++i) {
        const lang::ObjectPtr cached = variations->styleCache->get(i);
        if (!cached.isNull()) StyleTemplatePtr(cached)->loadResources();
    }
}

double StyleMatcher::getClipMargin(const TransformationPtr& t) {
    double margin = defaultStyle.isNull() ? 0.0 : defaultStyle->getClipMargin(t);
    if (variations.isNull()) return margin;
    const std::int32_t n = variations->patterns->length;
    for (std::int32_t i = 0; i < n; ++i) {
        const lang::ObjectPtr cached = variations->styleCache->get(i);
        if (cached.isNull()) continue;
        const double m = StyleTemplatePtr(cached)->getClipMargin(t);
        if (m > margin) margin = m;
    }
    return margin;
}

TOLV_REGISTER_CLASS_AT_LOAD(StyleMatcher)

}  // namespace com::kest::map::tarnel::layout::street::style
