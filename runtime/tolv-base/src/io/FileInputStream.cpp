#include "tolv/base/java/io/FileInputStream.h"

#include "tolv/base/java/io/FileNotFoundException.h"
#include "tolv/base/java/io/IOException.h"
#include "tolv/base/java/lang/String.h"

namespace tolv::base::java::io {

FileInputStream::FileInputStream(const lang::StringPtr& name) {
    if (!name.isNull()) file_ = std::fopen(name->toUTF8(), "rb");
    if (file_ == nullptr) throw FileNotFoundExceptionPtr(new FileNotFoundException(name));
}

FileInputStream::~FileInputStream() { close(); }

std::int32_t FileInputStream::read() {
    if (file_ == nullptr) throw IOExceptionPtr(new IOException());
    const int c = std::fgetc(file_);
    if (c == EOF) {
        if (std::ferror(file_)) throw IOExceptionPtr(new IOException());
        return -1;
    }
    return c;
}

void FileInputStream::close() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
}

}  // namespace tolv::base::java::io
