#pragma once
// Reads a file's bytes through C stdio.
#include <cstdint>

#include "tolv/base/java/io/FileDescriptor.h"
#include "tolv/base/java/io/InputStream.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::io {

TOLV_DECLARE_PTR(File, lang::ObjectPtr);
TOLV_DECLARE_PTR(FileInputStream, InputStreamPtr);
class FileInputStream : public lang::Extends<FileInputStream, InputStream> {
    TOLV_CLASS(FileInputStream, "tolv.base.java.io.FileInputStream", None)
public:
    // FileNotFoundException with the name (or the file's path) as message when the file cannot be
    // opened; a directory cannot. "file://" and "file:" in front of the name are dropped.
    explicit FileInputStream(const lang::StringPtr& name);
    explicit FileInputStream(const FilePtr& file);
    // A copy shares the descriptor.
    FileInputStream(const FileInputStream&) = default;
    // Closes the stream unless it is already closed; never throws.
    ~FileInputStream() override;

    void finalize() override;

    // Every operation throws IOException "invalid file descriptor" once the stream is closed.
    std::int32_t read(const lang::ByteArrayPtr& b, std::int32_t off, std::int32_t len) override;
    std::int32_t read(const lang::ByteArrayPtr& b) override;
    std::int32_t read() override;
    // Seeks n bytes on and returns n, whatever the seek did.
    std::int64_t skip(std::int64_t n) override;
    // For a regular file the bytes left; 0 for anything else.
    std::int32_t available() override;
    void close() override;
    // IOException "file not found" when the name cannot be opened.
    virtual void open(const lang::StringPtr& name);
    virtual std::int32_t readBytes(const lang::ByteArrayPtr& b, std::int32_t off, std::int32_t len);

private:
    void init(const lang::StringPtr& name);
    std::FILE* checkedHandle() const;

    FileDescriptorPtr fd;
};

}  // namespace tolv::base::java::io
