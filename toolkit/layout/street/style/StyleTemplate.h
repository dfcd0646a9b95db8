#pragma once
// The configured look of one kind of map feature, shared by every feature that matches it and
// only read after configuration. Kinds add the operation that fills their record for a view.
// No locks: templates are configured once and then read by the painting thread.
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/layout/street/transform/DrawPointTransformation.h"
#include "toolkit/util/ResourcesLoadedListener.h"
#include "toolkit/util/sdf/Initializable.h"

namespace com::kest::map::tarnel::layout::street::style {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(StyleTemplate, java::lang::ObjectPtr);
class StyleTemplate : public java::lang::Extends<StyleTemplate, java::lang::Object, util::sdf::Initializable> {
    TOLV_CLASS(StyleTemplate, "com.kest.map.tarnel.layout.street.style.StyleTemplate", None)
public:
    StyleTemplate() = default;
    StyleTemplate(const StyleTemplate&) = default;
    ~StyleTemplate() override;

    // Kinds read their keys; this one throws "NOT IMPLEMENTED".
    void init(const ::com::kest::sdf::SDFNodePtr& node, const util::locator::StreamLocatorPtr& locator) override;
    // Nothing here: only templates with a symbol load anything.
    virtual void loadResources();
    virtual void setResourcesLoadedListener(const util::ResourcesLoadedListenerPtr& listener);
    // Pixels the drawing of one feature reaches beyond its geometry; 0 here.
    virtual double getClipMargin(const transform::DrawPointTransformationPtr& transformation);
};

}  // namespace com::kest::map::tarnel::layout::street::style
