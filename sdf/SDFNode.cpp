#include "sdf/SDFNode.h"

#include "sdf/util/StringUtil.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/Float.h"
#include "tolv/base/java/lang/Integer.h"
#include "tolv/base/java/lang/Long.h"
#include "tolv/base/java/lang/String.h"

namespace com::kest::sdf {

using java::lang::ObjectPtr;
using java::lang::String;
using java::lang::StringPtr;
using util::StringUtil;

SDFNode::~SDFNode() = default;

SDFNodePtr SDFNode::copy() { return SDFNodePtr(copyTree()); }

StringPtr SDFNode::toText() { return writtenText(SDFNodePtr(this)); }

StringPtr SDFNode::toString() {
    try {
        return toText();
    } catch (const java::lang::ThrowablePtr& e) {
        return u"ERROR: " + e->getMessage();
    }
}

bool SDFNode::parseBoolean(const StringPtr& text) {
    if (text->equals(StringUtil::TRUE())) return true;
    if (text->equals(StringUtil::FALSE())) return false;
    throwError(u"Could not parse boolean value '" + text + u"'");
}

std::int32_t SDFNode::parseInt(const StringPtr& text) {
    try {
        if (text->startsWith(StringUtil::HEX_PREFIX())) return java::lang::Integer::parseInt(text->substring(2), 16);
        return java::lang::Integer::parseInt(text, 10);
    } catch (const java::lang::ExceptionPtr&) {
    }
    throwError(u"Could not parse int value from '" + text + u"'");
}

std::int64_t SDFNode::parseLong(const StringPtr& text) {
    try {
        return java::lang::Long::parseLong(text, 10);
    } catch (const java::lang::ExceptionPtr&) {
    }
    throwError(u"Could not parse int value from '" + text + u"'");
}

double SDFNode::parseDouble(const StringPtr& text) {
    try {
        return java::lang::Double::parseDouble(text);
    } catch (const java::lang::ExceptionPtr&) {
    }
    throwError(u"Could not parse double value from '" + text + u"'");
}

float SDFNode::parseFloat(const StringPtr& text) {
    try {
        return java::lang::Float::parseFloat(text);
    } catch (const java::lang::ExceptionPtr&) {
    }
    throwError(u"Could not parse float value from '" + text + u"'");
}

StringPtr SDFNode::atomic(const StringPtr& path, bool required) {
    return StringPtr(checkedValue(path, String::classInfo().get(), u"is not atomic", required));
}

StringPtr SDFNode::getString(const StringPtr& path) { return atomic(path, true); }

StringPtr SDFNode::getString(const StringPtr& path, const StringPtr& defaultText) {
    const StringPtr text = atomic(path, false);
    return text.isNull() ? defaultText : text;
}

bool SDFNode::getBoolean(const StringPtr& path, bool defaultValue) {
    const StringPtr text = atomic(path, false);
    return text.isNull() ? defaultValue : parseBoolean(text);
}

std::int32_t SDFNode::getInt(const StringPtr& path) { return parseInt(atomic(path, true)); }

std::int32_t SDFNode::getInt(const StringPtr& path, std::int32_t defaultValue) {
    const StringPtr text = atomic(path, false);
    return text.isNull() ? defaultValue : parseInt(text);
}

std::int64_t SDFNode::getLong(const StringPtr& path, std::int64_t defaultValue) {
    const StringPtr text = atomic(path, false);
    return text.isNull() ? defaultValue : parseLong(text);
}

double SDFNode::getDouble(const StringPtr& path) { return parseDouble(atomic(path, true)); }

double SDFNode::getDouble(const StringPtr& path, double defaultValue) {
    const StringPtr text = atomic(path, false);
    return text.isNull() ? defaultValue : parseDouble(text);
}

float SDFNode::getFloat(const StringPtr& path, float defaultValue) {
    const StringPtr text = atomic(path, false);
    return text.isNull() ? defaultValue : parseFloat(text);
}

ObjectPtr SDFNode::getObject(const StringPtr& path) {
    return checkedValue(path, java::lang::Object::classInfo().get(), u"", true);
}

ObjectPtr SDFNode::getObject(const StringPtr& path, const ObjectPtr& defaultValue) {
    const ObjectPtr value = get(path);
    return value.isNull() ? defaultValue : value;
}

SDFNodePtr SDFNode::getNode(const StringPtr& path) {
    return SDFNodePtr(checkedValue(path, classInfo().get(), u"is not substructured", true));
}

SDFNodePtr SDFNode::getNode(const StringPtr& path, const SDFNodePtr& defaultNode) {
    const ObjectPtr value = checkedValue(path, classInfo().get(), u"is not substructured", false);
    return value.isNull() ? defaultNode : SDFNodePtr(value);
}

TOLV_REGISTER_CLASS_AT_LOAD(SDFNode)

}  // namespace com::kest::sdf
