#include "tolv/base/java/io/FileInputStream.h"

#include <sys/stat.h>

#include <algorithm>

#include "ArrayRange.h"
#include "FileOpening.h"
#include "NativePath.h"
#include "tolv/base/java/io/File.h"
#include "tolv/base/java/io/IOException.h"
#include "tolv/base/java/lang/String.h"

namespace tolv::base::java::io {

using lang::String;
using lang::StringPtr;

namespace {
[[noreturn]] void throwInvalidDescriptor() {
    throw IOExceptionPtr(new IOException(String::fromUTF8("invalid file descriptor")));
}
}  // namespace

FileInputStream::FileInputStream(const StringPtr& name) { init(name); }

FileInputStream::FileInputStream(const FilePtr& file) {
    detail::requireNonNull(file);
    init(file->getPath());
}

void FileInputStream::init(const StringPtr& name) {
    detail::openOrNotFound(fd, name, [this](const StringPtr& n) { open(n); });
}

FileInputStream::~FileInputStream() {
    if (!fd.isNull()) fd->closeHandle();
}

void FileInputStream::finalize() {
    if (fd.isNull() || fd.get() == FileDescriptor::in().get()) return;
    try {
        close();
    } catch (const IOExceptionPtr&) {
        // Already closed through a stream sharing the descriptor.
    }
}

std::FILE* FileInputStream::checkedHandle() const {
    if (fd.isNull() || !fd->valid()) throwInvalidDescriptor();
    return fd->handle();
}

void FileInputStream::open(const StringPtr& name) {
    // A closed stream has no descriptor any more, and an open one gives up its file first.
    if (fd.isNull() || fd->isStandardStream()) {
        fd = new FileDescriptor();
    } else {
        fd->closeHandle();
    }
    const char* text = detail::nativePath(name);
    std::FILE* f = text == nullptr ? nullptr : std::fopen(detail::withoutFilePrefixes(text), "rb");
    fd->setHandle(detail::refusingDirectory(f));
    if (!fd->valid()) throw IOExceptionPtr(new IOException(String::fromUTF8("file not found")));
}

std::int32_t FileInputStream::read(const lang::ByteArrayPtr& b, std::int32_t off, std::int32_t len) {
    return readBytes(b, off, len);
}

std::int32_t FileInputStream::read(const lang::ByteArrayPtr& b) { return readBytes(b, 0, detail::lengthOf(b)); }

std::int32_t FileInputStream::read() {
    std::FILE* f = checkedHandle();
    const int c = std::fgetc(f);
    if (c != EOF) return c;
    if (std::ferror(f)) throw IOExceptionPtr(new IOException(String::fromUTF8("")));
    return -1;
}

std::int32_t FileInputStream::readBytes(const lang::ByteArrayPtr& b, std::int32_t off, std::int32_t len) {
    detail::checkRange(b, off, len);
    std::FILE* f = checkedHandle();
    const std::size_t n = len > 0 ? std::fread(b->data + off, 1, static_cast<std::size_t>(len), f) : 0;
    if (n > 0) return static_cast<std::int32_t>(n);
    if (std::feof(f)) return -1;
    if (!std::ferror(f)) return 0;
    throw IOExceptionPtr(new IOException(String::fromUTF8("")));
}

std::int64_t FileInputStream::skip(std::int64_t n) {
    std::FILE* f = checkedHandle();
    static_cast<void>(::fseeko(f, static_cast<off_t>(n), SEEK_CUR));
    return n;
}

std::int32_t FileInputStream::available() {
    std::FILE* f = checkedHandle();
    struct ::stat st {};
    if (::fstat(::fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    const off_t position = ::ftello(f);
    if (position < 0) return 0;
    const std::int64_t left = static_cast<std::int64_t>(st.st_size) - static_cast<std::int64_t>(position);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(left, 0, 0x7FFFFFFF));
}

void FileInputStream::close() {
    checkedHandle();
    fd->closeHandle();
    fd = FileDescriptorPtr();
}

TOLV_REGISTER_CLASS_AT_LOAD(FileInputStream)

}  // namespace tolv::base::java::io
