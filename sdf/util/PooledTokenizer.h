#pragma once
// A tokenizer of the shared pool for the length of a scope: obtained when made, given back when
// the scope ends, also while an exception passes.
#include "sdf/util/SDFStringTokenizer.h"

namespace com::kest::sdf::util {

class PooledTokenizer {
public:
    PooledTokenizer() : tokenizer_(SDFStringTokenizer::obtain()) {}
    ~PooledTokenizer() { SDFStringTokenizer::release(tokenizer_); }
    PooledTokenizer(const PooledTokenizer&) = delete;
    PooledTokenizer& operator=(const PooledTokenizer&) = delete;

    SDFStringTokenizer* operator->() const { return tokenizer_.operator->(); }

private:
    SDFStringTokenizerPtr tokenizer_;
};

}  // namespace com::kest::sdf::util
