#pragma once
// One reusable token record: the parser owns one and hands it to the lexer for every call.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace com::kest::sdf::parser {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(Token, java::lang::ObjectPtr);
class Token : public java::lang::Extends<Token, java::lang::Object> {
    TOLV_CLASS(Token, "com.kest.sdf.parser.Token", Default)
public:
    // Nothing: a new token and an empty push-back slot.
    static constexpr std::int32_t NONE = 0;
    // A single character that starts no other token; ch holds it.
    static constexpr std::int32_t CHAR = 1;
    static constexpr std::int32_t NAME = 2;
    // The text between the quotes.
    static constexpr std::int32_t STRING = 3;
    // "<" and the name right after it (maybe empty).
    static constexpr std::int32_t REF_OPEN = 4;
    // ">", with an empty text.
    static constexpr std::int32_t REF_CLOSE = 5;
    // A "$...$" instruction the lexer does not know: the text between the two "$".
    static constexpr std::int32_t INSTRUCTION = 6;

    // NONE, a blank, an empty text.
    Token();
    // The instance copy shares the text buffer.
    Token(const Token&) = default;
    ~Token() override;

    // "type=" + kind + "   str=" + text.
    java::lang::StringPtr toString() override;
    // The text as a new String.
    virtual java::lang::StringPtr getText();
    // Kind, character and text of the other token.
    void set(const TokenPtr& other);

    std::int32_t type = NONE;
    char16_t ch = u' ';
    java::lang::StringBufferPtr text;
};

}  // namespace com::kest::sdf::parser
