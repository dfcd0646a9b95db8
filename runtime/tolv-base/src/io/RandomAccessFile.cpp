#include "tolv/base/java/io/RandomAccessFile.h"

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "ArrayRange.h"
#include "FileOpening.h"
#include "NativePath.h"
#include "tolv/base/java/io/DataInputStream.h"
#include "tolv/base/java/io/EOFException.h"
#include "tolv/base/java/io/File.h"
#include "tolv/base/java/io/IOException.h"
#include "tolv/base/java/io/UTFDataFormatException.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/Float.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/NotImplemented.h"
#include "tolv/base/java/lang/String.h"

namespace tolv::base::java::io {

using lang::ByteArray;
using lang::ByteArrayPtr;
using lang::String;
using lang::StringPtr;

static_assert(sizeof(off_t) == 8, "map files can pass 4 GiB");

namespace {

[[noreturn]] void throwInvalidDescriptor() {
    throw IOExceptionPtr(new IOException(String::fromUTF8("invalid file descriptor")));
}
[[noreturn]] void throwFailure() { throw IOExceptionPtr(new IOException()); }
[[noreturn]] void throwReadError() { throw IOExceptionPtr(new IOException(String::fromUTF8(""))); }
[[noreturn]] void throwEnd() { throw EOFExceptionPtr(new EOFException()); }

// Read and write on one stream; a missing file is created, an existing one keeps its content.
std::FILE* openForUpdate(const char* path) {
    const int handle = ::open(path, O_RDWR | O_CREAT, 0666);
    if (handle < 0) return nullptr;
    std::FILE* f = ::fdopen(handle, "r+b");
    if (f == nullptr) ::close(handle);
    return f;
}

}  // namespace

RandomAccessFile::RandomAccessFile(const FilePtr& file, const StringPtr& mode) {
    detail::requireNonNull(file);
    detail::requireNonNull(mode);
    const StringPtr name = file->getAbsolutePath();
    const bool writable = mode->equals("rw");
    if (!writable && !mode->equals("r")) {
        throw lang::IllegalArgumentExceptionPtr(
            new lang::IllegalArgumentException(String::fromUTF8("mode must be r or rw")));
    }
    fd = new FileDescriptor();
    openFile(name, writable);
}

RandomAccessFile::~RandomAccessFile() {
    // A copy that shares the stream keeps it open.
    if (!fd.isNull() && fd->referenceCount() == 1 && fd->handle() != nullptr && !fd->isStandardStream()) {
        fd->closeHandle();
    }
}

void RandomAccessFile::openFile(const StringPtr& name, bool writable) {
    // A closed file has no descriptor any more, and an open one gives up its stream first.
    if (fd.isNull() || fd->isStandardStream()) {
        fd = new FileDescriptor();
    } else {
        fd->closeHandle();
    }
    const char* text = detail::nativePath(name);
    std::FILE* f = nullptr;
    if (text != nullptr) {
        const char* path = detail::withoutFilePrefixes(text);
        f = writable ? openForUpdate(path) : std::fopen(path, "rb");
    }
    fd->setHandle(detail::refusingDirectory(f));
    if (!fd->valid()) throwReadError();
}

std::FILE* RandomAccessFile::readHandle() {
    if (fd.isNull() || !fd->valid()) throwInvalidDescriptor();
    if (!fd->prepareAccess(FileDescriptor::Access::Read)) throwReadError();
    return fd->handle();
}

std::FILE* RandomAccessFile::writeHandle() {
    std::FILE* f = validHandle();
    if (!fd->prepareAccess(FileDescriptor::Access::Write)) throwFailure();
    return f;
}

std::FILE* RandomAccessFile::validHandle() {
    if (fd.isNull() || !fd->valid()) throwFailure();
    return fd->handle();
}

std::int32_t RandomAccessFile::read() {
    const int c = std::fgetc(readHandle());
    return c == EOF ? -1 : c;
}

std::int32_t RandomAccessFile::read(const ByteArrayPtr& b, std::int32_t off, std::int32_t len) {
    return readInto(b, off, len);
}

std::int32_t RandomAccessFile::read(const ByteArrayPtr& b) { return readInto(b, 0, detail::lengthOf(b)); }

std::int32_t RandomAccessFile::readInto(const ByteArrayPtr& b, std::int32_t off, std::int32_t len) {
    detail::checkStrictRange(b, off, len);
    std::FILE* f = readHandle();
    const std::size_t n = len > 0 ? std::fread(b->data + off, 1, static_cast<std::size_t>(len), f) : 0;
    if (n > 0) return static_cast<std::int32_t>(n);
    if (std::feof(f)) return -1;
    if (!std::ferror(f)) return 0;
    throwReadError();
}

void RandomAccessFile::writeFrom(const ByteArrayPtr& b, std::int32_t off, std::int32_t len) {
    detail::checkStrictRange(b, off, len);
    std::FILE* f = writeHandle();
    if (len > 0 && std::fwrite(b->data + off, static_cast<std::size_t>(len), 1, f) != 1) throwFailure();
}

std::int64_t RandomAccessFile::getFilePointer() {
    const off_t position = ::ftello(validHandle());
    if (position < 0) throwFailure();
    return position;
}

void RandomAccessFile::seek(std::int64_t pos) {
    if (::fseeko(validHandle(), static_cast<off_t>(pos), SEEK_SET) != 0) throwFailure();
    fd->clearAccess();
}

std::int64_t RandomAccessFile::length() {
    const std::int64_t position = getFilePointer();
    std::FILE* f = fd->handle();
    if (::fseeko(f, 0, SEEK_END) != 0) throwFailure();
    const off_t end = ::ftello(f);
    if (::fseeko(f, static_cast<off_t>(position), SEEK_SET) != 0 || end < 0) throwFailure();
    fd->clearAccess();
    return end;
}

void RandomAccessFile::setLength(std::int64_t) { lang::throwNotImplemented(); }

void RandomAccessFile::close() {
    if (fd.isNull() || fd.get() == FileDescriptor::in().get() || fd.get() == FileDescriptor::out().get()) return;
    const int result = fd->closeHandle();
    fd = FileDescriptorPtr();
    if (result != 0) throwFailure();
}

void RandomAccessFile::write(const ByteArrayPtr& b, std::int32_t off, std::int32_t len) { writeFrom(b, off, len); }

void RandomAccessFile::write(const ByteArrayPtr& b) { writeFrom(b, 0, detail::lengthOf(b)); }

void RandomAccessFile::write(std::int32_t b) {
    if (std::fputc(b & 0xFF, writeHandle()) == EOF) throwFailure();
}

void RandomAccessFile::writeBigEndian(std::uint64_t value, int count) {
    for (int i = count - 1; i >= 0; --i) write(static_cast<std::int32_t>((value >> (8 * i)) & 0xFF));
}

void RandomAccessFile::writeBoolean(bool v) { write(v ? 1 : 0); }

void RandomAccessFile::writeByte(std::int32_t v) { write(v); }

void RandomAccessFile::writeShort(std::int32_t v) { writeBigEndian(static_cast<std::uint32_t>(v), 2); }

void RandomAccessFile::writeChar(std::int32_t v) { writeBigEndian(static_cast<std::uint32_t>(v), 2); }

void RandomAccessFile::writeInt(std::int32_t v) { writeBigEndian(static_cast<std::uint32_t>(v), 4); }

void RandomAccessFile::writeLong(std::int64_t v) { writeBigEndian(static_cast<std::uint64_t>(v), 8); }

void RandomAccessFile::writeFloat(float v) { writeInt(lang::Float::floatToIntBits(v)); }

void RandomAccessFile::writeDouble(double v) { writeLong(lang::Double::doubleToLongBits(v)); }

void RandomAccessFile::writeBytes(const StringPtr& s) {
    detail::requireNonNull(s);
    const std::int32_t n = s->length();
    const ByteArrayPtr bytes(new ByteArray(n));
    if (n > 0) s->getBytes(0, n, bytes, 0);
    writeFrom(bytes, 0, n);
}

void RandomAccessFile::writeChars(const StringPtr& s) {
    detail::requireNonNull(s);
    const std::u16string_view units = s->units();
    // One write, unless the bytes would not fit an array.
    constexpr std::size_t kMaxChars = std::size_t{1} << 29;
    for (std::size_t from = 0; from < units.size(); from += kMaxChars) {
        const std::size_t n = std::min(kMaxChars, units.size() - from);
        const ByteArrayPtr bytes(new ByteArray(static_cast<std::int32_t>(2 * n)));
        for (std::size_t i = 0; i < n; ++i) {
            bytes->data[2 * i] = static_cast<std::int8_t>(units[from + i] >> 8);
            bytes->data[2 * i + 1] = static_cast<std::int8_t>(units[from + i] & 0xFF);
        }
        writeFrom(bytes, 0, bytes->length);
    }
}

void RandomAccessFile::writeUTF(const StringPtr& s) {
    detail::requireNonNull(s);
    const std::u16string_view units = s->units();
    // Counted in 64 bits: a very long text cannot wrap past the limit.
    std::uint64_t utflen = 0;
    for (char16_t c : units) utflen += c >= 1 && c <= 0x7F ? 1 : c > 0x7FF ? 3 : 2;
    if (utflen > 65535) throw UTFDataFormatExceptionPtr(new UTFDataFormatException());
    const ByteArrayPtr bytes(new ByteArray(static_cast<std::int32_t>(utflen + 2)));
    std::int8_t* out = bytes->data;
    *out++ = static_cast<std::int8_t>(utflen >> 8);
    *out++ = static_cast<std::int8_t>(utflen & 0xFF);
    for (char16_t c : units) {
        if (c >= 1 && c <= 0x7F) {
            *out++ = static_cast<std::int8_t>(c);
        } else if (c > 0x7FF) {
            *out++ = static_cast<std::int8_t>(0xE0 | (c >> 12));
            *out++ = static_cast<std::int8_t>(0x80 | ((c >> 6) & 0x3F));
            *out++ = static_cast<std::int8_t>(0x80 | (c & 0x3F));
        } else {
            *out++ = static_cast<std::int8_t>(0xC0 | (c >> 6));
            *out++ = static_cast<std::int8_t>(0x80 | (c & 0x3F));
        }
    }
    writeFrom(bytes, 0, bytes->length);
}

void RandomAccessFile::readFully(const ByteArrayPtr& b, std::int32_t off, std::int32_t len) {
    detail::checkStrictRange(b, off, len);
    std::int32_t done = 0;
    while (done < len) {
        const std::int32_t n = read(b, off + done, len - done);
        if (n < 0) throwEnd();
        done += n;
    }
}

void RandomAccessFile::readFully(const ByteArrayPtr& b) { readFully(b, 0, detail::lengthOf(b)); }

std::int32_t RandomAccessFile::skipBytes(std::int32_t n) {
    seek(getFilePointer() + n);
    return n;
}

std::uint64_t RandomAccessFile::readBigEndian(int count) {
    std::uint64_t value = 0;
    bool ended = false;
    for (int i = 0; i < count; ++i) {
        const std::int32_t c = read();
        if (c < 0) ended = true;
        value = (value << 8) | static_cast<std::uint64_t>(c & 0xFF);
    }
    if (ended) throwEnd();
    return value;
}

bool RandomAccessFile::readBoolean() { return readBigEndian(1) != 0; }

std::int8_t RandomAccessFile::readByte() { return static_cast<std::int8_t>(readBigEndian(1)); }

std::int32_t RandomAccessFile::readUnsignedByte() { return static_cast<std::int32_t>(readBigEndian(1)); }

std::int16_t RandomAccessFile::readShort() { return static_cast<std::int16_t>(readBigEndian(2)); }

std::int32_t RandomAccessFile::readUnsignedShort() { return static_cast<std::int32_t>(readBigEndian(2)); }

char16_t RandomAccessFile::readChar() { return static_cast<char16_t>(readBigEndian(2)); }

std::int32_t RandomAccessFile::readInt() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(readBigEndian(4))); }

std::int64_t RandomAccessFile::readLong() {
    const auto high = static_cast<std::uint32_t>(readInt());
    const auto low = static_cast<std::uint32_t>(readInt());
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(high) << 32) | low);
}

float RandomAccessFile::readFloat() { return lang::Float::intBitsToFloat(readInt()); }

double RandomAccessFile::readDouble() { return lang::Double::longBitsToDouble(readLong()); }

StringPtr RandomAccessFile::readLine() {
    String::Text line;
    for (std::int32_t c = read(); c != -1; c = read()) {
        if (c == '\n') return StringPtr(new String(std::u16string_view(line)));
        line.push_back(static_cast<char16_t>(c));
    }
    return line.empty() ? StringPtr() : StringPtr(new String(std::u16string_view(line)));
}

StringPtr RandomAccessFile::readUTF() { return DataInputStream::readUTF(DataInputPtr(this)); }

TOLV_REGISTER_CLASS_AT_LOAD(RandomAccessFile)

}  // namespace tolv::base::java::io
