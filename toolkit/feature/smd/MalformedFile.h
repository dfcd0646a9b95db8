#pragma once
// The errors of a map file whose structure is broken where no short read shows it:
// IOException "malformed smd file: " + what + " at offset " + the file offset of the value.
#include <cstdint>
#include <string>

#include "debug/Debug.h"
#include "tolv/base/java/io/IOException.h"
#include "tolv/base/java/lang/String.h"

namespace com::kest::map::tarnel::feature::smd {

[[noreturn]] inline void malformed(const std::string& what, std::int64_t offset) {
    throw ::tolv::base::java::io::IOExceptionPtr(new ::tolv::base::java::io::IOException(::tolv::base::java::lang::String::fromUTF8(
        ("malformed smd file: " + what + " at offset " + std::to_string(offset)).c_str())));
}

// A feature record that breaks its own counts or the header's tables; the loader that read it
// knows and reports the record's offset.
[[noreturn]] inline void malformedRecord(const std::string& what) {
    throw ::tolv::base::java::io::IOExceptionPtr(new ::tolv::base::java::io::IOException(
        ::tolv::base::java::lang::String::fromUTF8(("malformed smd file: " + what).c_str())));
}

// A record that did not decode, logged at error level when error messages are on: the loads skip
// it and go on, the nearest-first enumeration ends there.
inline void logMalformedRecord(std::int64_t offset, const ::tolv::base::java::lang::StringPtr& fileName,
                               const ::tolv::base::java::lang::ThrowablePtr& failure) {
    namespace lang = ::tolv::base::java::lang;
    if (!::com::kest::debug::Debug::errorEnabled) return;
    const std::string text = "skipping malformed smd record at offset " + std::to_string(offset) + " of ";
    ::com::kest::debug::Debug::error(lang::String::fromUTF8(text.c_str()) + fileName, failure);
}

}  // namespace com::kest::map::tarnel::feature::smd
