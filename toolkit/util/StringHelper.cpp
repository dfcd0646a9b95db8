#include "toolkit/util/StringHelper.h"

#include "sdf/util/ArgumentChecks.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "tolv/base/java/util/StringTokenizer.h"

namespace com::kest::map::tarnel::util {

using java::lang::String;
using java::lang::StringPtr;

StringHelper::~StringHelper() = default;

StringPtr StringHelper::repeat(char16_t unit, std::int32_t count) {
    if (count < 0) throw java::lang::IllegalArgumentExceptionPtr(new java::lang::IllegalArgumentException());
    return new String(std::u16string(static_cast<std::size_t>(count), unit));
}

StringPtr StringHelper::indent(const StringPtr& text, std::int32_t count) {
    const StringPtr blanks = repeat(u' ', count);
    java::util::StringTokenizerPtr lines(
        new java::util::StringTokenizer(::com::kest::sdf::util::nonNull(text), String::fromUTF8("\n")));
    java::lang::StringBufferPtr out(new java::lang::StringBuffer());
    while (lines->hasMoreTokens()) {
        out->append(blanks);
        out->append(lines->nextToken());
        out->append(u'\n');
    }
    return out->toString();
}

TOLV_REGISTER_CLASS_AT_LOAD(StringHelper)

}  // namespace com::kest::map::tarnel::util
