#include "toolkit/util/io/FileDataReader.h"

#include "tolv/base/java/io/IOException.h"
#include "tolv/base/java/lang/String.h"

namespace com::kest::map::tarnel::util::io {

namespace lang = java::lang;
using java::io::IOException;
using java::io::IOExceptionPtr;

namespace {

[[noreturn]] void throwIOException(const char* message) {
    throw IOExceptionPtr(new IOException(lang::String::fromUTF8(message)));
}

}  // namespace

FileDataReader::FileDataReader(const java::io::FilePtr& f)
    : file(f), access(new java::io::RandomAccessFile(f, lang::String::fromUTF8("r"))) {
    const std::int64_t n = access->length();
    if (n > 2147483647) {
        access->close();
        access = nullptr;
        throwIOException("file too large");
    }
    fileLength = static_cast<std::int32_t>(n);
}

FileDataReader::~FileDataReader() = default;

java::io::RandomAccessFile& FileDataReader::open() const {
    if (access.isNull()) throwIOException("invalid file descriptor");
    return *access;
}

void FileDataReader::seek(std::int32_t position) { open().seek(static_cast<std::int64_t>(position)); }

std::int32_t FileDataReader::getPosition() {
    // Seeks take 32-bit positions and reads stop at the end of a file of at most 2^31 - 1 bytes.
    return static_cast<std::int32_t>(open().getFilePointer());
}

std::int32_t FileDataReader::length() {
    open();
    return fileLength;
}

std::int32_t FileDataReader::read(const lang::ByteArrayPtr& buf, std::int32_t off, std::int32_t len) {
    java::io::RandomAccessFile& f = open();
    std::int32_t total = 0;
    while (total < len) {
        const std::int32_t k = f.read(buf, off + total, len - total);
        if (k <= 0) break;
        total += k;
    }
    return total;
}

void FileDataReader::close() {
    if (access.isNull()) return;
    const java::io::RandomAccessFilePtr closing = access;
    access = nullptr;
    closing->close();
}

java::io::FilePtr FileDataReader::getFile() { return file; }

TOLV_REGISTER_CLASS_AT_LOAD(FileDataReader)

}  // namespace com::kest::map::tarnel::util::io
