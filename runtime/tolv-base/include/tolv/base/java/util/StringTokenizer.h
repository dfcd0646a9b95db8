#pragma once
// Splits a text into tokens at delimiter characters; the delimiters themselves are never tokens.
// Belongs to one thread at a time.
#include <cstdint>

#include "tolv/base/java/lang/StringPtr.h"
#include "tolv/base/java/util/Enumeration.h"

namespace tolv::base::java::util {

TOLV_DECLARE_PTR(StringTokenizer, lang::ObjectPtr);
class StringTokenizer : public lang::Extends<StringTokenizer, lang::Object, Enumeration> {
    TOLV_CLASS(StringTokenizer, "tolv.base.java.util.StringTokenizer", None)
public:
    StringTokenizer(const lang::StringPtr& text, const lang::StringPtr& delim);
    // Space, tab, LF and CR as delimiters.
    explicit StringTokenizer(const lang::StringPtr& text);
    StringTokenizer(const StringTokenizer&) = default;
    ~StringTokenizer() override;

    virtual void skipDelimiters();
    virtual bool hasMoreTokens();
    // Changes the delimiters for this and every later call.
    virtual lang::StringPtr nextToken(const lang::StringPtr& delim);
    // NoSuchElementException without a message when no token is left.
    virtual lang::StringPtr nextToken();
    // Tokens still to come, without moving on.
    virtual std::int32_t countTokens();

    bool hasMoreElements() override;
    lang::ObjectPtr nextElement() override;

private:
    bool isDelimiter(std::int32_t position) const;

    std::int32_t currentPosition = 0;
    std::int32_t maxPosition;
    lang::StringPtr str;
    // Delimiters are never handed out as tokens: no tokenizer returns them.
    lang::StringPtr delimiters;
};

}  // namespace tolv::base::java::util
