#include "sdf/parser/Lexer.h"

#include <array>

#include "debug/Debug.h"
#include "sdf/ValueKinds.h"
#include "sdf/parser/NestingLimit.h"
#include "sdf/util/PooledTokenizer.h"
#include "sdf/util/StringUtil.h"
#include "tolv/base/java/io/BufferedReader.h"
#include "tolv/base/java/io/InputStreamReader.h"
#include "tolv/base/java/lang/Boolean.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/Integer.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/System.h"
#include "tolv/base/java/io/PrintStream.h"

namespace com::kest::sdf::parser {

using com::kest::debug::Debug;
using java::lang::ObjectPtr;
using java::lang::String;
using java::lang::StringPtr;
using util::StringUtil;

namespace {

constexpr std::int32_t BUFFER_SIZE = 8192;
constexpr std::int64_t EXPANSION_BASE = 65536;
constexpr std::int64_t EXPANSION_PER_CHARACTER = 16;

// The three character classes as tables over the units 0 to 254; units from 255 on are in none.
struct CharacterClasses {
    std::array<bool, 255> whitespace{};
    std::array<bool, 255> nameStart{};
    std::array<bool, 255> namePart{};

    static void mark(std::array<bool, 255>& table, const StringPtr& members) {
        for (char16_t unit : members->units()) {
            if (unit < 255) table[unit] = true;
        }
    }
    CharacterClasses() {
        mark(whitespace, StringUtil::WHITESPACE());
        mark(nameStart, StringUtil::NAME_CHARS());
        mark(namePart, StringUtil::NAME_CHARS_DOT());
    }
};

const CharacterClasses& classes() {
    static const CharacterClasses tables;
    return tables;
}

bool in(const std::array<bool, 255>& table, std::int32_t c) { return c >= 0 && c < 255 && table[static_cast<std::size_t>(c)]; }

java::io::ReaderPtr utf8Reader(const java::io::InputStreamPtr& stream) {
    const java::io::ReaderPtr decoder(new java::io::InputStreamReader(stream, String::fromUTF8("UTF8")));
    return java::io::ReaderPtr(new java::io::BufferedReader(decoder));
}

[[noreturn]] void failPlain(const char* message) {
    throw java::lang::ExceptionPtr(new java::lang::Exception(String::fromUTF8(message)));
}

}  // namespace

Lexer::Lexer(const java::io::InputStreamPtr& in, const StringPtr& resource, const input::StreamFactoryPtr& factory)
    : buffer(new java::lang::CharArray(BUFFER_SIZE)),
      streamFactory(factory),
      pushedBack(new Token()),
      conditions(new java::util::Stack()),
      included(new util::SDFHashtable()),
      readers(new java::util::Stack()),
      current(new ReaderInfo(utf8Reader(in), resource)) {
    classes();
}

Lexer::~Lexer() = default;

bool Lexer::isName(const StringPtr& text) {
    const std::u16string_view units = text->units();
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (!in(i == 0 ? classes().nameStart : classes().namePart, units[i])) return false;
    }
    return true;
}

ObjectPtr Lexer::lookupInScope(const SDFNodeSimplePtr& root, const SDFNodeSimplePtr& node, const StringPtr& name) {
    if (root.isNull()) return ObjectPtr();
    return root->getInherited(node.isNull() ? StringUtil::EMPTY() : node->getQualifiedName(), name);
}

std::int32_t Lexer::getLine() { return current.isNull() ? -1 : current->line; }

StringPtr Lexer::getResourceName() { return current.isNull() ? String::fromUTF8("<no resource>") : current->resource; }

ParseExceptionPtr Lexer::parseException(const StringPtr& text) {
    return ParseExceptionPtr(new ParseException(getResourceName(), getLine(), text));
}

void Lexer::chargeExpansion(std::int64_t amount) {
    expansionTotal += amount;
    if (expansionLeft() < 0) throw parseException(String::fromUTF8("Reference expansion too large"));
}

std::int64_t Lexer::expansionLeft() const {
    return EXPANSION_BASE + EXPANSION_PER_CHARACTER * charactersRead - expansionTotal;
}

std::int32_t Lexer::read() {
    for (;;) {
        if (!current.isNull()) {
            if (current->unreadChar >= 0) {
                const std::int32_t c = current->unreadChar;
                current->unreadChar = -1;
                return c;
            }
            const std::int32_t c = current->nextChar();
            if (c != -1) {
                ++charactersRead;
                return c;
            }
            if (!current->reader.isNull()) {
                const java::io::ReaderPtr ended = current->reader;
                current->reader = java::io::ReaderPtr();
                ended->close();
            }
        }
        if (readers->empty()) return -1;
        current = ReaderInfoPtr(readers->pop());
    }
}

void Lexer::unread(std::int32_t c) { current->unreadChar = c; }

