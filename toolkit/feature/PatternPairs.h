#pragma once
// The key-value pairs of a pattern text, split at the pattern separators with a pooled tokenizer.
// An odd last token has no value and is dropped.
#include <cstdint>

#include "sdf/util/PooledTokenizer.h"
#include "tolv/base/java/lang/String.h"

namespace com::kest::map::tarnel::feature {

// Calls pair(key, value) for each pair in text order; the tokenizer goes back to its pool on
// every path, also when pair throws.
template <class PairFunction>
void forEachPatternPair(const ::tolv::base::java::lang::StringPtr& text,
                        const ::tolv::base::java::lang::StringPtr& separators, PairFunction&& pair) {
    ::com::kest::sdf::util::PooledTokenizer tokens;
    tokens->reset(text, separators);
    const std::int32_t pairs = tokens->countTokens() / 2;
    for (std::int32_t i = 0; i < pairs; ++i) {
        ::tolv::base::java::lang::StringPtr key = tokens->nextToken();
        ::tolv::base::java::lang::StringPtr value = tokens->nextToken();
        pair(key, value);
    }
}

}  // namespace com::kest::map::tarnel::feature
