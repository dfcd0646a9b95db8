#pragma once
// The process-wide pool of type codes and the list of line type codes.
#include <cstdint>

#include "engine/base/NameList.h"
#include "engine/base/StringPool.h"

namespace com::kest::quor::base {

// Set when the type-code pool is made, cleared at exit just before it is destroyed; never destroyed
// itself, so exit code can still read it.
extern bool typeCodePoolAlive;

// 50 buckets, load factor 2, a header holding the code's TypeCodeEntry pointer, private copies.
StringPool& typeCodePool();

struct TypeCode {
    // Null for a null name; interns with create, otherwise only finds.
    static const char* lookup(bool create, const char* name, std::uint32_t length = 0);
};

// Element 0 is the empty type code, so the first real line type gets index 1.
NameList<>& lineTypeCodeList();

// Element i when it exists and its type code has an entry with a line-type index; otherwise the
// empty type code.
const char* lineTypeCodeByIndex(std::uint32_t i);

}  // namespace com::kest::quor::base
