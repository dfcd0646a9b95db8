#pragma once
// A block of bytes with one read/write position, into which a section, a node or an entry of a
// map file is loaded in one read and then decoded field by field. Numbers are read little-endian.
//
// Every read checks the bytes it needs against size and otherwise throws IOException
// "unexpected EOF" with position unchanged: map files are outside input. The copy constructor
// shares the byte array. A process-wide pool (obtain, recycle) lends buffers to the node decoder.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/lang/String.h"

namespace com::kest::map::tarnel::util {

namespace java = ::tolv::base::java;

namespace io {
TOLV_DECLARE_PTR(DataReader, java::lang::ObjectPtr);
}  // namespace io

TOLV_DECLARE_PTR(DataBuffer, java::lang::ObjectPtr);
class DataBuffer : public java::lang::Extends<DataBuffer, java::lang::Object> {
    TOLV_CLASS(DataBuffer, "com.kest.map.tarnel.util.DataBuffer", Default)
public:
    // Capacity 16.
    DataBuffer();
    // IllegalArgumentException for a negative capacity.
    explicit DataBuffer(std::int32_t capacity);
    // Shares other's byte array until either side grows. Explicit, so that no by-value copy
    // shares bytes by accident.
    explicit DataBuffer(const DataBuffer& other) = default;
    ~DataBuffer() override;

    // Bytes 0 .. size decoded as UTF-8.
    java::lang::StringPtr toString() override;

    // Puts this buffer into the pool, as it is.
    virtual void recycle();
    // The buffer recycled last, with its old content, or a new DataBuffer().
    static DataBufferPtr obtain();

    void clear() { size = position = 0; }
    std::int32_t getSize() const { return size; }
    bool hasRemaining() const { return position < size; }
    std::int32_t capacity() const { return data.isNull() ? 0 : data->length; }

    // Capacity at least n; the content is dropped when the array is replaced.
    void reserve(std::int32_t n);
    // Grows size to n, keeping bytes 0 .. size; never shrinks.
    void ensureSize(std::int32_t n);
    // IllegalArgumentException for a negative n, with nothing changed.
    void setSize(std::int32_t n);
    void trim();
    void writeByte(std::int32_t v);
    void write(std::int32_t v) { writeByte(v); }

    bool readBoolean();
    std::int32_t readByte();
    std::int32_t readInt();
    double readDouble();
    // n bytes from src at its position (which advances), to index 0; size n, position 0.
    // "unexpected EOF", with this buffer unchanged, for a negative n or more than src holds.
    void readFrom(const DataBufferPtr& src, std::int32_t n);
    // n bytes from the reader's position. "unexpected EOF", with this buffer unchanged, for a
    // negative n or more than the reader has left, and when the reader delivers fewer.
    void readFrom(const io::DataReaderPtr& reader, std::int32_t n);

    // Throws IOException "unexpected EOF" unless position and the count bytes behind it lie in
    // 0 .. size. For the decoders that read data directly.
    void require(std::int32_t count) const {
        if (position < 0 || size - position < count) throwUnexpectedEOF();
    }
    [[noreturn]] static void throwUnexpectedEOF();

    java::lang::ByteArrayPtr data;
    std::int32_t size = 0;
    std::int32_t position = 0;

private:
    // A new array of at least n bytes by the growth rule; OutOfMemoryError past 2^31 - 1.
    java::lang::ByteArrayPtr grownArray(std::int64_t n) const;
};

}  // namespace com::kest::map::tarnel::util
