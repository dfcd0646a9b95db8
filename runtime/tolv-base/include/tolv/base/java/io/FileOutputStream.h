#pragma once
// Writes bytes to a file through C stdio.
#include <cstdint>

#include "tolv/base/java/io/FileDescriptor.h"
#include "tolv/base/java/io/OutputStream.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::io {

TOLV_DECLARE_PTR(File, lang::ObjectPtr);
TOLV_DECLARE_PTR(FileOutputStream, OutputStreamPtr);
class FileOutputStream : public lang::Extends<FileOutputStream, OutputStream> {
    TOLV_CLASS(FileOutputStream, "tolv.base.java.io.FileOutputStream", None)
public:
    // Shares the descriptor; NullPointerException for null.
    explicit FileOutputStream(const FileDescriptorPtr& descriptor);
    // Creates or truncates the file at its path; FileNotFoundException with the path as message.
    explicit FileOutputStream(const FilePtr& file);
    FileOutputStream(const FileOutputStream&) = default;
    // Closes as close does; never throws.
    ~FileOutputStream() override;

    void finalize() override;

    // A failed or refused write throws IOException "write failed"; without an open descriptor
    // the writes throw IOException without message.
    void write(const lang::ByteArrayPtr& b, std::int32_t off, std::int32_t len) override;
    void write(const lang::ByteArrayPtr& b) override;
    void write(std::int32_t b) override;
    // Nothing: the C stream keeps its buffer (FileDescriptor::sync flushes it).
    void flush() override;
    // Nothing for the standard streams or a closed stream; IOException "write failed" when the
    // last buffered bytes could not be written (the descriptor is released all the same).
    void close() override;
    // IOException "invalid file descriptor" when the name cannot be opened; "file://" and "file:"
    // in front of the name are dropped.
    virtual void open(const lang::StringPtr& name);
    // Opens the name as it stands for appending.
    virtual void openAppend(const lang::StringPtr& name);
    virtual void writeBytes(const lang::ByteArrayPtr& b, std::int32_t off, std::int32_t len);

private:
    void init(const lang::StringPtr& name);
    void openWithMode(const char* name, const char* mode);
    std::FILE* writableHandle() const;
    bool onStandardStream() const;

    FileDescriptorPtr fd;
};

}  // namespace tolv::base::java::io
