#include "support/ZipArchiveWriter.h"

#include <fstream>
#include <stdexcept>

#include "support/Crc32.h"

namespace velmo::testsupport {

namespace {

void le(std::vector<unsigned char>& out, std::uint64_t value, unsigned bytes) {
    for (unsigned i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xFFu));
}

// 1980-01-01, midnight.
constexpr std::uint16_t kDosDate = 0x0021;
constexpr std::uint16_t kVersion = 20;

// From the method to the extra-field length: the fields a local header and a central directory
// entry share.
void sharedFields(std::vector<unsigned char>& out, const ZipMember& m, const ZipMemberModel& mm) {
    le(out, m.method, 2);
    le(out, 0, 2);
    le(out, kDosDate, 2);
    le(out, mm.crc, 4);
    le(out, mm.compressedSize, 4);
    le(out, mm.uncompressedSize, 4);
    le(out, m.name.size(), 2);
    le(out, m.extra.size(), 2);
}

// Offsets of the local header's fields and their widths.
struct FieldPlace {
    std::uint64_t offset;
    std::uint64_t width;
};

}  // namespace

ZipMember ZipMember::stored(std::string name, std::vector<unsigned char> data) {
    ZipMember m;
    m.name = std::move(name);
    m.data = std::move(data);
    return m;
}

ZipMember ZipMember::deflated(std::string name, std::vector<unsigned char> data) {
    ZipMember m = stored(std::move(name), std::move(data));
    m.method = 8;
    return m;
}

std::vector<unsigned char> storedDeflateStream(const std::vector<unsigned char>& data) {
    std::vector<unsigned char> out;
    std::size_t at = 0;
    do {
        const std::size_t n = data.size() - at < 65535 ? data.size() - at : 65535;
        const bool last = at + n == data.size();
        out.push_back(last ? 1 : 0);  // BFINAL, BTYPE 00 (stored), aligned
        le(out, n, 2);
        le(out, ~n & 0xFFFFu, 2);
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                   data.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < data.size());
    return out;
}

ZipArchive& ZipArchive::add(ZipMember member) {
    members_.push_back(std::move(member));
    return *this;
}

ZipArchive& ZipArchive::withoutCentralDirectory() {
    centralDirectory_ = false;
    return *this;
}

std::vector<unsigned char> ZipArchive::build() {
    model_ = ZipModel{};
    model_.centralDirectory = centralDirectory_;
    std::vector<unsigned char> out;
    for (const ZipMember& m : members_) {
        const std::vector<unsigned char> body = m.method == 8 ? storedDeflateStream(m.data) : m.data;
        ZipMemberModel mm;
        mm.name = m.name;
        mm.method = m.method;
        mm.headerOffset = out.size();
        mm.trueCrc = crc32(m.data.data(), m.data.size());
        mm.crc = m.crc.value_or(mm.trueCrc);
        mm.compressedSize = m.compressedSize.value_or(static_cast<std::uint32_t>(body.size()));
        mm.uncompressedSize = m.uncompressedSize.value_or(static_cast<std::uint32_t>(m.data.size()));
        le(out, 0x04034B50u, 4);
        le(out, kVersion, 2);
        le(out, 0, 2);
        sharedFields(out, m, mm);
        out.insert(out.end(), m.name.begin(), m.name.end());
        out.insert(out.end(), m.extra.begin(), m.extra.end());
        mm.dataOffset = out.size();
        out.insert(out.end(), body.begin(), body.end());
        mm.dataBytes = body.size();
        model_.members.push_back(mm);
    }
    model_.centralDirectoryOffset = out.size();
    if (centralDirectory_) {
        for (std::size_t i = 0; i < members_.size(); ++i) {
            const ZipMember& m = members_[i];
            const ZipMemberModel& mm = model_.members[i];
            le(out, 0x02014B50u, 4);
            le(out, kVersion, 2);  // made by
            le(out, kVersion, 2);  // needed
            le(out, 0, 2);
            sharedFields(out, m, mm);
            le(out, 0, 2);  // comment
            le(out, 0, 2);  // disk
            le(out, 0, 2);  // internal attributes
            le(out, 0, 4);  // external attributes
            le(out, mm.headerOffset, 4);
            out.insert(out.end(), m.name.begin(), m.name.end());
            out.insert(out.end(), m.extra.begin(), m.extra.end());
        }
        const std::uint64_t directorySize = out.size() - model_.centralDirectoryOffset;
        le(out, 0x06054B50u, 4);
        le(out, 0, 2);
        le(out, 0, 2);
        le(out, members_.size(), 2);
        le(out, members_.size(), 2);
        le(out, directorySize, 4);
        le(out, model_.centralDirectoryOffset, 4);
        le(out, 0, 2);
    }
    model_.size = out.size();
    return out;
}

std::pair<std::uint64_t, std::uint64_t> ZipArchive::fieldRange(std::size_t member, LocalHeaderField field) const {
    const ZipMemberModel& m = model_.members.at(member);
    const std::uint64_t nameBytes = m.name.size();
    const std::uint64_t extraBytes = m.dataOffset - m.headerOffset - 30 - nameBytes;
    FieldPlace p{};
    switch (field) {
        case LocalHeaderField::signature: p = {0, 4}; break;
        case LocalHeaderField::version: p = {4, 2}; break;
        case LocalHeaderField::flags: p = {6, 2}; break;
        case LocalHeaderField::method: p = {8, 2}; break;
        case LocalHeaderField::time: p = {10, 2}; break;
        case LocalHeaderField::date: p = {12, 2}; break;
        case LocalHeaderField::crc: p = {14, 4}; break;
        case LocalHeaderField::compressedSize: p = {18, 4}; break;
        case LocalHeaderField::uncompressedSize: p = {22, 4}; break;
        case LocalHeaderField::nameLength: p = {26, 2}; break;
        case LocalHeaderField::extraLength: p = {28, 2}; break;
        case LocalHeaderField::name: p = {30, nameBytes}; break;
        case LocalHeaderField::extra: p = {30 + nameBytes, extraBytes}; break;
        case LocalHeaderField::data: p = {30 + nameBytes + extraBytes, m.dataBytes}; break;
    }
    return {m.headerOffset + p.offset, m.headerOffset + p.offset + p.width};
}

std::vector<unsigned char> ZipArchive::cutInside(const std::vector<unsigned char>& image, std::size_t member,
                                                 LocalHeaderField field) const {
    const auto [first, second] = fieldRange(member, field);
    if (second <= first) throw std::invalid_argument("cutInside: the field is empty");
    return cutAt(image, static_cast<std::size_t>(first + 1));
}

std::vector<unsigned char> cutAt(const std::vector<unsigned char>& image, std::size_t n) {
    if (n > image.size()) throw std::invalid_argument("cutAt: beyond the image");
    return {image.begin(), image.begin() + static_cast<std::ptrdiff_t>(n)};
}

void writeBytes(const std::string& file, const std::vector<unsigned char>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("writeBytes: cannot write " + file);
}

}  // namespace velmo::testsupport
