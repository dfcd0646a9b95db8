#pragma once
// Reads a file's bytes through C stdio; only what class resources need.
#include <cstdio>

#include "tolv/base/java/io/InputStream.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::io {

TOLV_DECLARE_PTR(FileInputStream, InputStreamPtr);
class FileInputStream : public lang::Extends<FileInputStream, InputStream> {
    TOLV_CLASS(FileInputStream, "tolv.base.java.io.FileInputStream", None)
public:
    // FileNotFoundException with the name as message when the file cannot be opened.
    explicit FileInputStream(const lang::StringPtr& name);
    FileInputStream(const FileInputStream&) = delete;
    ~FileInputStream() override;

    std::int32_t read() override;
    void close() override;

private:
    std::FILE* file_ = nullptr;
};

}  // namespace tolv::base::java::io
