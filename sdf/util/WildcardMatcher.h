#pragma once
// Matches texts against patterns with "*" (any run of units), "?" (one unit), alternatives split
// by "|", conjunctions split by "&" and a leading "!" of a conjunct that negates the rest of it.
// There are no escapes. Compiled once when the pattern is set, then only read, so one matcher may
// serve several threads.
//
// Patterns come from configuration files: matching walks the text once per position of the last
// "*" seen, so it costs at most text length times pattern length and allocates nothing.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/lang/String.h"

namespace com::kest::sdf::util {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(WildcardMatcher, java::lang::ObjectPtr);
class WildcardMatcher : public java::lang::Extends<WildcardMatcher, java::lang::Object> {
    TOLV_CLASS(WildcardMatcher, "com.kest.sdf.util.WildcardMatcher", None)
public:
    using Parts = java::lang::TypedObjectArray<java::lang::StringPtr>;
    using PartsPtr = java::lang::TypedObjectArrayPtr<java::lang::StringPtr>;

    // Case-sensitive. NullPointerException for a null pattern.
    explicit WildcardMatcher(const java::lang::StringPtr& pattern);
    WildcardMatcher(const java::lang::StringPtr& pattern, bool caseSensitive);
    WildcardMatcher(const WildcardMatcher&) = default;
    ~WildcardMatcher() override;

    // Per alternative: its index, ": ", then ">" + conjunct + "< " for each conjunct, then
    // LINE_BREAK. Empty for a pattern without alternatives.
    java::lang::StringPtr toString() override;

    virtual java::lang::StringPtr getPattern();
    virtual bool isPattern();
    // Non-empty pieces between "|": the alternatives, each an array of conjuncts.
    virtual java::lang::ObjectArrayPtr compile(const java::lang::StringPtr& pattern);
    // Non-empty pieces between "&": the conjuncts, each an array of parts.
    virtual java::lang::ObjectArrayPtr compileAlternative(const java::lang::StringPtr& text);
    // "*", "?" and a "!" at index 0 are parts of their own; the runs between them are literals.
    virtual PartsPtr compileParts(const java::lang::StringPtr& text);
    // Some alternative has all its conjuncts matched. NullPointerException for null.
    virtual bool matches(const java::lang::StringPtr& text);
    // Whether parts from index on match the text from position to its end.
    virtual bool matchParts(const java::lang::StringPtr& text, const PartsPtr& parts, std::int32_t position,
                            std::int32_t index);

    // Whether a configured name needs a matcher: it holds "|", "*" or "?", or begins with "!".
    static bool isPattern(const java::lang::StringPtr& text);

    void setPattern(const java::lang::StringPtr& pattern, bool caseSensitive);

private:
    java::lang::StringPtr pattern;
    java::lang::ObjectArrayPtr alternatives;
    bool caseSensitive = true;
};

}  // namespace com::kest::sdf::util
