#include "tolv/base/java/io/FileDescriptor.h"

namespace tolv::base::java::io {

FileDescriptor::~FileDescriptor() = default;

bool FileDescriptor::valid() { return handle_ != nullptr; }

void FileDescriptor::sync() {
    if (handle_ != nullptr) std::fflush(handle_);
}

FileDescriptor* FileDescriptor::standardDescriptor(std::int32_t number) {
    switch (number) {
        case 0: handle_ = stdin; break;
        case 1: handle_ = stdout; break;
        case 2: handle_ = stderr; break;
        default: handle_ = nullptr; break;
    }
    return this;
}

const FileDescriptorPtr& FileDescriptor::in() {
    static const FileDescriptorPtr fd((new FileDescriptor())->standardDescriptor(0));
    return fd;
}

const FileDescriptorPtr& FileDescriptor::out() {
    static const FileDescriptorPtr fd((new FileDescriptor())->standardDescriptor(1));
    return fd;
}

const FileDescriptorPtr& FileDescriptor::err() {
    static const FileDescriptorPtr fd((new FileDescriptor())->standardDescriptor(2));
    return fd;
}

bool FileDescriptor::isStandardStream() const noexcept {
    return handle_ != nullptr && (handle_ == stdin || handle_ == stdout || handle_ == stderr);
}

int FileDescriptor::closeHandle() noexcept {
    if (handle_ == nullptr || isStandardStream()) return 0;
    std::FILE* f = handle_;
    setHandle(nullptr);
    return std::fclose(f);
}

bool FileDescriptor::prepareAccess(Access next) noexcept {
    if (handle_ == nullptr) return false;
    if (lastAccess_ != Access::None && lastAccess_ != next && ::fseeko(handle_, 0, SEEK_CUR) != 0) return false;
    lastAccess_ = next;
    return true;
}

TOLV_REGISTER_CLASS_AT_LOAD(FileDescriptor)

}  // namespace tolv::base::java::io
