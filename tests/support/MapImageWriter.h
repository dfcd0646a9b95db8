#pragma once
// Native map images for tests: sections written in file order into one BitWriter, a model of what
// was written, truncation, and placement of one or several images inside one file. Knows nothing
// of the engine's reading code.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BitWriter.h"
#include "support/TemporaryDirectory.h"

namespace velmo::testsupport {

struct HeaderEntryModel {
    std::size_t offset = 0;        // byte offset of the key length field
    std::size_t keyOffset = 0;     // byte offset of the key bytes
    std::size_t valueOffset = 0;   // byte offset of the value bytes
    std::string key;               // bytes as written
    std::string value;
};

// What an image holds, for comparing the engine's reading with what was written.
struct ImageModel {
    std::vector<HeaderEntryModel> entries;
    std::uint32_t declaredEntryCount = 0;
    std::uint64_t nameSectionBeginBit = 0;
    std::uint64_t nameSectionEndBit = 0;   // first bit after the section
    std::uint64_t tileDataBeginBit = 0;
    std::size_t size = 0;                  // bytes
    // Positions later sections record under their own names.
    std::map<std::string, std::uint64_t> marks;
};

class Section {
public:
    virtual ~Section() = default;
    virtual void write(BitWriter& out, ImageModel& model) const = 0;
};

// The two bytes the header reader skips.
class LeadingBytes : public Section {
public:
    explicit LeadingBytes(std::uint8_t first = 'K', std::uint8_t second = 'V') : first_(first), second_(second) {}
    void write(BitWriter& out, ImageModel& model) const override;

private:
    std::uint8_t first_;
    std::uint8_t second_;
};

// Key and value bytes in order; the declared count and each declared length can lie.
class HeaderSection : public Section {
public:
    struct Entry {
        std::string key;
        std::string value;
        std::optional<std::uint32_t> declaredKeyLength;
        std::optional<std::uint32_t> declaredValueLength;
    };

    HeaderSection& add(std::string key, std::string value);
    // The most recently added entry, to set its declared lengths.
    Entry& last() { return entries_.back(); }
    HeaderSection& declareCount(std::uint32_t count) {
        declaredCount_ = count;
        return *this;
    }
    const std::vector<Entry>& entries() const { return entries_; }
    void write(BitWriter& out, ImageModel& model) const override;

private:
    std::vector<Entry> entries_;
    std::optional<std::uint32_t> declaredCount_;
};

// A name section without tables: the table count, the index and data region sizes and their
// filler bytes.
class EmptyNameSection : public Section {
public:
    EmptyNameSection(std::uint32_t indexRegionSize = 0, std::uint32_t dataRegionSize = 0, std::uint8_t filler = 0x5A,
                     std::uint32_t tableCount = 0)
        : indexSize_(indexRegionSize), dataSize_(dataRegionSize), filler_(filler), tableCount_(tableCount) {}
    // Write fewer filler bytes than the sizes claim (a region cut short).
    EmptyNameSection& fillerBytes(std::size_t n) {
        fillerCount_ = n;
        return *this;
    }
    void write(BitWriter& out, ImageModel& model) const override;

private:
    std::uint32_t indexSize_;
    std::uint32_t dataSize_;
    std::uint8_t filler_;
    std::uint32_t tableCount_;
    std::optional<std::size_t> fillerCount_;
};

// Tile data as given bytes.
class OpaqueBytes : public Section {
public:
    explicit OpaqueBytes(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {}
    void write(BitWriter& out, ImageModel& model) const override;

private:
    std::vector<unsigned char> bytes_;
};

class MapImage {
public:
    template <typename S, typename... Args>
    S& add(Args&&... args) {
        auto s = std::make_unique<S>(std::forward<Args>(args)...);
        S& ref = *s;
        sections_.push_back(std::move(s));
        return ref;
    }

    // The first section of the type, or null.
    template <typename S>
    const S* find() const {
        for (const auto& s : sections_) {
            if (const auto* found = dynamic_cast<const S*>(s.get())) return found;
        }
        return nullptr;
    }

    // Writes every section in order; the model describes the result.
    std::vector<unsigned char> build();
    const ImageModel& model() const { return model_; }

    // The usual image: leading bytes, a header of the given entries, an empty name section, tiles.
    static MapImage standard(const std::vector<std::pair<std::string, std::string>>& entries,
                             std::vector<unsigned char> tiles = {});

private:
    std::vector<std::unique_ptr<Section>> sections_;
    ImageModel model_;
};

// The first n bytes.
std::vector<unsigned char> cut(const std::vector<unsigned char>& image, std::size_t n);

struct Placement {
    std::vector<unsigned char> bytes;
    std::size_t offset = 0;   // where the image starts in the file
    std::string member;       // non-empty: the map's path is "file#member"
};

struct PlacedMap {
    std::string path;      // the path to load
    std::string file;      // the file written
    std::uint32_t start = 0;
    std::uint32_t end = 0;
};

// Writes the images at their offsets (which must not overlap, in increasing order) with non-zero
// filler before, between and after them.
std::vector<PlacedMap> writeMapFile(const std::string& file, const std::vector<Placement>& images,
                                    std::size_t trailingFiller = 64, unsigned char filler = 0xC3);
// One image at offset 0 of its own file.
PlacedMap writeMapFile(const std::string& file, const std::vector<unsigned char>& image);

// A directory of its own, removed with everything in it on destruction.
using TempDir = velmo::test::TemporaryDirectory;

}  // namespace velmo::testsupport
