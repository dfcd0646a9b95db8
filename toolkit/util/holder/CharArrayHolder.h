#pragma once
// A char-array out-parameter; a copy refers to the same array.
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/PrimitiveArray.h"

namespace com::kest::map::tarnel::util::holder {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(CharArrayHolder, java::lang::ObjectPtr);
class CharArrayHolder : public java::lang::Extends<CharArrayHolder, java::lang::Object> {
    TOLV_CLASS(CharArrayHolder, "com.kest.map.tarnel.util.holder.CharArrayHolder", Default)
public:
    CharArrayHolder() = default;
    CharArrayHolder(const CharArrayHolder&) = default;
    ~CharArrayHolder() override;

    java::lang::CharArrayPtr value;
};

}  // namespace com::kest::map::tarnel::util::holder
