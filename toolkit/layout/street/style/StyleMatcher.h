#pragma once
// Gives every feature of a layer its style template: the default style, or the default merged
// with every variation that matches the feature, in list order. A template is made once per
// combination of matching variations and kept in the list's cache under the combination key (the
// matching indices as digits in base n, the highest the most significant); the single variations
// are made in init. Painting thread only; copies share the list and its cache.
#include <cstdint>

#include "sdf/SDFNode.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/util/Enumeration.h"
#include "toolkit/feature/Feature.h"
#include "toolkit/geo/Interval.h"
#include "toolkit/layout/street/style/StyleTemplate.h"
#include "toolkit/layout/street/style/VariationList.h"
#include "toolkit/layout/street/transform/DrawPointTransformation.h"
#include "toolkit/util/ResourcesLoadedListener.h"
#include "toolkit/util/locator/StreamLocator.h"

namespace com::kest::map::tarnel::layout::street::style {

TOLV_DECLARE_PTR(StyleMatcher, java::lang::ObjectPtr);
class StyleMatcher : public java::lang::Extends<StyleMatcher, java::lang::Object> {
    TOLV_CLASS(StyleMatcher, "com.kest.map.tarnel.layout.street.style.StyleMatcher", None)
public:
    using NodePtr = ::com::kest::sdf::SDFNodePtr;
    using TransformationPtr = transform::DrawPointTransformationPtr;

    // No default style, no variations, no listener.
    StyleMatcher();
    // Shares every reference: the default template, the base node, the union range and the
    // variation list with its cache.
    StyleMatcher(const StyleMatcher&) = default;
    ~StyleMatcher() override;

    // The default style of the node and the variations under "variations" (a list of nodes or a
    // node of nodes). The default template and unreadable selection keys fail here; a variation
    // whose style cannot be made is logged and stands in as the default.
    virtual void init(const NodePtr& node, const util::locator::StreamLocatorPtr& locator);
    // Where the default style's keys stand; the node itself here.
    virtual NodePtr getDefaultNode(const NodePtr& node);
    // A new template of the matcher's kind configured from the node, given the listener.
    virtual StyleTemplatePtr createStyle(const NodePtr& node, const util::locator::StreamLocatorPtr& locator);
    // Each kind makes its own; this one throws "NOT IMPLEMENTED".
    virtual StyleTemplatePtr newTemplate();
    // The template for the feature in this view, or null without default style and match. A null
    // feature gets the default.
    virtual StyleTemplatePtr getStyle(const feature::FeaturePtr& feature, const TransformationPtr& t);
    // Makes and caches the template of variation index alone.
    virtual void prepareVariation(std::int32_t index);
    virtual void setDefaultStyle(const StyleTemplatePtr& style);
    // The property names the variation patterns read (repeats included).
    virtual java::util::EnumerationPtr getPropertyKeys();
    // The cached templates; the default is not among them.
    virtual java::util::EnumerationPtr getStyles();
    // Given to the cached templates now and to those made later, not to the default template.
    virtual void setResourcesLoadedListener(const util::ResourcesLoadedListenerPtr& listener);
    // The default template's and the single variations'.
    virtual void loadResources();
    // The largest margin of the default template and the single variations.
    virtual double getClipMargin(const TransformationPtr& t);

    StyleTemplatePtr defaultStyle;
    VariationListPtr variations;
    util::ResourcesLoadedListenerPtr resourcesListener;
    NodePtr baseNode;
    geo::IntervalPtr unionPpuInterval;

protected:
    // The record as the feature's template fills it; untouched without template or when the
    // template (a default set in code) is of another kind.
    template <class Template, class Record>
    void fillWith(const feature::FeaturePtr& f, const TransformationPtr& t, const Record& style) {
        const StyleTemplatePtr found = getStyle(f, t);
        if (!java::lang::Object::instanceOf(found, Template::classInfo().get())) return;
        static_cast<Template*>(found.get())->fillStyle(t, style);
    }

private:
    // The base node (or an empty one) with the given variation nodes merged in that order, made
    // into a template; the default template, after a warning, when that fails.
    StyleTemplatePtr buildMerged(const std::int32_t* indices, std::int32_t count, std::int32_t step);
    void readVariations(const NodePtr& node, const util::locator::StreamLocatorPtr& locator);

    // The indices that matched the feature in hand, from the highest down; painting thread only.
    java::lang::IntArrayPtr matched;
};

}  // namespace com::kest::map::tarnel::layout::street::style
