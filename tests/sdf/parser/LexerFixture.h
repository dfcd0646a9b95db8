#pragma once
// Runs the lexer over a text and shows the tokens it hands out, one text per token:
// "NAME a", "STRING x", "CHAR =", "REF_OPEN t", "REF_CLOSE", "INSTRUCTION foo"; the message of a
// failure ends the list as "error: " + message.
#include <cstdint>
#include <string>
#include <vector>

#include "sdf/SDFNode.h"
#include "sdf/input/StreamFactory.h"
#include "sdf/parser/Lexer.h"
#include "sdf/parser/Token.h"
#include "support/SdfValues.h"
#include "tolv/base/java/io/ByteArrayInputStream.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/String.h"

namespace velmo::test {


inline ::com::kest::sdf::parser::LexerPtr lexerOver(const std::string& text,
                                                     const ::com::kest::sdf::input::StreamFactoryPtr& factory = {},
                                                     const char* resource = "r") {
    return new ::com::kest::sdf::parser::Lexer(bytesOf(text), ::tolv::base::java::lang::String::fromUTF8(resource),
                                               factory);
}

inline std::string shownToken(const ::com::kest::sdf::parser::TokenPtr& t) {
    using ::com::kest::sdf::parser::Token;
    const std::string text = t->getText()->toUTF8();
    switch (t->type) {
        case Token::CHAR: {
            const ::tolv::base::java::lang::StringPtr c(new ::tolv::base::java::lang::String(t->ch));
            return "CHAR " + std::string(c->toUTF8());
        }
        case Token::NAME:
            return "NAME " + text;
        case Token::STRING:
            return "STRING " + text;
        case Token::REF_OPEN:
            return "REF_OPEN " + text;
        case Token::REF_CLOSE:
            return "REF_CLOSE";
        case Token::INSTRUCTION:
            return "INSTRUCTION " + text;
        default:
            return "NONE";
    }
}

// Every token up to the end of input, with root as both root and node of the lookups.
inline std::vector<std::string> tokensOf(const ::com::kest::sdf::parser::LexerPtr& lexer,
                                         const ::com::kest::sdf::SDFNodeSimplePtr& root = {}) {
    std::vector<std::string> out;
    const ::com::kest::sdf::parser::TokenPtr token(new ::com::kest::sdf::parser::Token());
    try {
        while (lexer->nextToken(token, root, root)) out.push_back(shownToken(token));
    } catch (const ::tolv::base::java::lang::ExceptionPtr& e) {
        out.push_back("error: " + std::string(e->getMessage()->toUTF8()));
    }
    return out;
}

inline std::vector<std::string> tokensOf(const std::string& text, const ::com::kest::sdf::SDFNodeSimplePtr& root = {},
                                         const ::com::kest::sdf::input::StreamFactoryPtr& factory = {}) {
    return tokensOf(lexerOver(text, factory), root);
}

}  // namespace velmo::test
