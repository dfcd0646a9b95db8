#pragma once
// The walk over the local headers of a ".quor" (ZIP) archive. Only local headers are read: the
// walk ends at the first header of another signature (the central directory) or at the archive's
// end; CRCs are not checked and compressed members are stepped over by their compressed size.
#include <cstdint>
#include <cstdio>

#include "base/Containers.h"

namespace com::kest::quor::access {

// An archive's path and stream, its size taken once when it is opened. Closed on destruction.
class ArchiveFile {
public:
    explicit ArchiveFile(const char* path);
    ~ArchiveFile() { close(); }
    ArchiveFile(const ArchiveFile&) = delete;
    ArchiveFile& operator=(const ArchiveFile&) = delete;

    void close();
    bool isOpen() const { return stream_ != nullptr; }
    std::FILE* stream() const { return stream_; }
    const com::kest::base::KString& path() const { return path_; }
    std::uint64_t size() const { return size_; }

private:
    com::kest::base::KString path_;
    std::FILE* stream_ = nullptr;
    std::uint64_t size_ = 0;
};

class ArchiveWalker {
public:
    static constexpr std::uint32_t kLocalHeaderSignature = 0x04034B50u;
    static constexpr std::uint32_t kLocalHeaderSize = 30;

    // Walk status codes.
    static constexpr std::int32_t kRunning = 0;
    static constexpr std::int32_t kCannotOpen = -1;
    static constexpr std::int32_t kSignatureCut = -2;
    static constexpr std::int32_t kMethodCut = -4;
    static constexpr std::int32_t kCompressedSizeCut = -5;
    static constexpr std::int32_t kUncompressedSizeCut = -6;
    static constexpr std::int32_t kStoredSizesDiffer = -7;
    static constexpr std::int32_t kNameLengthCut = -8;
    static constexpr std::int32_t kExtraLengthCut = -9;
    static constexpr std::int32_t kNameCut = -10;
    static constexpr std::int32_t kSeekFailed = -100;

    // Reads the first header; an archive that is not open or empty gives -1.
    explicit ArchiveWalker(ArchiveFile& archive);

    // Reads the next header. At or beyond the archive's end, and at another signature, the walk
    // ends with status 0; a malformed header ends it with its code. The stream is closed at every end.
    void next();
    // The walk stands on a member (the stream is open).
    bool holdsMember() const { return archive_.isOpen(); }

    std::int32_t status() const { return status_; }
    std::uint64_t headerOffset() const { return headerOffset_; }
    std::uint64_t dataOffset() const { return dataOffset_; }
    std::uint64_t nextHeaderOffset() const { return nextHeaderOffset_; }
    // The name's bytes as stored (it may hold zero bytes).
    const com::kest::base::KString& name() const { return name_; }
    std::uint32_t signature() const { return signature_; }
    std::uint16_t method() const { return method_; }
    std::uint32_t crc32() const { return crc32_; }
    std::uint32_t compressedSize() const { return compressedSize_; }
    std::uint32_t uncompressedSize() const { return uncompressedSize_; }
    std::uint16_t nameLength() const { return nameLength_; }
    std::uint16_t extraLength() const { return extraLength_; }

private:
    void end(std::int32_t status);
    bool seek(std::uint64_t offset);
    // n bytes (at most 4) as a little-endian number; false when fewer were read.
    bool readLittleEndian(std::uint32_t n, std::uint32_t& value);

    ArchiveFile& archive_;
    std::uint64_t headerOffset_ = 0;
    com::kest::base::KString name_;
    std::uint64_t dataOffset_ = 0;
    std::uint64_t nextHeaderOffset_ = 0;
    std::uint32_t signature_ = 0;
    std::uint16_t method_ = 0;
    std::uint32_t crc32_ = 0;
    std::uint32_t compressedSize_ = 0;
    std::uint32_t uncompressedSize_ = 0;
    std::uint16_t nameLength_ = 0;
    std::uint16_t extraLength_ = 0;
    std::int32_t status_ = kRunning;
};

}  // namespace com::kest::quor::access
