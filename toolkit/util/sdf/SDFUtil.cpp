#include "toolkit/util/sdf/SDFUtil.h"

#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/String.h"
#include "sdf/util/StringUtil.h"
#include "tolv/base/java/lang/Exception.h"
#include "toolkit/util/sdf/Initializable.h"
#include "toolkit/util/sdf/ParseUtil.h"

namespace com::kest::map::tarnel::util::sdf {

namespace lang = java::lang;

SDFUtil::~SDFUtil() = default;

namespace {

[[noreturn]] void unknownType(const SDFUtil::NodePtr& node, const lang::StringPtr& typeName) {
    node->throwError("unknown type \"" + typeName + "\"");
}

}  // namespace

lang::ObjectPtr SDFUtil::createInstance(const NodePtr& node, const locator::StreamLocatorPtr& locator,
                                        lang::Class* requiredClass, const TypeToClassMappingPtr& mapping) {
    const lang::StringPtr className = node->getString(lang::String::fromUTF8("class"), lang::StringPtr());
    if (!className.isNull()) return createByClassName(node, locator, requiredClass, className);
    const lang::StringPtr typeName = node->getString(lang::String::fromUTF8("type"), lang::StringPtr());
    if (typeName.isNull()) node->throwError(lang::String::fromUTF8("no class or type name given"));
    return createByTypeName(node, locator, requiredClass, mapping, typeName);
}

lang::ObjectPtr SDFUtil::createInstance(const NodePtr& node, const locator::StreamLocatorPtr& locator,
                                        lang::Class* requiredClass) {
    return createInstance(node, locator, requiredClass, TypeToClassMappingPtr());
}

lang::ObjectPtr SDFUtil::createByTypeName(const NodePtr& node, const locator::StreamLocatorPtr& locator,
                                          lang::Class* requiredClass, const TypeToClassMappingPtr& mapping,
                                          const lang::StringPtr& typeName) {
    const lang::StringPtr className = mapping.isNull() ? lang::StringPtr() : mapping->getClassName(typeName);
    if (className.isNull()) unknownType(node, typeName);
    return createByClassName(node, locator, requiredClass, className);
}

lang::ObjectPtr SDFUtil::createByClassName(const NodePtr& node, const locator::StreamLocatorPtr& locator,
                                           lang::Class* requiredClass, const lang::StringPtr& className) {
    const lang::ClassPtr found = lang::Class::forName(className);
    auto noInstance = [&]() {
        node->throwError("'" + className + "' is no instance of class '" + requiredClass->getName() + "'");
    };
    // Checked on the class first, so that configuration never constructs a foreign object.
    if (requiredClass != nullptr && !lang::Class::isAssignable(found.get(), requiredClass)) noInstance();
    const lang::ObjectPtr object = found->newInstance();
    if (object.isNull()) node->throwError("cannot load class " + className);
    if (requiredClass != nullptr && !requiredClass->isInstance(object)) noInstance();
    if (Initializable::classInfo()->isInstance(object)) InitializablePtr(object)->init(node, locator);
    return object;
}

lang::ObjectPtr SDFUtil::createInstanceFromProperty(const NodePtr& node, const lang::StringPtr& key,
                                                    const locator::StreamLocatorPtr& locator,
                                                    lang::Class* requiredClass,
                                                    const TypeToClassMappingPtr& mapping) {
    const lang::ObjectPtr value = node->getObject(key);
    if (::com::kest::sdf::SDFNode::classInfo()->isInstance(value)) {
        return createInstance(NodePtr(value), locator, requiredClass, mapping);
    }
    if (lang::String::classInfo()->isInstance(value)) {
        const lang::StringPtr text(value);
        if (mapping.isNull()) return createByClassName(node, locator, requiredClass, text);
        return createByTypeName(node, locator, requiredClass, mapping, text);
    }
    node->throwError("cannot create instance from property '" + key + "'");
}

render::RenderColorPtr SDFUtil::getColor(const NodePtr& node, const lang::StringPtr& key) {
    const lang::ObjectPtr value = node->get(key);
    if (value.isNull()) throw lang::ExceptionPtr(new lang::Exception("property '" + key + "\" not found"));
    return ParseUtil::parseColor(node, value);
}

render::RenderColorPtr SDFUtil::getColor(const NodePtr& node, const lang::StringPtr& key,
                                         const render::RenderColorPtr& defaultColor) {
    const lang::ObjectPtr value = node->get(key);
    if (value.isNull()) return defaultColor;
    return ParseUtil::parseColor(node, value);
}

render::RenderFontPtr SDFUtil::getFont(const NodePtr& node, const lang::StringPtr& key) {
    const render::RenderFontPtr font = getFont(node, key, render::RenderFontPtr());
    if (font.isNull()) node->throwError("no valid font description in >" + key + "<");
    return font;
}

render::RenderFontPtr SDFUtil::getFont(const NodePtr& node, const lang::StringPtr& key,
                                       const render::RenderFontPtr& defaultFont) {
    const lang::ObjectPtr value = node->get(key);
    if (value.isNull()) return defaultFont;
    if (lang::String::classInfo()->isInstance(value)) return ParseUtil::parseFont(node, lang::StringPtr(value));
    if (::com::kest::sdf::SDFNode::classInfo()->isInstance(value)) return fontFromNode(NodePtr(value));
    node->throwError("property '" + key + "' is not atomic");
}

render::RenderFontPtr SDFUtil::fontFromNode(const NodePtr& node) {
    using ::com::kest::sdf::util::StringUtil;
    const lang::StringPtr family = node->getString(StringUtil::FAMILY());
    const bool bold = node->getBoolean(StringUtil::BOLD(), false);
    const bool italic = node->getBoolean(StringUtil::ITALICS(), false);
    const std::int32_t size = node->getInt(StringUtil::SIZE());
    return render::RenderFontPtr(new render::RenderFont(family, (bold ? 1 : 0) + (italic ? 2 : 0), size));
}

geo::IntervalPtr SDFUtil::getInterval(const NodePtr& node, const lang::StringPtr& key,
                                      const geo::IntervalPtr& defaultInterval) {
    const lang::StringPtr text = node->getString(key, lang::StringPtr());
    if (text.isNull()) return defaultInterval;
    return ParseUtil::parseInterval(node, text);
}

geo::OffsetIntPtr SDFUtil::getOffset(const NodePtr& node, const lang::StringPtr& key,
                                     const geo::OffsetIntPtr& defaultOffset) {
    const lang::StringPtr text = node->getString(key, lang::StringPtr());
    if (!text.isNull()) return ParseUtil::parseOffset(node, text);
    if (!defaultOffset.isNull()) {
        const std::int32_t dy = node->getInt(key + "Y", defaultOffset->dy);
        const std::int32_t dx = node->getInt(key + "X", defaultOffset->dx);
        return geo::OffsetIntPtr(new geo::OffsetInt(dx, dy));
    }
    try {
        const std::int32_t dy = node->getInt(key + "Y");
        const std::int32_t dx = node->getInt(key + "X");
        return geo::OffsetIntPtr(new geo::OffsetInt(dx, dy));
    } catch (const lang::ExceptionPtr&) {
        return geo::OffsetIntPtr();
    }
}

TOLV_REGISTER_CLASS_AT_LOAD(SDFUtil)

}  // namespace com::kest::map::tarnel::util::sdf
