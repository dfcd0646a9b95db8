#pragma once
// Small text builders: a run of one unit, and indentation of every line.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace com::kest::map::tarnel::util {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(StringHelper, java::lang::ObjectPtr);
class StringHelper : public java::lang::Extends<StringHelper, java::lang::Object> {
    TOLV_CLASS(StringHelper, "com.kest.map.tarnel.util.StringHelper", Default)
public:
    StringHelper() = default;
    StringHelper(const StringHelper&) = default;
    ~StringHelper() override;

    // count copies of unit; IllegalArgumentException for a negative count.
    static java::lang::StringPtr repeat(char16_t unit, std::int32_t count);
    // Every non-empty line (split at line feeds) prefixed with count blanks and ended with a line
    // feed; a carriage return stays in its line.
    static java::lang::StringPtr indent(const java::lang::StringPtr& text, std::int32_t count);
};

}  // namespace com::kest::map::tarnel::util
