#pragma once
// Splits short texts at a set of delimiter units. Tokens are the maximal runs of other units, so
// empty tokens never occur. Instances are reused through one process-wide pool: obtain, reset, a
// loop of hasMoreTokens and nextToken, release. A reused tokenizer keeps its two unit arrays,
// which only grow, so a split allocates nothing but its token strings; nextUnits and nextNumber
// make none.
//
// A tokenizer belongs to one thread between obtain and release; obtain and release hold the
// monitor of poolLock.
#include <cstdint>
#include <string_view>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/lang/StringPtr.h"
#include "tolv/base/java/util/Enumeration.h"

namespace com::kest::sdf::util {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(SDFStringTokenizer, java::lang::ObjectPtr);
class SDFStringTokenizer
    : public java::lang::Extends<SDFStringTokenizer, java::lang::Object, java::util::Enumeration> {
    TOLV_CLASS(SDFStringTokenizer, "com.kest.sdf.util.SDFStringTokenizer", Default)
public:
    // Empty: no text, no delimiters.
    SDFStringTokenizer() = default;
    SDFStringTokenizer(const SDFStringTokenizer&) = default;
    ~SDFStringTokenizer() override;

    // Starts splitting text at the units of delimiters. NullPointerException for either null.
    void reset(const java::lang::StringPtr& text, const java::lang::StringPtr& delimiters);
    bool hasMoreTokens() const;
    // A new String; NoSuchElementException without a message when none is left.
    java::lang::StringPtr nextToken();
    // The next token's units, valid until the next reset; fails as nextToken.
    std::u16string_view nextUnits();
    // The next token as Double::parseDouble reads its text; fails as nextToken.
    double nextNumber();
    // The tokens left; the position stays.
    std::int32_t countTokens() const;

    virtual void skipDelimiters();
    bool hasMoreElements() override;
    java::lang::ObjectPtr nextElement() override;

    // A free tokenizer from the pool, or a new one.
    static SDFStringTokenizerPtr obtain();
    // Back into the pool; the caller does not touch it afterwards. A null reference is ignored.
    static void release(const SDFStringTokenizerPtr& tokenizer);

protected:
    TOLV_STATIC_FIELD(const java::lang::ObjectPtr, poolLock, new java::lang::Object())
    // Free tokenizers at 0 .. poolCount - 1; the array doubles when full and never shrinks.
    TOLV_STATIC_FIELD(java::lang::ObjectArrayPtr, pool, new java::lang::ObjectArray(1))
    TOLV_STATIC_FIELD(std::int32_t, poolCount, 0)

private:
    bool isDelimiter(char16_t unit) const;
    // Steps over the next token and the delimiters after it; its start and end.
    void advance(std::int32_t& start, std::int32_t& tokenEnd);

    std::int32_t position = 0;
    java::lang::CharArrayPtr text;
    std::int32_t end = 0;
    java::lang::CharArrayPtr delimiters;
    std::int32_t delimiterCount = 0;
    // The delimiters below 128 as bits, looked up before the list; whether any lies above.
    std::uint64_t asciiDelimiters[2] = {0, 0};
    bool wideDelimiters = false;
};

}  // namespace com::kest::sdf::util
