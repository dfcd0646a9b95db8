#pragma once
// The name section of a map image: text and numeric name tables and the name-feature index, with
// overrides of every definition word, count, width, region size and offset for corrupt variants,
// and a model of what was written. Text tables are sorted with the engine's name order of the
// compile time the image claims (that order has its own tests); nothing else of the engine is used.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "MapImageWriter.h"

namespace velmo::testsupport {

enum class NameTableKind { text = 0, signedInteger = 1, unsignedInteger = 2, floating = 3 };

// Overrides of what a table's definition declares.
struct NameTableOverrides {
    std::optional<std::uint8_t> nameTypeLength;
    std::optional<std::uint8_t> entryWidth;
    std::optional<std::uint32_t> kindWord;
    std::optional<std::uint32_t> secondWord;
    std::optional<std::uint32_t> thirdWord;
    std::optional<std::uint32_t> fourthWord;
};

// Overrides of a table's name-feature record.
struct FeatureRecordOverrides {
    std::optional<std::uint8_t> entryWidth;
    std::optional<std::uint32_t> offsetStart;
    std::optional<std::uint32_t> offsetEnd;
    std::optional<std::uint32_t> dataStart;
    std::optional<std::uint32_t> dataEnd;
};

struct NameTableSpec {
    NameTableKind kind = NameTableKind::text;
    std::string nameType;
    // Text tables: the names in any order, and per name (by its text) the element numbers of the
    // name-feature index.
    std::vector<std::string> names;
    std::vector<std::pair<std::string, std::vector<std::uint32_t>>> features;
    bool featureIndex = false;  // a list per name (empty lists for names without features)
    std::string featureText;    // the text of its name-feature record
    std::optional<unsigned> entryWidth;  // text default: the smallest that holds the largest offset
    // Numeric tables.
    unsigned numericEntryWidth = 8;
    unsigned exponentWidth = 0;    // floating
    std::int32_t offset = 0;       // integer tables
    std::int16_t offsetExponent = 0;  // floating: offset = mantissa x 10^exponent
    std::int16_t offsetMantissa = 0;
    std::int16_t scaleExponent = 0;
    std::int16_t scaleMantissa = 1;
    NameTableOverrides overrides;
    FeatureRecordOverrides featureOverrides;
};

struct NameTableModel {
    std::uint32_t number = 0;
    std::string nameType;
    NameTableKind kind = NameTableKind::text;
    std::vector<std::string> names;  // index order
    unsigned entryWidth = 0;
    // Absolute bit positions the reader should compute (text tables).
    std::uint64_t offsetArrayBit = 0;
    std::uint64_t offsetArrayEndBit = 0;
    std::uint64_t textDataBit = 0;
    std::uint64_t textDataEndBit = 0;
    // Per name in index order.
    std::vector<std::vector<std::uint32_t>> features;
    bool hasFeatureIndex = false;
    unsigned featureEntryWidth = 0;
    std::uint64_t featureOffsetBit = 0;
    std::uint64_t featureOffsetEndBit = 0;
    std::uint64_t featureDataBit = 0;
    std::uint64_t featureDataEndBit = 0;
};

struct NameSectionModel {
    std::uint64_t beginBit = 0;
    std::uint64_t definitionsEndBit = 0;  // P
    std::uint64_t endBit = 0;             // after the name-feature index when there is one
    std::uint32_t indexRegionSize = 0;
    std::uint32_t dataRegionSize = 0;
    std::uint64_t featureRecordsEndBit = 0;  // Q
    std::uint32_t featureIndexRegionSize = 0;
    std::uint32_t featureDataRegionSize = 0;
    std::vector<NameTableModel> tables;
};

class NameSection : public Section {
public:
    // compileTime: the "Public.Time.Compile" value the image's header holds; it picks the order of
    // the text tables' names. withFeatureIndex: write the name-feature index (the header must set
    // "Block.NameFeatureIndex" to match).
    explicit NameSection(std::uint32_t compileTime, bool withFeatureIndex = false)
        : compileTime_(compileTime), withFeatureIndex_(withFeatureIndex) {}

    NameTableSpec& text(std::string nameType, std::vector<std::string> names);
    NameTableSpec& numeric(NameTableKind kind, std::string nameType, unsigned entryWidth);

    std::optional<std::uint32_t> tableCount;
    std::optional<std::uint32_t> indexRegionSize;
    std::optional<std::uint32_t> dataRegionSize;
    std::uint32_t featureSkippedNumber = 0x12345678;
    std::optional<std::uint32_t> featureIndexRegionSize;
    std::optional<std::uint32_t> featureDataRegionSize;

    void write(BitWriter& out, ImageModel& model) const override;
    // Filled by write.
    const NameSectionModel& model() const { return model_; }

private:
    std::uint32_t compileTime_;
    bool withFeatureIndex_;
    std::vector<NameTableSpec> tables_;
    mutable NameSectionModel model_;
};

// Bits needed for value (at least 1).
unsigned bitsFor(std::uint64_t value);

// Compile times on either side of the switch to the ASCII folding.
constexpr std::uint32_t plainFoldingTime = 1280447999u;
constexpr std::uint32_t asciiFoldingTime = 1280448000u;

// An image under construction: leading bytes, a header holding the compile time, the
// name-feature index flag and the given entries, then the name section.
struct NameImage {
    MapImage image;
    HeaderSection* header;
    NameSection* names;

    explicit NameImage(std::uint32_t compileTime = asciiFoldingTime, bool featureIndex = false,
                       const std::vector<std::pair<std::string, std::string>>& entries = {});
};

}  // namespace velmo::testsupport
