#pragma once
// The engine's pool of interned names (map-group keys, selection keys) and its name constants.
#include <cstdint>

#include "engine/base/StringPool.h"

namespace com::kest::quor::access {

// 5 buckets, load factor 2, no header, private copies.
base::StringPool& namePool();

// Set when the name pool is made, cleared at exit just before it is destroyed; never destroyed itself.
extern bool namePoolAlive;

// A name pooled in namePool(); equal texts give equal pointers, null is no name.
class InternedName {
public:
    InternedName() = default;
    // length 0 means the text's C length. With create false it only finds (null when absent).
    InternedName(bool create, const char* text, std::uint32_t length = 0);

    const char* get() const { return name_; }
    explicit operator bool() const { return name_ != nullptr; }
    friend bool operator==(InternedName a, InternedName b) { return a.name_ == b.name_; }

private:
    const char* name_ = nullptr;
};

// "INVALID", "country" and "state", inserted on first use.
const InternedName& nameInvalid();
const InternedName& nameCountry();
const InternedName& nameState();

}  // namespace com::kest::quor::access
