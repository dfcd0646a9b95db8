#pragma once
// One open input of the lexer: its reader, the resource name of its messages, its line counter
// and one pushed-back character. Characters are taken from the reader a block at a time, so that
// the lexer's hot loop does not enter the reader's monitor for every character.
#include <cstdint>

#include "tolv/base/java/io/Reader.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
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
    // The next character of the reader (the pushed-back one is not looked at), or -1 at its end
    // or once there is no reader.
    std::int32_t nextChar() {
        if (blockNext < blockEnd) return block->data[blockNext++];
        return refill();
    }

    // Null once the input has ended and its reader is closed.
    java::io::ReaderPtr reader;
    java::lang::StringPtr resource;
    std::int32_t line = 1;
    // A UTF-16 unit, or -1 for none.
    std::int32_t unreadChar = -1;

private:
    std::int32_t refill();

    // Characters taken from the reader and not yet handed out: block[blockNext, blockEnd).
    java::lang::CharArrayPtr block;
    std::int32_t blockNext = 0;
    std::int32_t blockEnd = 0;
};

}  // namespace com::kest::sdf::parser
