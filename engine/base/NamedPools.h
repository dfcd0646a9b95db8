#pragma once
// The process-wide pools of name-type names and locale names.
#include <cstdint>

#include "base/Containers.h"
#include "engine/base/StringPool.h"

namespace com::kest::quor::base {

class NameTypeEntry;

// Set when the name-type pool is made and cleared just before it is destroyed at exit; never
// destroyed itself, so exit code can still read it.
extern bool nameTypePoolLiving;

// 50 buckets, load factor 2, a header holding the name type's NameTypeEntry pointer, private copies.
StringPool& nameTypePool();

// The pooled name type; with create false it only finds (null when absent).
const char* internNameType(const char* text, std::uint32_t length = 0, bool create = true);
const char* internNameType(const com::kest::base::KString& text, bool create = true);

// 30 buckets, load factor 2, no header, private copies.
StringPool& localePool();

// "DEFAULT", interned in the locale pool.
const char* defaultLocaleName();

}  // namespace com::kest::quor::base
