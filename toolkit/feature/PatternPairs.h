#pragma once
// The key-value pairs of a pattern text, split at the pattern separators with a pooled tokenizer.
// An odd last token has no value and is dropped.
#include <cstdint>

#include "sdf/util/PooledTokenizer.h"
#include "tolv/base/java/lang/String.h"

namespace com::kest::map::tarnel::feature {

// In text order, calls onType(value) for a pair whose key is exactly "type" and
// onProperty(key, value) for any other; the tokenizer goes back to its pool on every path, also
// when a call throws.
template <class TypeFunction, class PropertyFunction>
void forEachPatternPair(const ::tolv::base::java::lang::StringPtr& text,
                        const ::tolv::base::java::lang::StringPtr& separators, TypeFunction&& onType,
                        PropertyFunction&& onProperty) {
    namespace lang = ::tolv::base::java::lang;
    static const lang::StringPtr typeKey = lang::String::fromUTF8("type");
    ::com::kest::sdf::util::PooledTokenizer tokens;
    tokens->reset(text, separators);
    const std::int32_t pairs = tokens->countTokens() / 2;
    for (std::int32_t i = 0; i < pairs; ++i) {
        lang::StringPtr key = tokens->nextToken();
        lang::StringPtr value = tokens->nextToken();
        if (key->equals(typeKey)) {
            onType(value);
        } else {
            onProperty(key, value);
        }
    }
}

}  // namespace com::kest::map::tarnel::feature
