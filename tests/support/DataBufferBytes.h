#pragma once
// Map-file byte sources in memory for the decoder tests and fuzz targets: a byte buffer holding
// given bytes, and a data reader over given bytes.
#include <cstdint>
#include <utility>
#include <vector>

#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/util/DataBuffer.h"
#include "toolkit/util/io/DataReader.h"

namespace velmo::test {

// The bytes written one by one, position 0.
inline com::kest::map::tarnel::util::DataBufferPtr bufferOf(const std::vector<std::uint8_t>& bytes) {
    com::kest::map::tarnel::util::DataBufferPtr b(new com::kest::map::tarnel::util::DataBuffer());
    for (const std::uint8_t v : bytes) b->writeByte(v);
    b->position = 0;
    return b;
}

// A reader over bytes in memory that hands out at most `step` bytes per read.
TOLV_DECLARE_PTR(MemoryReader, com::kest::map::tarnel::util::io::DataReaderPtr);
class MemoryReader : public tolv::base::java::lang::Extends<MemoryReader, com::kest::map::tarnel::util::io::DataReader> {
    TOLV_CLASS(MemoryReader, "velmo.test.MemoryReader", None)
public:
    MemoryReader(std::vector<std::uint8_t> bytes, std::int32_t step) : bytes_(std::move(bytes)), step_(step) {}
    MemoryReader(const MemoryReader&) = default;
    void seek(std::int32_t p) override { at_ = p; }
    std::int32_t getPosition() override { return at_; }
    std::int32_t length() override { return static_cast<std::int32_t>(bytes_.size()); }
    std::int32_t read(const tolv::base::java::lang::ByteArrayPtr& buf, std::int32_t off, std::int32_t len) override {
        std::int32_t n = 0;
        while (n < len && n < step_ && at_ >= 0 && at_ < length()) {
            buf->data[off + n++] = static_cast<std::int8_t>(bytes_[static_cast<std::size_t>(at_++)]);
        }
        ++calls;
        return n;
    }
    std::int32_t calls = 0;

private:
    std::vector<std::uint8_t> bytes_;
    std::int32_t step_;
    std::int32_t at_ = 0;
};

}  // namespace velmo::test
