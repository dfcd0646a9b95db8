// The variable services of SDFParserSimple: "${name}" expansion and the instantiation of
// referenced values.
#include "sdf/ValueKinds.h"
#include "sdf/parser/SDFParserSimple.h"
#include "sdf/util/StringUtil.h"
#include "tolv/base/java/io/PrintStream.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/System.h"

namespace com::kest::sdf::parser {

using java::lang::MonitorGuard;
using java::lang::ObjectPtr;
using java::lang::String;
using java::lang::StringBuffer;
using java::lang::StringBufferPtr;
using java::lang::StringPtr;
using java::util::VectorPtr;
using util::StringUtil;

namespace {

// What a variable contributes: its value, the text as written or nothing.
StringPtr variableText(const LexerPtr& lexer, const SDFNodeSimplePtr& root, const SDFNodeSimplePtr& node,
                       const StringPtr& name, Lexer* budget) {
    const bool parseTime = !lexer.isNull();
    const ObjectPtr value = parseTime ? Lexer::lookupInScope(root, node, name) : node->get(name);
    if (value.isNull()) return parseTime ? u"${" + name + u"}" : StringPtr();
    if (!isText(value)) {
        if (parseTime) throw lexer->parseException(u"Variable " + name + u" is no string value");
        throw java::lang::ExceptionPtr(
            new java::lang::Exception(u"Variable >" + name + u"< is no string value (" + value->toString() + u")"));
    }
    const StringPtr text(value);
    if (budget != nullptr) budget->chargeExpansion(text->length());
    if (text->indexOf(String::fromUTF8("${")) >= 0) {
        java::lang::System::out()->println(u"FATAL: nested variables not allowed: var_str=" + text + u", varName=" + name +
                                           u", var=" + text);
    }
    return text;
}

}  // namespace

StringPtr SDFParserSimple::expandVariables(const LexerPtr& lexer, const StringBufferPtr& text,
                                           const SDFNodeSimplePtr& root, const SDFNodeSimplePtr& node, Lexer* budget) {
    MonitorGuard textGuard(text);
    const StringBufferPtr& out = expansionBuffer();
    MonitorGuard bufferGuard(out);
    out->setLength(0);
    Lexer* const counter = lexer.isNull() ? budget : lexer.get();
    const StringPtr source = text->toString();
    const std::u16string_view units = source->units();
    const auto n = static_cast<std::int32_t>(units.size());
    // A "$" after the last "}" cannot start a variable: no scan is needed to know.
    const std::int32_t lastClose = source->lastIndexOf(u'}');
    bool escaped = false;
    for (std::int32_t i = 0; i < n; ++i) {
        const char16_t c = units[static_cast<std::size_t>(i)];
        if (escaped) {
            out->append(c);
            escaped = false;
        } else if (c == u'\\') {
            escaped = true;
        } else if (c == u'$') {
            const std::int32_t close = i < lastClose ? readVariableName(lexer, text, i) : -1;
            if (close < 0) {
                // A malformed variable stays as written: the "$" here, the rest as it comes.
                out->append(c);
                continue;
            }
            StringPtr name;
            {
                MonitorGuard nameGuard(nameBuffer());
                name = nameBuffer()->toString();
            }
            const StringPtr value = variableText(lexer, root, node, name, counter);
            if (!value.isNull()) out->append(value);
            i = close;
        } else {
            out->append(c);
        }
    }
    return StringUtil::intern(out->toString());
}

std::int32_t SDFParserSimple::readVariableName(const LexerPtr&, const StringBufferPtr& text, std::int32_t position) {
    MonitorGuard textGuard(text);
    const StringBufferPtr& name = nameBuffer();
    MonitorGuard nameGuard(name);
    name->setLength(0);
    const std::int32_t n = text->length();
    if (position < 0 || position + 1 >= n || text->charAt(position + 1) != u'{') return -1;
    for (std::int32_t i = position + 2; i < n; ++i) {
        const char16_t c = text->charAt(i);
        if (c == u'}') return i;
        name->append(c);
    }
    return -1;
}

ObjectPtr SDFParserSimple::instantiate(const ObjectPtr& value, const SDFNodeSimplePtr& parameters, Lexer* budget) {
    if (isText(value)) return substitute(StringPtr(value), parameters, budget);
    if (SDFNodeSimple::isNode(value)) {
        const SDFNodeSimplePtr copied = SDFNodeSimplePtr(value)->copy();
        if (!parameters.isNull()) substituteNode(copied, parameters, budget);
        return copied;
    }
    if (isVector(value)) {
        const VectorPtr source(value);
        const std::int32_t n = source->size();
        const VectorPtr result(new java::util::Vector(n));
        for (std::int32_t i = 0; i < n; ++i) result->addElement(instantiate(source->elementAt(i), parameters, budget));
        return result;
    }
    return ObjectPtr();
}

StringPtr SDFParserSimple::substitute(const StringPtr& text, const SDFNodeSimplePtr& parameters, Lexer* budget) {
    if (parameters.isNull()) return text;
    return expandVariables(LexerPtr(), StringBufferPtr(new StringBuffer(text)), SDFNodeSimplePtr(), parameters, budget);
}

void SDFParserSimple::substituteNode(const SDFNodeSimplePtr& node, const SDFNodeSimplePtr& parameters, Lexer* budget) {
    std::vector<StringPtr> keys;
    for (const java::util::EnumerationPtr e = node->keys(); e->hasMoreElements();) keys.emplace_back(e->nextElement());
    for (const StringPtr& key : keys) {
        const ObjectPtr value = node->get(key);
        if (isText(value)) {
            node->put(key, substitute(StringPtr(value), parameters, budget));
        } else {
            substituteValue(value, parameters, budget);
        }
    }
}

void SDFParserSimple::substituteValue(const ObjectPtr& value, const SDFNodeSimplePtr& parameters, Lexer* budget) {
    if (SDFNodeSimple::isNode(value)) {
        substituteNode(SDFNodeSimplePtr(value), parameters, budget);
    } else if (isVector(value)) {
        substituteVector(VectorPtr(value), parameters, budget);
    }
}

void SDFParserSimple::substituteVector(const VectorPtr& vector, const SDFNodeSimplePtr& parameters, Lexer* budget) {
    const std::int32_t n = vector->size();
    for (std::int32_t i = 0; i < n; ++i) {
        const ObjectPtr element = vector->elementAt(i);
        if (isText(element)) {
            vector->setElementAt(substitute(StringPtr(element), parameters, budget), i);
        } else {
            substituteValue(element, parameters, budget);
        }
    }
}

}  // namespace com::kest::sdf::parser
