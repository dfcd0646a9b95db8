#include "sdf/SDFNodeSimple.h"

#include <vector>

#include "debug/Debug.h"
#include "sdf/SDFWriter.h"
#include "sdf/ValueKinds.h"
#include "sdf/util/PooledTokenizer.h"
#include "sdf/util/StringUtil.h"
#include "tolv/base/java/io/ByteArrayOutputStream.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/String.h"

namespace com::kest::sdf {

using java::lang::ObjectPtr;
using java::lang::String;
using java::lang::StringPtr;
using java::util::EnumerationPtr;
using java::util::VectorPtr;
using util::StringUtil;

SDFNodeSimple::SDFNodeSimple()
    : properties(new util::SDFHashtable(5, 90)), parentPath(StringUtil::EMPTY()), name(StringUtil::EMPTY()) {}

SDFNodeSimple::~SDFNodeSimple() = default;

bool SDFNodeSimple::isNode(const ObjectPtr& value) { return kindOf(value) == ValueKind::Node; }

SDFNodeSimplePtr SDFNodeSimple::newNode() {
    try {
        const ObjectPtr made = getClass()->newInstance();
        if (isNode(made)) return SDFNodeSimplePtr(made);
    } catch (const java::lang::ExceptionPtr& e) {
        e->printStackTrace();
    }
    return SDFNodeSimplePtr();
}

SDFNodeSimplePtr SDFNodeSimple::newNodeOrError() {
    SDFNodeSimplePtr made = newNode();
    if (made.isNull()) throwError(u"could not create a node of class " + getClass()->getName());
    return made;
}

StringPtr SDFNodeSimple::getName() { return name; }

StringPtr SDFNodeSimple::getQualifiedName() {
    if (!parentPath.isNull() && !parentPath->isEmpty()) return parentPath + u"." + name;
    return name;
}

StringPtr SDFNodeSimple::getPosition() {
    if (!resource.isNull()) return line >= 0 ? resource + u":" + line : resource;
    return line >= 0 ? String::valueOf(line) : StringUtil::EMPTY();
}

void SDFNodeSimple::setPosition(const StringPtr& newResource, std::int32_t newLine) {
    resource = newResource;
    line = newLine;
}

std::int32_t SDFNodeSimple::size() { return properties->size(); }

EnumerationPtr SDFNodeSimple::keys() { return properties->keys(); }

EnumerationPtr SDFNodeSimple::values() { return properties->values(); }

ObjectPtr SDFNodeSimple::get(const StringPtr& path) {
    SDFNodeSimple* at = this;
    SDFNodeSimplePtr hold;
    std::int32_t from = 0;
    for (std::int32_t dot = path->indexOf(u'.'); dot >= 0; dot = path->indexOf(u'.', from)) {
        const ObjectPtr held = at->properties->get(path->substring(from, dot));
        if (!isNode(held)) return ObjectPtr();
        hold = SDFNodeSimplePtr(held);
        at = hold.get();
        from = dot + 1;
    }
    return at->properties->get(from == 0 ? path : path->substring(from));
}

ObjectPtr SDFNodeSimple::checkedValue(const StringPtr& path, java::lang::Class* kind, const char16_t* wrongKind,
                                      bool required) {
    const ObjectPtr value = get(path);
    if (value.isNull()) {
        if (required) throwError(u"property '" + path + u"' not found");
        return value;
    }
    if (!kind->isInstance(value)) throwError(u"property '" + path + u"' " + wrongKind);
    return value;
}

SDFNodeSimplePtr SDFNodeSimple::getNode(const StringPtr& path) {
    return SDFNodeSimplePtr(checkedValue(path, classInfo().get(), u"is not substructured", true));
}

SDFNodeSimplePtr SDFNodeSimple::getNode(const StringPtr& path, const SDFNodeSimplePtr& defaultNode) {
    const ObjectPtr value = checkedValue(path, classInfo().get(), u"is not substructured", false);
    return value.isNull() ? defaultNode : SDFNodeSimplePtr(value);
}

VectorPtr SDFNodeSimple::getVector(const StringPtr& path) {
    return VectorPtr(checkedValue(path, java::util::Vector::classInfo().get(), u"is not a vector", true));
}

VectorPtr SDFNodeSimple::getVector(const StringPtr& path, const VectorPtr& defaultVector) {
    const ObjectPtr value = checkedValue(path, java::util::Vector::classInfo().get(), u"is not a vector", false);
    return value.isNull() ? defaultVector : VectorPtr(value);
}

ObjectPtr SDFNodeSimple::getInherited(const StringPtr& path, const StringPtr& key) {
    std::vector<SDFNodeSimplePtr> chain{SDFNodeSimplePtr(this)};
    {
        util::PooledTokenizer tokenizer;
        tokenizer->reset(path, StringUtil::DOT());
        while (tokenizer->hasMoreTokens()) {
            const ObjectPtr held = chain.back()->properties->get(tokenizer->nextToken());
            if (!isNode(held)) break;
            chain.emplace_back(held);
        }
    }
    for (auto at = chain.rbegin(); at != chain.rend(); ++at) {
        ObjectPtr found = (*at)->get(key);
        if (!found.isNull()) return found;
    }
    return ObjectPtr();
}

void SDFNodeSimple::put(const StringPtr& path, const ObjectPtr& value) {
    SDFNodeSimple* at = this;
    SDFNodeSimplePtr hold;
    std::int32_t from = 0;
    for (std::int32_t dot = path->indexOf(u'.'); dot >= 0; dot = path->indexOf(u'.', from)) {
        const StringPtr head = path->substring(from, dot);
        const ObjectPtr held = at->properties->get(head);
        SDFNodeSimplePtr next;
        if (held.isNull()) {
            next = at->newNodeOrError();
            at->storeNamed(head, next);
        } else if (isNode(held)) {
            next = SDFNodeSimplePtr(held);
        } else {
            at->throwError(u"property '" + head + u"' is not substructured");
        }
        hold = next;
        at = hold.get();
        from = dot + 1;
    }
    at->storeNamed(from == 0 ? path : path->substring(from), value);
}

void SDFNodeSimple::storeNamed(const StringPtr& key, const ObjectPtr& value) {
    if (value.isNull()) {
        properties->remove(key);
        return;
    }
    const ValueKind kind = kindOf(value);
    if (kind == ValueKind::Node) {
        const SDFNodeSimplePtr node(value);
        node->name = key;
        setParentPath(node, getQualifiedName());
    } else if (kind == ValueKind::Vector) {
        nameElements(VectorPtr(value), getQualifiedName(), key);
    }
    properties->put(key, value);
}

void SDFNodeSimple::putRaw(const StringPtr& key, const ObjectPtr& value) { properties->put(key, value); }

void SDFNodeSimple::nameElements(const VectorPtr& vector, const StringPtr& qualifiedName, const StringPtr& key) {
    const StringPtr elementParent = qualifiedName + u"." + key;
    const std::int32_t n = vector->size();
    for (std::int32_t i = 0; i < n; ++i) {
        const ObjectPtr element = vector->elementAt(i);
        if (!isNode(element)) continue;
        const SDFNodeSimplePtr node(element);
        node->name = u"[" + String::valueOf(i) + u"]";
        setParentPath(node, elementParent);
    }
}

void SDFNodeSimple::setParentPath(const SDFNodeSimplePtr& node, const StringPtr& newParentPath) {
    node->parentPath = newParentPath;
    if (node->properties->size() == 0) return;
    const StringPtr qualifiedName = node->getQualifiedName();
    const EnumerationPtr keys = node->properties->keys();
    const EnumerationPtr values = node->properties->values();
    while (keys->hasMoreElements()) {
        const StringPtr key(keys->nextElement());
        const ObjectPtr value = values->nextElement();
        const ValueKind kind = kindOf(value);
        if (kind == ValueKind::Node) {
            const SDFNodeSimplePtr child(value);
            child->name = key;
            setParentPath(child, qualifiedName);
        } else if (kind == ValueKind::Vector) {
            nameElements(VectorPtr(value), qualifiedName, key);
        }
    }
}

SDFNodeSimplePtr SDFNodeSimple::copy() { return copyTree(); }

SDFNodeSimplePtr SDFNodeSimple::copyTree() {
    const SDFNodeSimplePtr result = newNodeOrError();
    const EnumerationPtr keys = properties->keys();
    const EnumerationPtr values = properties->values();
    while (keys->hasMoreElements()) {
        const StringPtr key(keys->nextElement());
        result->put(key, copyValue(values->nextElement()));
    }
    return result;
}

ObjectPtr SDFNodeSimple::copyValue(const ObjectPtr& value) {
    switch (kindOf(value)) {
        case ValueKind::Vector:
            return copyVector(VectorPtr(value));
        case ValueKind::Node:
            return SDFNodeSimplePtr(value)->copy();
        default:
            return value;
    }
}

VectorPtr SDFNodeSimple::copyVector(const VectorPtr& vector) {
    const std::int32_t n = vector->size();
    const VectorPtr result(new java::util::Vector(n));
    for (std::int32_t i = 0; i < n; ++i) {
        result->addElement(copyValue(vector->elementAt(i)));
    }
    return result;
}

void SDFNodeSimple::merge(const SDFNodeSimplePtr& other) {
    if (other->properties->size() == 0) return;
    const EnumerationPtr keys = other->properties->keys();
    while (keys->hasMoreElements()) {
        const StringPtr key(keys->nextElement());
        const ObjectPtr incoming = other->get(key);
        // Only a name holding "." can find nothing here: it carries nothing over.
        if (incoming.isNull()) continue;
        if (isNode(incoming)) {
            const ObjectPtr present = properties->get(key);
            if (isNode(present)) {
                SDFNodeSimplePtr(present)->merge(SDFNodeSimplePtr(incoming));
            } else {
                put(key, SDFNodeSimplePtr(incoming)->copy());
            }
        } else {
            put(key, incoming);
        }
    }
}

bool SDFNodeSimple::equals(const ObjectPtr& other) {
    if (!isNode(other)) return false;
    SDFNodeSimple& that = *SDFNodeSimplePtr(other);
    if (that.properties->size() != properties->size()) return false;
    const EnumerationPtr keys = properties->keys();
    const EnumerationPtr values = properties->values();
    while (keys->hasMoreElements()) {
        const ObjectPtr key = keys->nextElement();
        const ObjectPtr mine = values->nextElement();
        const ObjectPtr theirs = that.properties->get(key);
        if (theirs.isNull() || !theirs->equals(mine)) return false;
    }
    return true;
}

void SDFNodeSimple::clearOrigin(const SDFNodeSimplePtr& node) {
    node->parentPath = StringUtil::EMPTY();
    node->resource = StringPtr();
    if (node->properties->size() == 0) return;
    const EnumerationPtr values = node->properties->values();
    while (values->hasMoreElements()) {
        const ObjectPtr value = values->nextElement();
        const ValueKind kind = kindOf(value);
        if (kind == ValueKind::Node) {
            clearOrigin(SDFNodeSimplePtr(value));
        } else if (kind == ValueKind::Vector) {
            const VectorPtr vector(value);
            const std::int32_t n = vector->size();
            for (std::int32_t i = 0; i < n; ++i) {
                const ObjectPtr element = vector->elementAt(i);
                if (isNode(element)) clearOrigin(SDFNodeSimplePtr(element));
            }
        }
    }
}

void SDFNodeSimple::throwError(const StringPtr& message) {
    StringPtr text = u"In SDFNodeBase '" + getQualifiedName() + u"': " + message;
    const StringPtr position = getPosition();
    if (!position->isEmpty()) text = text + u" (" + position + u")";
    if (com::kest::debug::Debug::errorEnabled) com::kest::debug::Debug::error(text);
    throw java::lang::ExceptionPtr(new java::lang::Exception(text));
}

StringPtr SDFNodeSimple::writtenText(const SDFNodeSimplePtr& node) {
    const java::io::ByteArrayOutputStreamPtr bytes(new java::io::ByteArrayOutputStream());
    SDFWriter::write(bytes, node);
    return new String(bytes->toByteArray());
}

StringPtr SDFNodeSimple::toString() {
    try {
        return writtenText(SDFNodeSimplePtr(this));
    } catch (const java::lang::ThrowablePtr&) {
        return String::fromUTF8("<error>");
    }
}

TOLV_REGISTER_CLASS_AT_LOAD(SDFNodeSimple)

}  // namespace com::kest::sdf
