#include "toolkit/util/io/DataReader.h"

#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/Float.h"
#include "tolv/base/java/lang/NotImplemented.h"
#include "toolkit/util/DataBuffer.h"

namespace com::kest::map::tarnel::util::io {

namespace lang = java::lang;

DataReader::DataReader() : scratch(new lang::ByteArray(8)) {}

DataReader::~DataReader() = default;

void DataReader::seek(std::int32_t) { lang::throwNotImplemented(); }

std::int32_t DataReader::getPosition() { lang::throwNotImplemented(); }

std::int32_t DataReader::length() { lang::throwNotImplemented(); }

std::int32_t DataReader::read(const lang::ByteArrayPtr&, std::int32_t, std::int32_t) { lang::throwNotImplemented(); }

std::uint64_t DataReader::readBigEndian(std::int32_t count) {
    // A source may hand out fewer bytes per call than asked; only one that ends is short.
    std::int32_t got = 0;
    while (got < count) {
        const std::int32_t k = read(scratch, got, count - got);
        if (k <= 0) DataBuffer::throwUnexpectedEOF();
        got += k;
    }
    std::uint64_t v = 0;
    for (std::int32_t i = 0; i < count; ++i) v = v << 8 | static_cast<std::uint8_t>(scratch->data[i]);
    return v;
}

std::int32_t DataReader::readByte() { return static_cast<std::int32_t>(readBigEndian(1)); }

std::int32_t DataReader::readShort() { return static_cast<std::int32_t>(readBigEndian(2)); }

std::int32_t DataReader::readInt() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(readBigEndian(4))); }

std::int64_t DataReader::readLong() { return static_cast<std::int64_t>(readBigEndian(8)); }

float DataReader::readFloat() { return lang::Float::intBitsToFloat(readInt()); }

double DataReader::readDouble() { return lang::Double::longBitsToDouble(readLong()); }

void DataReader::close() {}

TOLV_REGISTER_CLASS_AT_LOAD(DataReader)

}  // namespace com::kest::map::tarnel::util::io