void Lexer::skipComment() {
    for (;;) {
        const std::int32_t c = current->nextChar();
        if (c == -1) return;
        ++charactersRead;
        if (c == u'\n') {
            current->nextLine();
            return;
        }
    }
}

void Lexer::store(std::int32_t& n, std::int32_t c) {
    if (n >= BUFFER_SIZE - 1) failPlain("size of identifier exceeded (8192)");
    buffer->data[n++] = static_cast<char16_t>(c);
}

void Lexer::readName(const TokenPtr& token) {
    token->text->setLength(0);
    std::int32_t c = read();
    if (c == -1) return;
    if (!in(classes().nameStart, c)) {
        unread(c);
        return;
    }
    java::lang::MonitorGuard guard(buffer);
    std::int32_t n = 0;
    store(n, c);
    for (;;) {
        c = read();
        if (c == -1) break;
        if (!in(classes().namePart, c)) {
            unread(c);
            break;
        }
        store(n, c);
    }
    token->text->append(buffer, 0, n);
}

void Lexer::readString(const TokenPtr& token) {
    token->text->setLength(0);
    java::lang::MonitorGuard guard(buffer);
    std::int32_t n = 0;
    for (;;) {
        const std::int32_t c = read();
        if (c == -1) throw parseException(String::fromUTF8("Unexpected EOF when reading value"));
        if (c == u'"' || c == u'\'') break;
        if (c == u'\n') current->nextLine();
        store(n, c);
    }
    // The runtime's append of an empty slice hands memmove a null source.
    if (n > 0) token->text->append(buffer, 0, n);
}

StringPtr Lexer::readInstruction() {
    java::lang::MonitorGuard guard(buffer);
    std::int32_t n = 0;
    for (;;) {
        const std::int32_t c = read();
        if (c == -1) throw parseException(String::fromUTF8("Unexpected EOF when reading control instruction"));
        if (c == u'$') break;
        store(n, c);
    }
    return new String(buffer, 0, n);
}

bool Lexer::nextToken(const TokenPtr& token, const SDFNodeSimplePtr& root, const SDFNodeSimplePtr& node) {
    if (pushedBack->type != Token::NONE) {
        token->set(pushedBack);
        pushedBack->type = Token::NONE;
        return true;
    }
    const CharacterClasses& kinds = classes();
    for (;;) {
        const std::int32_t c = read();
        if (c == -1) return false;
        if (c == u'\n') {
            current->nextLine();
            continue;
        }
        if (in(kinds.whitespace, c)) continue;
        if (c == u'#') {
            skipComment();
            continue;
        }
        if (c == u'$') {
            const StringPtr text = readInstruction();
            if (doInstruction(text, root, node)) continue;
            token->type = Token::INSTRUCTION;
            token->text->setLength(0);
            token->text->append(text);
            return true;
        }
        if (skipping()) continue;
        if (c == u'"' || c == u'\'') {
            token->type = Token::STRING;
            readString(token);
            return true;
        }
        if (c == u'<') {
            token->type = Token::REF_OPEN;
            readName(token);
            return true;
        }
        if (c == u'>') {
            token->type = Token::REF_CLOSE;
            token->text->setLength(0);
            return true;
        }
        if (!in(kinds.nameStart, c)) {
            token->type = Token::CHAR;
            token->ch = static_cast<char16_t>(c);
            return true;
        }
        unread(c);
        token->type = Token::NAME;
        readName(token);
        return true;
    }
}

void Lexer::unreadToken(const TokenPtr& token) {
    if (pushedBack->type != Token::NONE) failPlain("multiple unreads not supported");
    pushedBack->set(token);
}

bool Lexer::skipping() {
    return !conditions->empty() && !java::lang::BooleanPtr(conditions->peek())->booleanValue();
}

void Lexer::pushCondition(bool value) { conditions->push(java::lang::BooleanPtr(new java::lang::Boolean(value))); }

