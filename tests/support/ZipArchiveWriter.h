#pragma once
// ".quor" archives for tests: ZIP files of members written from their parts, stored or deflated
// (a deflate stream of stored blocks, which every inflater accepts), with sizes, CRC and extra
// fields that can lie, a central directory and end record or none, truncation inside any field of
// a local header, and a model of what was written. Knows nothing of the engine.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmo::testsupport {

struct ZipMember {
    std::string name;                 // bytes as written, zero bytes included
    std::vector<unsigned char> data;  // the uncompressed content
    std::uint16_t method = 0;         // 0 stored, 8 deflated
    std::vector<unsigned char> extra;
    // Written in place of the true values.
    std::optional<std::uint32_t> compressedSize;
    std::optional<std::uint32_t> uncompressedSize;
    std::optional<std::uint32_t> crc;

    static ZipMember stored(std::string name, std::vector<unsigned char> data);
    static ZipMember deflated(std::string name, std::vector<unsigned char> data);
};

struct ZipMemberModel {
    std::string name;
    std::uint16_t method = 0;
    std::uint64_t headerOffset = 0;
    std::uint64_t dataOffset = 0;      // header offset + 30 + name length + extra length
    std::uint64_t dataBytes = 0;       // bytes written after the header
    std::uint32_t compressedSize = 0;  // as written in the header
    std::uint32_t uncompressedSize = 0;
    std::uint32_t crc = 0;
    std::uint32_t trueCrc = 0;         // of the uncompressed content
};

struct ZipModel {
    std::vector<ZipMemberModel> members;
    bool centralDirectory = true;
    std::uint64_t centralDirectoryOffset = 0;  // the archive's size without one
    std::uint64_t size = 0;
};

// The fields of a local header in file order.
enum class LocalHeaderField {
    signature,
    version,
    flags,
    method,
    time,
    date,
    crc,
    compressedSize,
    uncompressedSize,
    nameLength,
    extraLength,
    name,
    extra,
    data,
};

class ZipArchive {
public:
    ZipArchive& add(ZipMember member);
    ZipArchive& withoutCentralDirectory();
    std::vector<unsigned char> build();
    // Filled by build.
    const ZipModel& model() const { return model_; }

    // The field's bytes [first, second) in the image of the last build.
    std::pair<std::uint64_t, std::uint64_t> fieldRange(std::size_t member, LocalHeaderField field) const;
    // The image cut one byte into the field (at the header's start for the signature's offset 0
    // use cutAt).
    std::vector<unsigned char> cutInside(const std::vector<unsigned char>& image, std::size_t member,
                                         LocalHeaderField field) const;

private:
    std::vector<ZipMember> members_;
    bool centralDirectory_ = true;
    ZipModel model_;
};

// The first n bytes.
std::vector<unsigned char> cutAt(const std::vector<unsigned char>& image, std::size_t n);
void writeBytes(const std::string& file, const std::vector<unsigned char>& bytes);

// A deflate stream holding the bytes in stored blocks of at most 65535 bytes.
std::vector<unsigned char> storedDeflateStream(const std::vector<unsigned char>& data);

}  // namespace velmo::testsupport
