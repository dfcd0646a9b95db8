#pragma once
// One open input of the lexer: its reader, the resource name of its messages, its line counter
// and one pushed-back character.
#include <cstdint>

#include "tolv/base/java/io/Reader.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace com::kest::sdf::parser {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(ReaderInfo, java::lang::ObjectPtr);
class ReaderInfo : public java::lang::Extends<ReaderInfo, java::lang::Object> {
    TOLV_CLASS(ReaderInfo, "com.kest.sdf.parser.ReaderInfo", Default)
public:
    // No reader, no resource, line 1.
    ReaderInfo() = default;
    ReaderInfo(const java::io::ReaderPtr& reader, const java::lang::StringPtr& resource);
    ReaderInfo(const ReaderInfo&) = default;
    ~ReaderInfo() override;

    // One line on, wrapping as a 32-bit int does.
    void nextLine() noexcept { line = static_cast<std::int32_t>(static_cast<std::uint32_t>(line) + 1u); }

    // Null once the input has ended and its reader is closed.
    java::io::ReaderPtr reader;
    java::lang::StringPtr resource;
    std::int32_t line = 1;
    // A UTF-16 unit, or -1 for none.
    std::int32_t unreadChar = -1;
};

}  // namespace com::kest::sdf::parser
