#pragma once
// Objects made from configuration nodes by class or type name, and the typed value getters of
// configuration texts.
#include "sdf/SDFNode.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/geo/Interval.h"
#include "toolkit/geo/OffsetInt.h"
#include "toolkit/render/RenderColor.h"
#include "toolkit/render/RenderFont.h"
#include "toolkit/util/TypeToClassMapping.h"
#include "toolkit/util/locator/StreamLocator.h"

namespace com::kest::map::tarnel::util::sdf {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(SDFUtil, java::lang::ObjectPtr);
class SDFUtil : public java::lang::Extends<SDFUtil, java::lang::Object> {
    TOLV_CLASS(SDFUtil, "com.kest.map.tarnel.util.sdf.SDFUtil", None)
public:
    using NodePtr = ::com::kest::sdf::SDFNodePtr;

    SDFUtil() = default;
    SDFUtil(const SDFUtil&) = default;
    ~SDFUtil() override;

    // Made from the node's "class", else from its "type" through the mapping (without one, the
    // type is unknown). Errors are raised on the node; nothing here catches.
    static java::lang::ObjectPtr createInstance(const NodePtr& node, const locator::StreamLocatorPtr& locator,
                                                java::lang::Class* requiredClass,
                                                const TypeToClassMappingPtr& mapping);
    static java::lang::ObjectPtr createInstance(const NodePtr& node, const locator::StreamLocatorPtr& locator,
                                                java::lang::Class* requiredClass);
    // The registered class must be the required one or below it (null: any class) before it is
    // made; an Initializable instance is then handed the node and the locator.
    static java::lang::ObjectPtr createByClassName(const NodePtr& node, const locator::StreamLocatorPtr& locator,
                                                   java::lang::Class* requiredClass,
                                                   const java::lang::StringPtr& className);
    static java::lang::ObjectPtr createByTypeName(const NodePtr& node, const locator::StreamLocatorPtr& locator,
                                                  java::lang::Class* requiredClass,
                                                  const TypeToClassMappingPtr& mapping,
                                                  const java::lang::StringPtr& typeName);
    // From a nested node under the key, or from a text there (a type name with a mapping, a class
    // name without), the outer node being the config then.
    static java::lang::ObjectPtr createInstanceFromProperty(const NodePtr& node, const java::lang::StringPtr& key,
                                                            const locator::StreamLocatorPtr& locator,
                                                            java::lang::Class* requiredClass,
                                                            const TypeToClassMappingPtr& mapping);

    // The colour at the key; an absent key throws a plain Exception. A value that is no colour
    // ("no", "") gives null.
    static render::RenderColorPtr getColor(const NodePtr& node, const java::lang::StringPtr& key);
    static render::RenderColorPtr getColor(const NodePtr& node, const java::lang::StringPtr& key,
                                           const render::RenderColorPtr& defaultColor);
    // A font text or a nested font node; an absent key fails on the node.
    static render::RenderFontPtr getFont(const NodePtr& node, const java::lang::StringPtr& key);
    static render::RenderFontPtr getFont(const NodePtr& node, const java::lang::StringPtr& key,
                                         const render::RenderFontPtr& defaultFont);
    // A font from the keys "family" and "size" (both required), "bold" and "italics".
    static render::RenderFontPtr fontFromNode(const NodePtr& node);
    static geo::IntervalPtr getInterval(const NodePtr& node, const java::lang::StringPtr& key,
                                        const geo::IntervalPtr& defaultInterval);
    // "dx,dy" at the key, else the ints at key + "X" and key + "Y": missing ones from the default,
    // or, without a default, null unless both are there.
    static geo::OffsetIntPtr getOffset(const NodePtr& node, const java::lang::StringPtr& key,
                                       const geo::OffsetIntPtr& defaultOffset);
};

}  // namespace com::kest::map::tarnel::util::sdf
