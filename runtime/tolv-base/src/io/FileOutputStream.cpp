#include "tolv/base/java/io/FileOutputStream.h"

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
[[noreturn]] void throwWriteFailed() { throw IOExceptionPtr(new IOException(String::fromUTF8("write failed"))); }
}  // namespace

FileOutputStream::FileOutputStream(const FileDescriptorPtr& descriptor) : fd(descriptor) {
    detail::requireNonNull(descriptor);
}

FileOutputStream::FileOutputStream(const FilePtr& file) {
    detail::requireNonNull(file);
    init(file->getPath());
}

void FileOutputStream::init(const StringPtr& name) {
    detail::openOrNotFound(fd, name, [this](const StringPtr& n) { open(n); });
}

FileOutputStream::~FileOutputStream() {
    try {
        close();
    } catch (const IOExceptionPtr&) {
        // A destructor reports nothing.
    }
}

void FileOutputStream::finalize() {
    if (fd.isNull()) return;
    try {
        if (onStandardStream()) {
            flush();
        } else {
            close();
        }
    } catch (const IOExceptionPtr&) {
        // Nothing to report to.
    }
}

// By handle only: this runs from destructors at exit, when the standard descriptors' own statics
// may already be gone.
bool FileOutputStream::onStandardStream() const { return !fd.isNull() && fd->isStandardStream(); }

std::FILE* FileOutputStream::writableHandle() const {
    if (fd.isNull() || !fd->valid()) throw IOExceptionPtr(new IOException());
    return fd->handle();
}

void FileOutputStream::openWithMode(const char* name, const char* mode) {
    // A closed stream has no descriptor any more, a standard one is never replaced, and an open
    // one gives up its file first.
    if (fd.isNull() || onStandardStream()) {
        fd = new FileDescriptor();
    } else {
        fd->closeHandle();
    }
    std::FILE* f = name == nullptr ? nullptr : std::fopen(name, mode);
    fd->setHandle(f);
    if (!fd->valid()) throw IOExceptionPtr(new IOException(String::fromUTF8("invalid file descriptor")));
}

void FileOutputStream::open(const StringPtr& name) {
    const char* text = detail::nativePath(name);
    openWithMode(text == nullptr ? nullptr : detail::withoutFilePrefixes(text), "wb");
}

void FileOutputStream::openAppend(const StringPtr& name) { openWithMode(detail::nativePath(name), "ab"); }

void FileOutputStream::write(const lang::ByteArrayPtr& b, std::int32_t off, std::int32_t len) {
    writeBytes(b, off, len);
}

void FileOutputStream::write(const lang::ByteArrayPtr& b) { writeBytes(b, 0, detail::lengthOf(b)); }

void FileOutputStream::write(std::int32_t b) {
    std::FILE* f = writableHandle();
    if (std::fputc(static_cast<unsigned char>(b & 0xFF), f) == EOF) throwWriteFailed();
    if (onStandardStream()) flush();
}

// A device that takes nothing (a full disk) ends the loop with an exception instead of spinning.
void FileOutputStream::writeBytes(const lang::ByteArrayPtr& b, std::int32_t off, std::int32_t len) {
    detail::checkRange(b, off, len);
    std::FILE* f = writableHandle();
    std::int32_t written = 0;
    while (written < len) {
        const std::size_t n =
            std::fwrite(b->data + off + written, 1, static_cast<std::size_t>(len - written), f);
        if (n == 0 || std::ferror(f)) throwWriteFailed();
        written += static_cast<std::int32_t>(n);
    }
    if (onStandardStream()) flush();
}

void FileOutputStream::flush() {}

void FileOutputStream::close() {
    if (fd.isNull() || onStandardStream() || !fd->valid()) return;
    const int result = fd->closeHandle();
    fd = FileDescriptorPtr();
    if (result != 0) throwWriteFailed();
}

TOLV_REGISTER_CLASS_AT_LOAD(FileOutputStream)

}  // namespace tolv::base::java::io
