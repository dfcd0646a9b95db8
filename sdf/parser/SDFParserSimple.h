#pragma once
// The configuration text grammar and all parse entry points. A text is a run of entries: key = value
// (or key ~ value), "<name>" references with optional parameters, pattern assignments; values are
// quoted texts, null, { structures }, [ arrays ] and references. Streams that begin with "$csdf$"
// go to the binary reader instead.
//
// Also the two static services behind variables: the expansion of "${name}" in texts, at parse
// time from the structures around a value and at instantiation from a reference's parameters, and
// the instantiation of a referenced value.
//
// Configuration text is outside input. Structures, arrays and parameters nest at most
// NESTING_LIMIT levels below the node a parse fills, and so do the nodes a dotted key makes; a
// reference whose copy would reach deeper fails the same way. Copies made for references and for
// pattern assignments, and the text variables insert, count against the expansion budget of the
// parse (see Lexer).
//
// A parser object runs one parse at a time; parsers on different threads share only the two
// expansion buffers, which are locked in the order text, expansion buffer, name buffer.
#include <cstdint>

#include "sdf/SDFNodeSimple.h"
#include "sdf/input/StreamFactory.h"
#include "sdf/parser/Lexer.h"
#include "sdf/parser/SDFNodeBaseFactory.h"
#include "sdf/parser/SDFNodeBaseFactoryDefault.h"
#include "sdf/parser/Token.h"
#include "tolv/base/java/io/InputStream.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "tolv/base/java/util/Vector.h"

namespace com::kest::sdf::parser {

TOLV_DECLARE_PTR(SDFParserSimple, java::lang::ObjectPtr);
class SDFParserSimple : public java::lang::Extends<SDFParserSimple, java::lang::Object> {
    TOLV_CLASS(SDFParserSimple, "com.kest.sdf.parser.SDFParserSimple", Default)
public:
    // With the default factory, which makes no node: set another before parsing.
    SDFParserSimple();
    // Null means the default factory.
    explicit SDFParserSimple(const SDFNodeBaseFactoryPtr& factory);
    SDFParserSimple(const SDFParserSimple&) = default;
    ~SDFParserSimple() override;

    // Null stores the default factory.
    virtual void setFactory(const SDFNodeBaseFactoryPtr& factory);
    // Entries into node until the end of input, or until "}" unless node is root.
    virtual void parseStructure(const LexerPtr& lexer, const input::StreamFactoryPtr& streamFactory,
                                const SDFNodeSimplePtr& root, const SDFNodeSimplePtr& node, bool nested);
    // Opens name with the locator and parses it with the locator as stream factory. Exception
    // "resource '" + name + "' not found, used locators:" + line feed + the locator's text + "'".
    virtual void parseResource(const input::StreamFactoryPtr& locator, const java::lang::StringPtr& name,
                               const SDFNodeSimplePtr& root, const SDFNodeSimplePtr& node);
    // The value under every present key the pattern matches; nodes merge into nodes.
    virtual void assignPattern(const SDFNodeSimplePtr& node, const java::lang::StringPtr& pattern,
                               const java::lang::ObjectPtr& value);
    // After "<name": null at ">", else "=" or "~" and a structure.
    virtual SDFNodeSimplePtr parseParameters(const LexerPtr& lexer, const input::StreamFactoryPtr& streamFactory,
                                             const SDFNodeSimplePtr& root, const SDFNodeSimplePtr& node);
    // A structure value extends existing when that is a structure.
    virtual java::lang::ObjectPtr parseValue(const LexerPtr& lexer, const input::StreamFactoryPtr& streamFactory,
                                             const SDFNodeSimplePtr& root, const SDFNodeSimplePtr& node,
                                             const java::lang::ObjectPtr& existing);

    // After "[": the values up to "]".
    java::util::VectorPtr parseArray(const LexerPtr& lexer, const input::StreamFactoryPtr& streamFactory,
                                     const SDFNodeSimplePtr& root, const SDFNodeSimplePtr& node);
    // The name looked up in scope and instantiated with the parameters; level is where the copy
    // would stand.
    java::lang::ObjectPtr resolveReference(const LexerPtr& lexer, const SDFNodeSimplePtr& root,
                                           const SDFNodeSimplePtr& node, const java::lang::StringPtr& name,
                                           const SDFNodeSimplePtr& parameters, std::int32_t level = 0);

