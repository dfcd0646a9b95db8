#pragma once
// A DataInput over bytes in memory that gives only the byte reads readUTF needs, and readLong;
// the rest are the interface's own. Reading past the end throws EOFException; `used` counts the
// bytes taken.
#include <cstdint>
#include <utility>
#include <vector>

#include "tolv/base/java/io/DataInput.h"
#include "tolv/base/java/io/EOFException.h"
#include "tolv/base/java/lang/ClassPattern.h"

namespace velmo::test {

TOLV_DECLARE_PTR(MemoryDataInput, ::tolv::base::java::lang::ObjectPtr);
class MemoryDataInput
    : public ::tolv::base::java::lang::Extends<MemoryDataInput, ::tolv::base::java::lang::Object,
                                               ::tolv::base::java::io::DataInput> {
    TOLV_CLASS(MemoryDataInput, "velmo.test.MemoryDataInput", None)
public:
    explicit MemoryDataInput(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    std::int32_t readUnsignedByte() override {
        if (used >= bytes_.size()) {
            throw ::tolv::base::java::io::EOFExceptionPtr(new ::tolv::base::java::io::EOFException());
        }
        return bytes_[used++];
    }
    std::int32_t readUnsignedShort() override {
        const std::int32_t high = readUnsignedByte();
        return (high << 8) | readUnsignedByte();
    }
    // Eight bytes, most significant first.
    std::int64_t readLong() override {
        std::uint64_t value = 0;
        for (int i = 0; i < 8; ++i) value = (value << 8) | static_cast<std::uint64_t>(readUnsignedByte());
        return static_cast<std::int64_t>(value);
    }

    std::size_t used = 0;

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace velmo::test
