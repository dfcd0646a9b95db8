#include "sdf/parser/SDFParserSimple.h"

#include "sdf/ValueKinds.h"
#include "sdf/input/EmptyStreamFactory.h"
#include "sdf/parser/CSDFParser.h"
#include "sdf/parser/NestingLimit.h"
#include "sdf/parser/ParseException.h"
#include "sdf/parser/TreeMeasure.h"
#include "sdf/util/PooledTokenizer.h"
#include "sdf/util/StringUtil.h"
#include "sdf/util/WildcardMatcher.h"
#include "tolv/base/java/io/ByteArrayInputStream.h"
#include "tolv/base/java/io/PushbackInputStream.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/String.h"

namespace com::kest::sdf::parser {

using java::lang::ObjectPtr;
using java::lang::String;
using java::lang::StringPtr;
using java::util::VectorPtr;
using util::StringUtil;

namespace {

constexpr std::int32_t MAGIC_LENGTH = 6;

// Whether the bytes are "$" + the binary magic word + "$".
bool isBinaryMagic(const java::lang::ByteArrayPtr& head) {
    const StringPtr word = CSDFParser::MAGIC();
    if (word->length() + 2 != MAGIC_LENGTH || head->data[0] != '$' || head->data[MAGIC_LENGTH - 1] != '$') return false;
    for (std::int32_t i = 0; i < word->length(); ++i) {
        if (static_cast<char16_t>(head->data[i + 1]) != word->charAt(i)) return false;
    }
    return true;
}

// Up to six bytes, however few each read delivers: the count read.
std::int32_t readHead(const java::io::InputStreamPtr& in, const java::lang::ByteArrayPtr& head) {
    std::int32_t got = 0;
    while (got < MAGIC_LENGTH) {
        const std::int32_t n = in->read(head, got, MAGIC_LENGTH - got);
        if (n > 0) {
            got += n;
            continue;
        }
        if (n < 0) break;
        const std::int32_t b = in->read();
        if (b < 0) break;
        head->data[got++] = static_cast<std::int8_t>(b);
    }
    return got;
}

// Number of components of a dotted key.
std::int32_t componentsOf(const StringPtr& key) {
    std::int32_t n = 1;
    for (char16_t unit : key->units()) {
        if (unit == u'.') ++n;
    }
    return n;
}

// Sets a member for the length of a scope.
template <class T>
class Setting {
public:
    Setting(T& field, T value) : field_(field), saved_(field) { field_ = value; }
    ~Setting() { field_ = saved_; }
    Setting(const Setting&) = delete;
    Setting& operator=(const Setting&) = delete;

private:
    T& field_;
    T saved_;
};

}  // namespace

SDFParserSimple::SDFParserSimple() : SDFParserSimple(SDFNodeBaseFactoryPtr()) {}

SDFParserSimple::SDFParserSimple(const SDFNodeBaseFactoryPtr& nodeFactory) : token(new Token()) {
    setFactory(nodeFactory);
}

SDFParserSimple::~SDFParserSimple() = default;

void SDFParserSimple::setFactory(const SDFNodeBaseFactoryPtr& nodeFactory) {
    factory = nodeFactory.isNull() ? defaultFactory() : nodeFactory;
}

bool SDFParserSimple::isChar(char16_t c) const { return token->type == Token::CHAR && token->ch == c; }

StringPtr SDFParserSimple::shown(const TokenPtr& t) {
    switch (t->type) {
        case Token::CHAR:
            return StringUtil::valueOf(t->ch);
        case Token::REF_OPEN:
            return u"<" + t->getText();
        case Token::REF_CLOSE:
            return String::fromUTF8(">");
        case Token::INSTRUCTION:
            return u"$" + t->getText() + u"$";
        default:
            return t->getText();
    }
}

void SDFParserSimple::requireLevel(const LexerPtr& lexer, std::int32_t level) {
    if (level > NESTING_LIMIT) throw lexer->parseException(String::fromUTF8("nesting too deep"));
}

void SDFParserSimple::chargePlacement(const ObjectPtr& value) {
    if (activeLexer.isNull()) return;
    activeLexer->chargeExpansion(TreeMeasure::of(value, activeLexer->expansionLeft()).count);
}

void SDFParserSimple::parse(const input::StreamFactoryPtr& streamFactory, const java::io::InputStreamPtr& in,
                            const StringPtr& resourceName, const SDFNodeSimplePtr& root, const SDFNodeSimplePtr& node) {
    const java::lang::ByteArrayPtr head(new java::lang::ByteArray(MAGIC_LENGTH));
    const std::int32_t got = readHead(in, head);
    if (got == MAGIC_LENGTH && isBinaryMagic(head)) {
        CSDFParserPtr(new CSDFParser(factory))->parse(in, node);
        return;
    }
    const java::io::PushbackInputStreamPtr text(new java::io::PushbackInputStream(in, MAGIC_LENGTH));
    if (got > 0) text->unread(head, 0, got);
    const LexerPtr lexer(new Lexer(text, resourceName, streamFactory));
    const Setting<LexerPtr> running(activeLexer, lexer);
    const Setting<std::int32_t> atNode(nodeLevel, 0);
    const Setting<std::int32_t> atValue(valueLevel, 0);
    parseStructure(lexer, streamFactory, root, node, false);
}

SDFNodeSimplePtr SDFParserSimple::parse(const java::io::InputStreamPtr& in, const StringPtr& name,
                                        const input::StreamFactoryPtr& streamFactory) {
    const SDFNodeSimplePtr node = SDFNodeBaseFactory::requireNode(factory);
    parse(streamFactory, in, name, node, node);
    return node;
}

void SDFParserSimple::parse(const java::io::InputStreamPtr& in, const StringPtr& name,
                            const input::StreamFactoryPtr& streamFactory, const SDFNodeSimplePtr& node) {
    parse(streamFactory, in, name, node, node);
}

SDFNodeSimplePtr SDFParserSimple::parse(const java::io::InputStreamPtr& in, const StringPtr& name) {
    return parse(in, name, input::StreamFactoryPtr(new input::EmptyStreamFactory()));
}

SDFNodeSimplePtr SDFParserSimple::parse(const java::io::InputStreamPtr& in) {
    return parse(in, String::fromUTF8("<stream>"));
}

void SDFParserSimple::parseResource(const input::StreamFactoryPtr& locator, const StringPtr& name,
                                    const SDFNodeSimplePtr& root, const SDFNodeSimplePtr& node) {
    const java::io::InputStreamPtr in = locator->openStream(name);
    if (in.isNull()) {
        throw java::lang::ExceptionPtr(new java::lang::Exception(
            u"resource '" + name + u"' not found, used locators:\n" + locator.getObject()->toString() + u"'"));
    }
    parse(locator, in, name, root, node);
}

SDFNodeSimplePtr SDFParserSimple::parseResources(const StringPtr& names, const input::StreamFactoryPtr& locator) {
    const SDFNodeSimplePtr node = SDFNodeBaseFactory::requireNode(factory);
    std::vector<StringPtr> list;
    {
        util::PooledTokenizer pieces;
        pieces->reset(names, String::fromUTF8(",:;"));
        while (pieces->hasMoreTokens()) list.push_back(pieces->nextToken());
    }
    for (const StringPtr& name : list) parseResource(locator, name, node, node);
    return node;
}

SDFNodeSimplePtr SDFParserSimple::parseText(const StringPtr& text) {
    const SDFNodeSimplePtr node = SDFNodeBaseFactory::requireNode(factory);
    parse(input::StreamFactoryPtr(), java::io::InputStreamPtr(new java::io::ByteArrayInputStream(text->getBytes())),
          String::fromUTF8("<string>"), node, node);
    return node;
}

SDFNodeSimplePtr SDFParserSimple::parseText(const StringPtr& text, const SDFNodeSimplePtr& root) {
    const SDFNodeSimplePtr node = SDFNodeBaseFactory::requireNode(factory);
    parse(input::StreamFactoryPtr(), java::io::InputStreamPtr(new java::io::ByteArrayInputStream(text->getBytes())),
          String::fromUTF8("<string>"), root, node);
    return node;
}

void SDFParserSimple::parseStructure(const LexerPtr& lexer, const input::StreamFactoryPtr& streamFactory,
                                     const SDFNodeSimplePtr& root, const SDFNodeSimplePtr& node, bool nested) {
    node->setPosition(lexer->getResourceName(), lexer->getLine());
    bool pending = false;
    StringPtr pendingName;
    SDFNodeSimplePtr pendingParameters;
    for (;;) {
        if (!lexer->nextToken(token, root, node)) {
            if (nested) throw lexer->parseException(String::fromUTF8("Expected assignment (EOF reached)"));
            return;
        }
        if (node.get() != root.get() && isChar(u'}')) return;
        switch (token->type) {
            case Token::REF_OPEN: {
                pending = true;
                pendingName = token->getText();
                const Setting<std::int32_t> parameterLevel(valueLevel, nodeLevel + 1);
                pendingParameters = parseParameters(lexer, streamFactory, root, node);
                break;
            }
            case Token::REF_CLOSE: {
                if (!pending) throw lexer->parseException(String::fromUTF8("Expected property name or control instruction"));
                const ObjectPtr value = resolveReference(lexer, root, node, pendingName, pendingParameters, nodeLevel);
                const StringPtr name = pendingName;
                pending = false;
                pendingName = StringPtr();
                pendingParameters = SDFNodeSimplePtr();
                if (SDFNodeSimple::isNode(value)) {
                    node->merge(SDFNodeSimplePtr(value));
                } else {
                    node->put(StringUtil::intern(name), value);
                }
                break;
            }
            case Token::INSTRUCTION:
                throw lexer->parseException(u"unknown control instruction '" + token->getText() + u"'");
            case Token::NAME:
            case Token::STRING:
                parseEntry(lexer, streamFactory, root, node);
                break;
            default:
                throw lexer->parseException(String::fromUTF8("Expected property name or control instruction"));
        }
    }
}

void SDFParserSimple::parseEntry(const LexerPtr& lexer, const input::StreamFactoryPtr& streamFactory,
                                 const SDFNodeSimplePtr& root, const SDFNodeSimplePtr& node) {
    StringPtr key = token->getText();
    if (!lexer->nextToken(token, root, node)) throw lexer->parseException(String::fromUTF8("Expected one of '=~', no token found"));
    if (!isChar(u'=') && !isChar(u'~')) {
        throw lexer->parseException(u"Expected one of '=~', wrong character >" + shown(token) + u"< found");
    }
    key = StringUtil::intern(key);
    const std::int32_t components = componentsOf(key);
    const Setting<std::int32_t> atValue(valueLevel, nodeLevel + components);
    if (util::WildcardMatcher::isPattern(key) || key->indexOf(u'!') >= 0) {
        const ObjectPtr value = parseValue(lexer, streamFactory, root, node, ObjectPtr());
        assignPattern(node, key, value);
        return;
    }
    // The nodes a dotted key makes stand one level deeper each.
    requireLevel(lexer, nodeLevel + components - 1);
    ObjectPtr existing = node->get(key);
    if (existing.isNull() && lexer->nextToken(token, root, node)) {
        if (isChar(u'{')) {
            requireLevel(lexer, valueLevel);
            const SDFNodeSimplePtr made = SDFNodeBaseFactory::requireNode(factory);
            node->put(key, made);
            existing = made;
        }
        lexer->unreadToken(token);
    }
    node->put(key, parseValue(lexer, streamFactory, root, node, existing));
}

ObjectPtr SDFParserSimple::parseValue(const LexerPtr& lexer, const input::StreamFactoryPtr& streamFactory,
                                      const SDFNodeSimplePtr& root, const SDFNodeSimplePtr& node,
                                      const ObjectPtr& existing) {
    if (!lexer->nextToken(token, root, node)) throw lexer->parseException(String::fromUTF8("Expected value"));
    switch (token->type) {
        case Token::NAME: {
            const StringPtr name = token->getText();
            if (name->equals(u"null")) return ObjectPtr();
            throw lexer->parseException(u"Unknown value \"" + name + u"\"");
        }
        case Token::STRING:
            if (token->text->toString()->indexOf(u'{') >= 0) return expandVariables(lexer, token->text, root, node);
            return StringUtil::intern(token->getText());
        case Token::REF_OPEN: {
            const StringPtr name = token->getText();
            const std::int32_t standing = valueLevel;
            SDFNodeSimplePtr parameters;
            {
                const Setting<std::int32_t> parameterLevel(valueLevel, standing + 1);
                parameters = parseParameters(lexer, streamFactory, root, node);
            }
            if (!lexer->nextToken(token, root, node)) {
                throw lexer->parseException(String::fromUTF8("Expected one of '>\", no token found"));
            }
            if (token->type != Token::REF_CLOSE) {
                throw lexer->parseException(u"Expected one of '>\", wrong character >" + shown(token) + u"< found");
            }
            return resolveReference(lexer, root, node, name, parameters, standing);
        }
        case Token::CHAR:
            if (token->ch == u'{') {
                requireLevel(lexer, valueLevel);
                const SDFNodeSimplePtr target =
                    SDFNodeSimple::isNode(existing) ? SDFNodeSimplePtr(existing) : SDFNodeBaseFactory::requireNode(factory);
                const Setting<std::int32_t> atNode(nodeLevel, valueLevel);
                parseStructure(lexer, streamFactory, root, target, true);
                return target;
            }
            if (token->ch == u'[') {
                requireLevel(lexer, valueLevel);
                return parseArray(lexer, streamFactory, root, node);
            }
            break;
        default:
            break;
    }
    throw lexer->parseException(String::fromUTF8("Expected value"));
}

VectorPtr SDFParserSimple::parseArray(const LexerPtr& lexer, const input::StreamFactoryPtr& streamFactory,
                                      const SDFNodeSimplePtr& root, const SDFNodeSimplePtr& node) {
    const VectorPtr values(new java::util::Vector());
    const Setting<std::int32_t> elementLevel(valueLevel, valueLevel + 1);
    for (;;) {
        if (!lexer->nextToken(token, root, node)) {
            throw lexer->parseException(String::fromUTF8("Expected value (]) for finishing array"));
        }
        if (isChar(u']')) return values;
        lexer->unreadToken(token);
        values->addElement(parseValue(lexer, streamFactory, root, node, ObjectPtr()));
    }
}

SDFNodeSimplePtr SDFParserSimple::parseParameters(const LexerPtr& lexer, const input::StreamFactoryPtr& streamFactory,
                                                  const SDFNodeSimplePtr& root, const SDFNodeSimplePtr& node) {
    if (!lexer->nextToken(token, root, node)) {
        throw lexer->parseException(String::fromUTF8("Expected one of '=~\", no token in parameter definition found"));
    }
    if (token->type == Token::REF_CLOSE) {
        lexer->unreadToken(token);
        return SDFNodeSimplePtr();
    }
    if (token->type != Token::CHAR) {
        throw lexer->parseException(
            String::fromUTF8("Expected one of '=~\", no character in parameter definition token found"));
    }
    if (token->ch != u'=' && token->ch != u'~') {
        throw lexer->parseException(u"Expected one of '=~\", wrong character >" + shown(token) +
                                    u"< in parameter definition found");
    }
    const ObjectPtr value = parseValue(lexer, streamFactory, root, node, ObjectPtr());
    if (!SDFNodeSimple::isNode(value)) throw lexer->parseException(String::fromUTF8("Expected a structure as parameters"));
    return SDFNodeSimplePtr(value);
}

ObjectPtr SDFParserSimple::resolveReference(const LexerPtr& lexer, const SDFNodeSimplePtr& root,
                                            const SDFNodeSimplePtr& node, const StringPtr& name,
                                            const SDFNodeSimplePtr& parameters, std::int32_t level) {
    const ObjectPtr found = Lexer::lookupInScope(root, node, name);
    if (found.isNull()) throw lexer->parseException(u"Undefined reference " + name);
    if (SDFNodeSimple::isNode(found) || isVector(found)) {
        // Measured before anything is copied: the copy must fit the budget and the nesting limit.
        const TreeMeasure measure = TreeMeasure::of(found, lexer->expansionLeft());
        lexer->chargeExpansion(measure.count);
        requireLevel(lexer, level + measure.height);
    }
    return instantiate(found, parameters, lexer.get());
}

void SDFParserSimple::assignPattern(const SDFNodeSimplePtr& node, const StringPtr& pattern, const ObjectPtr& value) {
    const StringPtr bare = pattern->startsWith(String::fromUTF8("!")) ? pattern->substring(1) : pattern;
    const std::int32_t dot = bare->indexOf(u'.');
    const util::WildcardMatcherPtr matcher(new util::WildcardMatcher(dot < 0 ? bare : bare->substring(0, dot)));
    std::vector<StringPtr> matches;
    {
        const java::util::EnumerationPtr keys = node->keys();
        while (keys->hasMoreElements()) {
            const StringPtr key(keys->nextElement());
            if (matcher->matches(key)) matches.push_back(key);
        }
    }
    if (dot >= 0) {
        const StringPtr rest = bare->substring(dot + 1);
        for (const StringPtr& key : matches) {
            const ObjectPtr present = node->get(key);
            if (SDFNodeSimple::isNode(present)) assignPattern(SDFNodeSimplePtr(present), rest, value);
        }
        return;
    }
    bool first = true;
    for (const StringPtr& key : matches) {
        chargePlacement(value);
        const ObjectPtr present = node->get(key);
        if (SDFNodeSimple::isNode(present) && SDFNodeSimple::isNode(value)) {
            SDFNodeSimplePtr(present)->merge(SDFNodeSimplePtr(value));
        } else {
            // Texts are shared; every further place gets its own copy of a structure or array, so
            // that no later store reaches many places at once.
            node->put(key, first ? value : SDFNodeSimple::copyValue(value));
            first = false;
        }
    }
}

TOLV_REGISTER_CLASS_AT_LOAD(SDFParserSimple)

}  // namespace com::kest::sdf::parser