    // The core parse: binary after "$csdf$", else text into node.
    void parse(const input::StreamFactoryPtr& streamFactory, const java::io::InputStreamPtr& in,
               const java::lang::StringPtr& resourceName, const SDFNodeSimplePtr& root, const SDFNodeSimplePtr& node);
    // Into a new node of the factory.
    SDFNodeSimplePtr parse(const java::io::InputStreamPtr& in, const java::lang::StringPtr& name,
                           const input::StreamFactoryPtr& streamFactory);
    void parse(const java::io::InputStreamPtr& in, const java::lang::StringPtr& name,
               const input::StreamFactoryPtr& streamFactory, const SDFNodeSimplePtr& node);
    // Includes find nothing.
    SDFNodeSimplePtr parse(const java::io::InputStreamPtr& in, const java::lang::StringPtr& name);
    // Resource "<stream>".
    SDFNodeSimplePtr parse(const java::io::InputStreamPtr& in);
    // Each name of the list (split at "," ":" ";") through parseResource into one new node.
    SDFNodeSimplePtr parseResources(const java::lang::StringPtr& names, const input::StreamFactoryPtr& locator);
    // The text's UTF-8 bytes, resource "<string>", no stream factory.
    SDFNodeSimplePtr parseText(const java::lang::StringPtr& text);
    // The same with the caller's root for lookups; "}" ends the parse.
    SDFNodeSimplePtr parseText(const java::lang::StringPtr& text, const SDFNodeSimplePtr& root);

    // The interned expansion of the variables in text. With a lexer: parse time, lookups in scope,
    // an undefined variable kept as written. Without: instantiation, lookups in node (the
    // parameters), an undefined variable dropped. budget, when given, counts the inserted text
    // (the lexer counts it at parse time).
    static java::lang::StringPtr expandVariables(const LexerPtr& lexer, const java::lang::StringBufferPtr& text,
                                                 const SDFNodeSimplePtr& root, const SDFNodeSimplePtr& node,
                                                 Lexer* budget = nullptr);
    // The name of the variable whose "$" is at position into nameBuffer: the position of its
    // closing "}", or -1 for a "$" without "{" and "}" behind it.
    static std::int32_t readVariableName(const LexerPtr& lexer, const java::lang::StringBufferPtr& text,
                                         std::int32_t position);
    // A copy of a structure or array with its texts expanded from the parameters, or the text
    // expanded; anything else gives null. The value itself never changes.
    static java::lang::ObjectPtr instantiate(const java::lang::ObjectPtr& value, const SDFNodeSimplePtr& parameters,
                                             Lexer* budget = nullptr);
    // The text itself without parameters.
    static java::lang::StringPtr substitute(const java::lang::StringPtr& text, const SDFNodeSimplePtr& parameters,
                                            Lexer* budget = nullptr);
    // In place.
    static void substituteNode(const SDFNodeSimplePtr& node, const SDFNodeSimplePtr& parameters,
                               Lexer* budget = nullptr);
    static void substituteValue(const java::lang::ObjectPtr& value, const SDFNodeSimplePtr& parameters,
                                Lexer* budget = nullptr);
    static void substituteVector(const java::util::VectorPtr& vector, const SDFNodeSimplePtr& parameters,
                                 Lexer* budget = nullptr);

    TOLV_STATIC_FIELD(const SDFNodeBaseFactoryPtr, defaultFactory, new SDFNodeBaseFactoryDefault())
    TOLV_STATIC_FIELD(const java::lang::StringBufferPtr, nameBuffer, new java::lang::StringBuffer(256))
    TOLV_STATIC_FIELD(const java::lang::StringBufferPtr, expansionBuffer, new java::lang::StringBuffer(256))

protected:
    TokenPtr token;
    SDFNodeBaseFactoryPtr factory;

private:
    void parseEntry(const LexerPtr& lexer, const input::StreamFactoryPtr& streamFactory, const SDFNodeSimplePtr& root,
                    const SDFNodeSimplePtr& node);
    // ParseException "nesting too deep" for a level past the limit.
    void requireLevel(const LexerPtr& lexer, std::int32_t level);
    // Counts one more placement of the value against the running parse's budget.
    void chargePlacement(const java::lang::ObjectPtr& value);
    // The source form of the token for messages: its character, "<" + name, ">", "$" + text + "$"
    // or its text.
    java::lang::StringPtr shown(const TokenPtr& shownToken);
    bool isChar(char16_t c) const;

    // Per parse: the lexer of the running text parse, the level of the node being filled and of
    // the value about to be read.
    LexerPtr activeLexer;
    std::int32_t nodeLevel = 0;
    std::int32_t valueLevel = 0;
};

}  // namespace com::kest::sdf::parser
