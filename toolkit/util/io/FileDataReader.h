#pragma once
// The DataReader of a file, over a RandomAccessFile opened in mode "r". Positions are 32-bit: the
// length is taken once when opening (map files do not change while open), and a file longer than
// 2147483647 bytes is refused with IOException "file too large". After close every operation
// throws IOException "invalid file descriptor"; a second close does nothing.
//
// The copy constructor shares file, access and scratch array: both copies move one file pointer.
//
// Reads are served from a few pages of the file kept in memory, so a seek costs nothing and the
// small node and block reads of an index walk reach the file only on a page not held. The
// position is the reader's own; the RandomAccessFile's file pointer is where the last fill left it.
#include <cstdint>
#include <memory>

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
    // The bytes from position on into buf, through the window; len > 0 and the range is valid.
    std::int32_t readBuffered(std::int8_t* buf, std::int32_t len);
    // Reads straight from the file at the position, as many bytes as it gives up to len.
    std::int32_t readThrough(const java::lang::ByteArrayPtr& buf, std::int32_t off, std::int32_t len);

    // Shared by copies, as the file pointer is.
    struct Window {
        // Aligned pages of the file, each in the slot its page number picks.
        struct Page {
            java::lang::ByteArrayPtr bytes;
            std::int32_t start = -1;
            // How many bytes the fill got: fewer than a page at the end of the file.
            std::int32_t count = 0;
        };
        static constexpr std::int32_t kPageSize = 4096;
        static constexpr std::int32_t kPages = 64;
        Page pages[kPages];
        std::int32_t position = 0;
        // Set by the copy that closed the file: the others then fail as the closed file does.
        bool closed = false;
    };
    std::shared_ptr<Window> window;
    std::int32_t fileLength = 0;
};

}  // namespace com::kest::map::tarnel::util::io