bool Lexer::doInstruction(const StringPtr& text, const SDFNodeSimplePtr& root, const SDFNodeSimplePtr& node) {
    StringPtr word;
    StringPtr argument;
    {
        util::PooledTokenizer words;
        words->reset(text, StringUtil::SPACE());
        if (words->hasMoreTokens()) word = words->nextToken();
        if (words->hasMoreTokens()) argument = words->nextToken();
    }
    if (word.isNull()) throw parseException(u"Malformed instruction '" + text + u"'");
    const bool skip = skipping();
    const auto requireArgument = [&] {
        if (argument.isNull()) throw parseException(u"Malformed instruction '" + text + u"'");
    };

    if (word->equals(u"include")) {
        requireArgument();
        if (!skip) include(argument);
    } else if (word->equals(u"resource")) {
        requireArgument();
        current->resource = argument;
    } else if (word->equals(u"line")) {
        requireArgument();
        try {
            current->line = java::lang::Integer::parseInt(argument, 10);
        } catch (const java::lang::ExceptionPtr&) {
            throw parseException(u"Malformed instruction '" + text + u"'");
        }
    } else if (word->equals(u"if")) {
        pushCondition(!skip && evalCondition(text->substring(text->indexOf(String::fromUTF8("if")) + 2), root, node));
    } else if (word->equals(u"ifdef") || word->equals(u"ifndef")) {
        requireArgument();
        const bool defined = !skip && !lookupInScope(root, node, argument).isNull();
        pushCondition(!skip && (word->equals(u"ifdef") ? defined : !defined));
    } else if (word->equals(u"ifexists") || word->equals(u"ifnexists")) {
        requireArgument();
        pushCondition(!skip && (exists(argument) == word->equals(u"ifexists")));
    } else if (word->equals(u"else")) {
        if (conditions->empty()) throw parseException(String::fromUTF8("else without preceeding if"));
        const bool popped = java::lang::BooleanPtr(conditions->pop())->booleanValue();
        pushCondition(!skipping() && !popped);
    } else if (word->equals(u"endif")) {
        if (conditions->empty()) throw parseException(String::fromUTF8("endif without preceeding if"));
        conditions->pop();
    } else if (word->equals(u"print")) {
        requireArgument();
        print(text, argument, root, node);
    } else {
        return false;
    }
    return true;
}

bool Lexer::evalCondition(const StringPtr& test, const SDFNodeSimplePtr& root, const SDFNodeSimplePtr& node) {
    bool negate = false;
    std::int32_t at = test->indexOf(StringUtil::NOT_EQUAL());
    std::int32_t operatorLength = 2;
    if (at >= 0) {
        negate = true;
    } else {
        at = test->indexOf(StringUtil::EQUAL());
        operatorLength = 1;
        if (at < 0) throw parseException(u"Malformed if-test (" + test + u")");
    }
    const StringPtr left = conditionOperand(test->substring(0, at), root, node);
    const StringPtr right = conditionOperand(test->substring(at + operatorLength), root, node);
    const bool equal = left.isNull() || right.isNull() ? left.isNull() && right.isNull() : left->equals(right);
    return equal != negate;
}

StringPtr Lexer::conditionOperand(const StringPtr& side, const SDFNodeSimplePtr& root, const SDFNodeSimplePtr& node) {
    const StringPtr operand = side->trim();
    const std::int32_t n = operand->length();
    if (n >= 2 && operand->charAt(0) == u'"' && operand->charAt(n - 1) == u'"') return operand->substring(1, n - 1);
    const ObjectPtr value = lookupInScope(root, node, operand);
    if (value.isNull()) return StringPtr();
    if (!isText(value)) throw parseException(u"Value in '" + operand + u"\" is not a string value");
    return StringPtr(value);
}

bool Lexer::exists(const StringPtr& name) {
    bool found = false;
    if (!streamFactory.isNull()) {
        try {
            found = !streamFactory->openStream(name).isNull();
        } catch (const java::lang::ExceptionPtr&) {
            found = false;
        }
    }
    if (Debug::infoEnabled) Debug::info(u"check existence of '" + name + (found ? u"': yes" : u"': no"));
    return found;
}

void Lexer::include(const StringPtr& name) {
    if (streamFactory.isNull()) throw parseException(String::fromUTF8("include instruction not usable without stream factory"));
    if (!included->get(name).isNull()) return;
    if (readers->size() >= NESTING_LIMIT) throw parseException(String::fromUTF8("nesting too deep"));
    included->put(name, java::lang::IntegerPtr(new java::lang::Integer(1)));
    const java::io::InputStreamPtr stream = streamFactory->openStream(name);
    if (stream.isNull()) throw parseException(u"resource " + name + u" not found");
    const ReaderInfoPtr opened(new ReaderInfo(utf8Reader(stream), name));
    readers->push(current);
    current = opened;
}

void Lexer::print(const StringPtr& text, const StringPtr& word, const SDFNodeSimplePtr& root,
                  const SDFNodeSimplePtr& node) {
    if (word->charAt(0) == u'"') {
        if (Debug::infoEnabled) {
            const std::int32_t first = text->indexOf(u'"');
            const std::int32_t last = text->lastIndexOf(u'"');
            Debug::info(last > first ? text->substring(first + 1, last) : StringUtil::EMPTY());
        }
        return;
    }
    const ObjectPtr value = lookupInScope(root, node, word);
    if (Debug::infoEnabled) Debug::info(u"**** printing node " + word + u" ****");
    if (value.isNull()) {
        if (Debug::infoEnabled) Debug::info(String::fromUTF8("<node not found>"));
    } else {
        java::lang::System::out()->print(value->toString());
    }
    if (Debug::infoEnabled) Debug::info(u"**** end of node " + word + u" ****");
}

TOLV_REGISTER_CLASS_AT_LOAD(Lexer)

}  // namespace com::kest::sdf::parser
