#include "MapImageWriter.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace velmo::testsupport {

void LeadingBytes::write(BitWriter& out, ImageModel&) const {
    out.bits(first_, 8);
    out.bits(second_, 8);
}

HeaderSection& HeaderSection::add(std::string key, std::string value) {
    entries_.push_back({std::move(key), std::move(value), std::nullopt, std::nullopt});
    return *this;
}

void HeaderSection::write(BitWriter& out, ImageModel& model) const {
    out.align();
    model.declaredEntryCount = declaredCount_.value_or(static_cast<std::uint32_t>(entries_.size()));
    out.uint16BE(model.declaredEntryCount);
    for (const Entry& e : entries_) {
        HeaderEntryModel m;
        m.offset = out.bytePosition();
        out.uint32BE(e.declaredKeyLength.value_or(static_cast<std::uint32_t>(e.key.size())));
        m.keyOffset = out.bytePosition();
        out.bytes(e.key);
        out.uint32BE(e.declaredValueLength.value_or(static_cast<std::uint32_t>(e.value.size())));
        m.valueOffset = out.bytePosition();
        out.bytes(e.value);
        m.key = e.key;
        m.value = e.value;
        model.entries.push_back(std::move(m));
    }
}

void EmptyNameSection::write(BitWriter& out, ImageModel& model) const {
    out.align();
    model.nameSectionBeginBit = out.bitPosition();
    out.uint32BE(tableCount_);
    out.uint32BE(indexSize_);
    out.uint32BE(dataSize_);
    const std::size_t fill = fillerCount_.value_or(std::size_t{indexSize_} + dataSize_);
    for (std::size_t i = 0; i < fill; ++i) out.bits(filler_, 8);
    model.nameSectionEndBit = out.bitPosition();
    model.tileDataBeginBit = out.bitPosition();
}

void OpaqueBytes::write(BitWriter& out, ImageModel& model) const {
    out.align();
    model.tileDataBeginBit = out.bitPosition();
    out.bytes(bytes_.data(), bytes_.size());
}

std::vector<unsigned char> MapImage::build() {
    BitWriter out;
    model_ = ImageModel{};
    for (const auto& s : sections_) s->write(out, model_);
    model_.size = out.data().size();
    return out.data();
}

MapImage MapImage::standard(const std::vector<std::pair<std::string, std::string>>& entries,
                            std::vector<unsigned char> tiles) {
    MapImage image;
    image.add<LeadingBytes>();
    HeaderSection& header = image.add<HeaderSection>();
    for (const auto& [k, v] : entries) header.add(k, v);
    image.add<EmptyNameSection>();
    if (!tiles.empty()) image.add<OpaqueBytes>(std::move(tiles));
    return image;
}

std::vector<unsigned char> cut(const std::vector<unsigned char>& image, std::size_t n) {
    return {image.begin(), image.begin() + static_cast<std::ptrdiff_t>(n < image.size() ? n : image.size())};
}

std::vector<PlacedMap> writeMapFile(const std::string& file, const std::vector<Placement>& images,
                                    std::size_t trailingFiller, unsigned char filler) {
    std::vector<unsigned char> bytes;
    std::vector<PlacedMap> placed;
    for (const Placement& p : images) {
        if (p.offset < bytes.size()) throw std::invalid_argument("writeMapFile: images overlap");
        bytes.resize(p.offset, filler);
        bytes.insert(bytes.end(), p.bytes.begin(), p.bytes.end());
        PlacedMap m;
        m.file = file;
        m.path = p.member.empty() ? file : file + "#" + p.member;
        m.start = static_cast<std::uint32_t>(p.offset);
        m.end = static_cast<std::uint32_t>(p.offset + p.bytes.size());
        placed.push_back(m);
    }
    bytes.resize(bytes.size() + trailingFiller, filler);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("writeMapFile: cannot write " + file);
    return placed;
}

PlacedMap writeMapFile(const std::string& file, const std::vector<unsigned char>& image) {
    // Written as it is, without copies: large generated maps would not fit the allocator twice.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    if (!out) throw std::runtime_error("writeMapFile: cannot write " + file);
    return PlacedMap{file, file, 0, static_cast<std::uint32_t>(image.size())};
}

}  // namespace velmo::testsupport
