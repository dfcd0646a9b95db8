#pragma once
// Reads and writes a file at any position through one C stream with 64-bit offsets, and the typed
// values of DataOutput and DataInput over it.
#include <cstdint>

#include "tolv/base/java/io/DataInput.h"
#include "tolv/base/java/io/DataOutput.h"
#include "tolv/base/java/io/FileDescriptor.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::io {

TOLV_DECLARE_PTR(File, lang::ObjectPtr);
TOLV_DECLARE_PTR(RandomAccessFile, lang::ObjectPtr);
class RandomAccessFile : public lang::Extends<RandomAccessFile, lang::Object, DataOutput, DataInput> {
    TOLV_CLASS(RandomAccessFile, "tolv.base.java.io.RandomAccessFile", None)
public:
    // Mode "r" reads an existing file; "rw" also writes, creating a missing file and keeping the
    // content of an existing one. IllegalArgumentException "mode must be r or rw" for any other
    // mode, before anything is opened; IOException with an empty message when the file's absolute
    // path cannot be opened or is a directory. NullPointerException for a null file or mode.
    RandomAccessFile(const FilePtr& file, const lang::StringPtr& mode);
    // Shares the open stream: once either closes it, the other's file operations fail.
    RandomAccessFile(const RandomAccessFile&) = default;
    // Closes the stream when no copy shares it any more; never throws.
    ~RandomAccessFile() override;

    // "file://" and then "file:" in front of the name are dropped.
    virtual void openFile(const lang::StringPtr& name, bool writable);
    // The reads: IOException "invalid file descriptor" once closed.
    virtual std::int32_t read(const lang::ByteArrayPtr& b);
    // Up to len bytes: the count, -1 at the end of the file, 0 when nothing could be read without
    // an error; IOException with an empty message on a read error.
    virtual std::int32_t read(const lang::ByteArrayPtr& b, std::int32_t off, std::int32_t len);
    // 0..255, or -1 at the end of the file.
    virtual std::int32_t read();
    virtual std::int32_t readInto(const lang::ByteArrayPtr& b, std::int32_t off, std::int32_t len);
    // The writes, the position and the length: IOException without message once closed, and when
    // the stream fails (a short write, a seek that fails, a negative position).
    virtual void writeFrom(const lang::ByteArrayPtr& b, std::int32_t off, std::int32_t len);
    virtual std::int64_t getFilePointer();
    virtual void seek(std::int64_t pos);
    // The position stays where it was.
    virtual std::int64_t length();
    // Throws "NOT IMPLEMENTED".
    virtual void setLength(std::int64_t newLength);
    // Does nothing once closed; IOException without message when fclose fails, the stream being
    // released all the same.
    virtual void close();

    void write(const lang::ByteArrayPtr& b, std::int32_t off, std::int32_t len) override;
    void write(const lang::ByteArrayPtr& b) override;
    void write(std::int32_t b) override;
    void writeBoolean(bool v) override;
    void writeByte(std::int32_t v) override;
    void writeShort(std::int32_t v) override;
    void writeChar(std::int32_t v) override;
    void writeInt(std::int32_t v) override;
    void writeLong(std::int64_t v) override;
    void writeFloat(float v) override;
    void writeDouble(double v) override;
    // The low 8 bits of each char.
    void writeBytes(const lang::StringPtr& s) override;
    // Each char as two bytes, high byte first.
    void writeChars(const lang::StringPtr& s) override;
    // The modified UTF-8 of DataInputStream::readUTF; UTFDataFormatException, with nothing
    // written, for more than 65535 encoded bytes.
    void writeUTF(const lang::StringPtr& s) override;

    // EOFException when the file ends first; the bytes read stay consumed.
    void readFully(const lang::ByteArrayPtr& b, std::int32_t off, std::int32_t len) override;
    void readFully(const lang::ByteArrayPtr& b) override;
    // Seeks n bytes on from the position and returns n, also past the end of the file.
    std::int32_t skipBytes(std::int32_t n) override;
    // The fixed-size reads take all their bytes, then throw EOFException when the file ended.
    bool readBoolean() override;
    std::int8_t readByte() override;
    std::int32_t readUnsignedByte() override;
    std::int16_t readShort() override;
    std::int32_t readUnsignedShort() override;
    char16_t readChar() override;
    std::int32_t readInt() override;
    std::int64_t readLong() override;
    float readFloat() override;
    double readDouble() override;
    // Bytes as chars of the same value up to a line feed (not included; a carriage return stays),
    // null at the end of the file.
    lang::StringPtr readLine() override;
    lang::StringPtr readUTF() override;

private:
    // The open stream for an access in that direction; throws as a closed file does.
    std::FILE* readHandle();
    std::FILE* writeHandle();
    std::FILE* validHandle();
    // count bytes, most significant first, through read().
    std::uint64_t readBigEndian(int count);
    void writeBigEndian(std::uint64_t value, int count);

    FileDescriptorPtr fd;
};

}  // namespace tolv::base::java::io
