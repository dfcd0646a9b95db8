#include "toolkit/util/io/FileDataReader.h"

#include <algorithm>
#include <cstring>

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

// Up to len bytes from at (from where the file stands for a negative at); stops at the end of the
// file, and when the file gives nothing.
std::int32_t readAt(java::io::RandomAccessFile& f, std::int64_t at, const lang::ByteArrayPtr& buf, std::int32_t off,
                    std::int32_t len) {
    if (at >= 0) f.seek(at);
    std::int32_t total = 0;
    while (total < len) {
        const std::int32_t k = f.read(buf, off + total, len - total);
        if (k <= 0) break;
        total += k;
    }
    return total;
}

}  // namespace

FileDataReader::FileDataReader(const java::io::FilePtr& f)
    : file(f), access(new java::io::RandomAccessFile(f, lang::String::fromUTF8("r"))), window(new Window()) {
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

void FileDataReader::seek(std::int32_t position) {
    java::io::RandomAccessFile& f = open();
    // A negative position fails as the file's seek does.
    if (window->closed || position < 0) {
        f.seek(static_cast<std::int64_t>(position));
        return;
    }
    window->position = position;
}

std::int32_t FileDataReader::getPosition() {
    java::io::RandomAccessFile& f = open();
    // Seeks take 32-bit positions and reads stop at the end of a file of at most 2^31 - 1 bytes.
    if (window->closed) return static_cast<std::int32_t>(f.getFilePointer());
    return window->position;
}

std::int32_t FileDataReader::length() {
    open();
    return fileLength;
}

std::int32_t FileDataReader::read(const lang::ByteArrayPtr& buf, std::int32_t off, std::int32_t len) {
    open();
    if (len <= 0) return 0;
    // A bad range, and a file another copy closed, fail in the file's own read.
    const bool valid = !buf.isNull() && off >= 0 && static_cast<std::int64_t>(off) + len <= buf->length;
    if (window->closed || !valid) return readThrough(buf, off, len);
    if (len >= Window::kPageSize) {
        const std::int32_t total = readThrough(buf, off, len);
        window->position += total;
        return total;
    }
    return readBuffered(buf->data + off, len);
}

std::int32_t FileDataReader::readBuffered(std::int8_t* buf, std::int32_t len) {
    Window& w = *window;
    std::int32_t total = 0;
    while (total < len) {
        const std::int32_t start = w.position - w.position % Window::kPageSize;
        Window::Page& page = w.pages[(w.position / Window::kPageSize) % Window::kPages];
        if (page.start != start) {
            if (page.bytes.isNull()) page.bytes = lang::ByteArrayPtr(new lang::ByteArray(Window::kPageSize));
            // Nothing is kept if the fill fails.
            page.start = -1;
            page.count = readAt(open(), start, page.bytes, 0, Window::kPageSize);
            page.start = start;
        }
        const std::int32_t at = w.position - start;
        // The file ends within this page.
        if (at >= page.count) break;
        const std::int32_t n = std::min(len - total, page.count - at);
        std::memcpy(buf + total, page.bytes->data + at, static_cast<std::size_t>(n));
        total += n;
        w.position += n;
    }
    return total;
}

std::int32_t FileDataReader::readThrough(const lang::ByteArrayPtr& buf, std::int32_t off, std::int32_t len) {
    java::io::RandomAccessFile& f = open();
    return readAt(f, window->closed ? -1 : window->position, buf, off, len);
}

void FileDataReader::close() {
    if (access.isNull()) return;
    const java::io::RandomAccessFilePtr closing = access;
    access = nullptr;
    window->closed = true;
    for (Window::Page& page : window->pages) page = Window::Page();
    closing->close();
}

java::io::FilePtr FileDataReader::getFile() { return file; }

TOLV_REGISTER_CLASS_AT_LOAD(FileDataReader)

}  // namespace com::kest::map::tarnel::util::io
