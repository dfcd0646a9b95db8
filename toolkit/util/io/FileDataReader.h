#pragma once
// The DataReader of a file, over a RandomAccessFile opened in mode "r". Positions are 32-bit: the
// length is taken once when opening (map files do not change while open), and a file longer than
// 2147483647 bytes is refused with IOException "file too large". After close every operation
// throws IOException "invalid file descriptor"; a second close does nothing.
//
// The copy constructor shares file, access and scratch array: both copies move one file pointer.
#include <cstdint>

#include "tolv/base/java/io/File.h"
#include "tolv/base/java/io/RandomAccessFile.h"
#include "toolkit/util/io/DataReader.h"

namespace com::kest::map::tarnel::util::io {

TOLV_DECLARE_PTR(FileDataReader, DataReaderPtr);
class FileDataReader : public java::lang::Extends<FileDataReader, DataReader> {
    TOLV_CLASS(FileDataReader, "com.kest.map.tarnel.util.io.FileDataReader", None)
public:
    // Fails as the RandomAccessFile constructor does for a file that cannot be opened.
    explicit FileDataReader(const java::io::FilePtr& file);
    FileDataReader(const FileDataReader&) = default;
    ~FileDataReader() override;

    void seek(std::int32_t position) override;
    std::int32_t getPosition() override;
    std::int32_t length() override;
    // Stops at the end of the file, and when the file gives nothing.
    std::int32_t read(const java::lang::ByteArrayPtr& buf, std::int32_t off, std::int32_t len) override;
    void close() override;

    virtual java::io::FilePtr getFile();

    java::io::FilePtr file;
    java::io::RandomAccessFilePtr access;

private:
    // The open file; IOException "invalid file descriptor" once closed.
    java::io::RandomAccessFile& open() const;

    std::int32_t fileLength = 0;
};

}  // namespace com::kest::map::tarnel::util::io
