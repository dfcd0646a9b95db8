#include "engine/access/ArchiveWalker.h"

#include <cstdint>
#include <sys/types.h>

namespace com::kest::quor::access {

ArchiveFile::ArchiveFile(const char* path) : path_(path) {
    stream_ = std::fopen(path, "rb");
    if (stream_ == nullptr) return;
    // The ends of the walk are decided by this size, not by the stream's end-of-file flag.
    const off_t end = fseeko(stream_, 0, SEEK_END) == 0 ? ftello(stream_) : -1;
    if (end < 0 || fseeko(stream_, 0, SEEK_SET) != 0) {
        close();
        return;
    }
    size_ = static_cast<std::uint64_t>(end);
}

void ArchiveFile::close() {
    if (stream_ == nullptr) return;
    std::fclose(stream_);
    stream_ = nullptr;
}

ArchiveWalker::ArchiveWalker(ArchiveFile& archive) : archive_(archive) {
    if (archive_.isOpen() && archive_.size() > 0) {
        next();
    } else {
        end(kCannotOpen);
    }
}

void ArchiveWalker::end(std::int32_t status) {
    status_ = status;
    archive_.close();
}

bool ArchiveWalker::seek(std::uint64_t offset) {
    if (offset > static_cast<std::uint64_t>(INT64_MAX)) return false;
    return fseeko(archive_.stream(), static_cast<off_t>(offset), SEEK_SET) == 0;
}

bool ArchiveWalker::readLittleEndian(std::uint32_t n, std::uint32_t& value) {
    unsigned char bytes[4];
    if (std::fread(bytes, 1, n, archive_.stream()) != n) return false;
    value = 0;
    for (std::uint32_t i = n; i-- > 0;) value = (value << 8) | bytes[i];
    return true;
}

void ArchiveWalker::next() {
    if (!archive_.isOpen() || headerOffset_ >= archive_.size()) {
        end(kRunning);
        return;
    }
    const std::uint64_t at = headerOffset_;
    std::uint32_t v = 0;
    if (!seek(at)) return end(kSeekFailed);
    if (!readLittleEndian(4, signature_)) return end(kSignatureCut);
    if (signature_ != kLocalHeaderSignature) return end(kRunning);
    if (!seek(at + 8)) return end(kSeekFailed);
    if (!readLittleEndian(2, v)) return end(kMethodCut);
    method_ = static_cast<std::uint16_t>(v);
    if (!seek(at + 14)) return end(kSeekFailed);
    if (!readLittleEndian(4, crc32_)) return end(kCompressedSizeCut);
    if (!readLittleEndian(4, compressedSize_)) return end(kCompressedSizeCut);
    if (!readLittleEndian(4, uncompressedSize_)) return end(kUncompressedSizeCut);
    if (method_ == 0 && compressedSize_ != uncompressedSize_) return end(kStoredSizesDiffer);
    if (!readLittleEndian(2, v)) return end(kNameLengthCut);
    nameLength_ = static_cast<std::uint16_t>(v);
    if (!readLittleEndian(2, v)) return end(kExtraLengthCut);
    extraLength_ = static_cast<std::uint16_t>(v);
    name_.resize(nameLength_);
    if (std::fread(name_.data(), 1, nameLength_, archive_.stream()) != nameLength_) return end(kNameCut);
    // 64-bit offsets: a 32-bit sum would wrap above 4 GiB.
    dataOffset_ = at + kLocalHeaderSize + nameLength_ + extraLength_;
    nextHeaderOffset_ = dataOffset_ + compressedSize_;
    headerOffset_ = nextHeaderOffset_;
    if (!seek(headerOffset_)) return end(kSeekFailed);
}

}  // namespace com::kest::quor::access
