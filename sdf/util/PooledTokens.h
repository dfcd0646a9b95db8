#pragma once
// A pooled tokenizer over one text, given back on every path out of the scope.
#include "sdf/util/SDFStringTokenizer.h"
#include "tolv/base/java/lang/String.h"

namespace com::kest::sdf::util {

class PooledTokens {
public:
    PooledTokens(const java::lang::StringPtr& text, const java::lang::StringPtr& delimiters)
        : tokens_(SDFStringTokenizer::obtain()) {
        tokens_->reset(text, delimiters);
    }
    ~PooledTokens() { SDFStringTokenizer::release(tokens_); }
    PooledTokens(const PooledTokens&) = delete;
    PooledTokens& operator=(const PooledTokens&) = delete;

    // The next piece, or null when none is left.
    java::lang::StringPtr next() { return tokens_->hasMoreTokens() ? tokens_->nextToken() : java::lang::StringPtr(); }

private:
    SDFStringTokenizerPtr tokens_;
};

}  // namespace com::kest::sdf::util
