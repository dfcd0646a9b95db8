#pragma once
// The text of an event kind: the name of kinds 1 .. n, "INVALID (" kind ")" for any other.
#include <cstdint>
#include <initializer_list>

#include "tolv/base/java/lang/String.h"

namespace com::kest::map::tarnel::feature {

inline ::tolv::base::java::lang::StringPtr eventKindText(std::int32_t kind,
                                                         std::initializer_list<const char*> names) {
    namespace lang = ::tolv::base::java::lang;
    if (kind >= 1 && static_cast<std::size_t>(kind) <= names.size()) {
        return lang::String::fromUTF8(names.begin()[kind - 1]);
    }
    return u"INVALID (" + lang::String::valueOf(kind) + u")";
}

}  // namespace com::kest::map::tarnel::feature
