#include "sdf/parser/Token.h"

#include "tolv/base/java/lang/String.h"

namespace com::kest::sdf::parser {

using java::lang::StringPtr;

Token::Token() : text(new java::lang::StringBuffer()) {}

Token::~Token() = default;

StringPtr Token::toString() { return u"type=" + java::lang::String::valueOf(type) + u"   str=" + text->toString(); }

StringPtr Token::getText() { return text->toString(); }

void Token::set(const TokenPtr& other) {
    type = other->type;
    ch = other->ch;
    text->setLength(0);
    text->append(other->text->toString());
}

TOLV_REGISTER_CLASS_AT_LOAD(Token)

}  // namespace com::kest::sdf::parser
