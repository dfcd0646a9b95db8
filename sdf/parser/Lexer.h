#pragma once
// The lower half of the configuration text reader: turns the characters of an input into tokens
// and carries out by itself the instructions written between two "$": includes, conditional
// sections, position directives and printing. It keeps the stack of open inputs (the main input
// and what it includes, each with its line counter) and the stack of conditions, which all inputs
// of a parse share.
//
// Text is read as UTF-8. Names, strings and instruction texts hold at most 8191 units. Includes
// nest at most NESTING_LIMIT deep. The lexer also keeps the parse's budget of reference
// expansion: copied values and inserted variable text may grow to 65,536 plus 16 per character
// read.
//
// A lexer serves one parse on one thread.
#include <cstdint>

#include "sdf/SDFNodeSimple.h"
#include "sdf/input/StreamFactory.h"
#include "sdf/parser/ParseException.h"
#include "sdf/parser/ReaderInfo.h"
#include "sdf/parser/Token.h"
#include "sdf/util/SDFHashtable.h"
#include "tolv/base/java/io/InputStream.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/util/Stack.h"

namespace com::kest::sdf::parser {

TOLV_DECLARE_PTR(Lexer, java::lang::ObjectPtr);
class Lexer : public java::lang::Extends<Lexer, java::lang::Object> {
    TOLV_CLASS(Lexer, "com.kest.sdf.parser.Lexer", None)
public:
    // Reads in as UTF-8 under the resource name; the factory (may be null) serves includes and
    // existence tests.
    Lexer(const java::io::InputStreamPtr& in, const java::lang::StringPtr& resource,
          const input::StreamFactoryPtr& streamFactory);
    Lexer(const Lexer&) = default;
    ~Lexer() override;

    // Whether the factory opens the name (an exception counts as no); logs the answer at info level.
    virtual bool exists(const java::lang::StringPtr& name);

    // The next token into token, or false at the end of all input. root and node are the parse's
    // root and the structure being filled, for the instructions that look values up.
    bool nextToken(const TokenPtr& token, const SDFNodeSimplePtr& root, const SDFNodeSimplePtr& node);
    // The next nextToken gives a copy of it; Exception "multiple unreads not supported" while one
    // is waiting.
    void unreadToken(const TokenPtr& token);
    // The current input's line and resource name.
    std::int32_t getLine();
    java::lang::StringPtr getResourceName();
    // A new exception for the text at the current position.
    ParseExceptionPtr parseException(const java::lang::StringPtr& text);

    // Adds to the parse's expansion total; ParseException "Reference expansion too large" once it
    // passes the budget.
    void chargeExpansion(std::int64_t amount);
    // What may still be added before the budget is passed (negative once it is).
    std::int64_t expansionLeft() const;

    // The first character a name start character and every further one a name part character;
    // true for the empty text.
    static bool isName(const java::lang::StringPtr& text);
    // The name (a path) looked up in node and then in each structure above it up to root, nearest
    // first; null when nothing is found or there is no root.
    static java::lang::ObjectPtr lookupInScope(const SDFNodeSimplePtr& root, const SDFNodeSimplePtr& node,
                                               const java::lang::StringPtr& name);

protected:
    // The next UTF-16 unit of the inputs, joined without a seam; -1 at the end of all.
    std::int32_t read();
    void unread(std::int32_t c);
    // The rest of a "#" comment, straight from the current input's reader.
    void skipComment();
    void readName(const TokenPtr& token);
    void readString(const TokenPtr& token);
    java::lang::StringPtr readInstruction();
    // False when the first word names no instruction.
    bool doInstruction(const java::lang::StringPtr& text, const SDFNodeSimplePtr& root, const SDFNodeSimplePtr& node);
    bool evalCondition(const java::lang::StringPtr& test, const SDFNodeSimplePtr& root, const SDFNodeSimplePtr& node);
    // The value of one side of a condition, or null.
    java::lang::StringPtr conditionOperand(const java::lang::StringPtr& side, const SDFNodeSimplePtr& root,
                                           const SDFNodeSimplePtr& node);
    void include(const java::lang::StringPtr& name);
    void print(const java::lang::StringPtr& text, const java::lang::StringPtr& word, const SDFNodeSimplePtr& root,
               const SDFNodeSimplePtr& node);
    // Whether text is being skipped: the top condition is false.
    bool skipping();

    java::lang::CharArrayPtr buffer;
    input::StreamFactoryPtr streamFactory;
    TokenPtr pushedBack;
    java::util::StackPtr conditions;
    util::SDFHashtablePtr included;
    java::util::StackPtr readers;
    ReaderInfoPtr current;

private:
    // Appends c to the first n units of buffer; Exception at the limit.
    void store(std::int32_t& n, std::int32_t c);
    void pushCondition(bool value);

    // Units read from all inputs; the expansion budget grows with them.
    std::int64_t charactersRead = 0;
    std::int64_t expansionTotal = 0;
};

}  // namespace com::kest::sdf::parser
