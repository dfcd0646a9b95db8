#include "NameSectionWriter.h"

#include <algorithm>
#include <map>

#include "engine/base/NameMatching.h"

namespace velmo::testsupport {

namespace {

// Maps compiled after this instant sort their names in the ASCII folding's order.
constexpr std::uint32_t lastPlainFoldingTime = 1280447999u;

std::uint64_t bytesFor(std::uint64_t bits) { return (bits + 7) / 8; }

std::vector<std::string> sortedNames(std::vector<std::string> names, std::uint32_t compileTime) {
    const bool ascii = compileTime > lastPlainFoldingTime;
    std::stable_sort(names.begin(), names.end(), [ascii](const std::string& a, const std::string& b) {
        return ascii ? com::kest::quor::base::nameLessAscii(a, b) : com::kest::quor::base::nameLess(a, b);
    });
    return names;
}

std::vector<std::uint32_t> featuresOf(const NameTableSpec& spec, const std::string& name) {
    for (const auto& [text, numbers] : spec.features) {
        if (text == name) return numbers;
    }
    return {};
}

struct TextLayout {
    std::vector<std::uint64_t> offsets;  // n + 1 entries
    unsigned width = 0;
    std::uint64_t kindRelative = 0;    // bits from P
    std::uint64_t secondRelative = 0;
    std::uint64_t thirdRelative = 0;   // bytes from the data region
    std::uint64_t fourthRelative = 0;
};

struct FeatureLayout {
    bool present = false;
    std::vector<std::uint64_t> offsets;  // in 32-bit units from the table's data start
    std::vector<std::uint32_t> numbers;
    unsigned width = 0;
    std::uint64_t offsetStart = 0;  // bits from Q
    std::uint64_t offsetEnd = 0;
    std::uint64_t dataStart = 0;    // bytes from the feature data region
    std::uint64_t dataEnd = 0;
};

void writeInt16(BitWriter& out, std::int16_t value) { out.uint16BE(static_cast<std::uint16_t>(value)); }

}  // namespace

unsigned bitsFor(std::uint64_t value) {
    unsigned n = 1;
    while (n < 64 && (value >> n) != 0) ++n;
    return n;
}

NameImage::NameImage(std::uint32_t compileTime, bool featureIndex,
                     const std::vector<std::pair<std::string, std::string>>& entries) {
    image.add<LeadingBytes>();
    header = &image.add<HeaderSection>();
    header->add("Public.Time.Compile", std::to_string(compileTime));
    header->add("Block.NameFeatureIndex", featureIndex ? "true" : "false");
    for (const auto& [k, v] : entries) header->add(k, v);
    names = &image.add<NameSection>(compileTime, featureIndex);
}

NameTableSpec& NameSection::text(std::string nameType, std::vector<std::string> names) {
    NameTableSpec spec;
    spec.kind = NameTableKind::text;
    spec.nameType = std::move(nameType);
    spec.names = std::move(names);
    spec.featureText = spec.nameType;
    tables_.push_back(std::move(spec));
    return tables_.back();
}

NameTableSpec& NameSection::numeric(NameTableKind kind, std::string nameType, unsigned entryWidth) {
    NameTableSpec spec;
    spec.kind = kind;
    spec.nameType = std::move(nameType);
    spec.numericEntryWidth = entryWidth;
    spec.featureText = spec.nameType;
    tables_.push_back(std::move(spec));
    return tables_.back();
}

void NameSection::write(BitWriter& out, ImageModel& image) const {
    out.align();
    model_ = NameSectionModel{};
    model_.beginBit = out.bitPosition();
    image.nameSectionBeginBit = model_.beginBit;

    // Layout of the index and data regions.
    std::vector<TextLayout> layouts(tables_.size());
    std::vector<std::vector<std::string>> names(tables_.size());
    std::uint64_t indexBytes = 0;
    std::uint64_t dataBytes = 0;
    for (std::size_t i = 0; i < tables_.size(); ++i) {
        const NameTableSpec& spec = tables_[i];
        if (spec.kind != NameTableKind::text) continue;
        names[i] = sortedNames(spec.names, compileTime_);
        TextLayout& l = layouts[i];
        l.offsets.push_back(0);
        for (const std::string& n : names[i]) l.offsets.push_back(l.offsets.back() + n.size());
        l.width = spec.entryWidth.value_or(bitsFor(l.offsets.back()));
        l.kindRelative = 8 * indexBytes;
        l.secondRelative = l.kindRelative + l.offsets.size() * l.width;
        indexBytes += bytesFor(l.offsets.size() * l.width);
        l.thirdRelative = dataBytes;
        l.fourthRelative = dataBytes + l.offsets.back();
        dataBytes += l.offsets.back();
    }
    model_.indexRegionSize = indexRegionSize.value_or(static_cast<std::uint32_t>(indexBytes));
    model_.dataRegionSize = dataRegionSize.value_or(static_cast<std::uint32_t>(dataBytes));

    out.uint32BE(tableCount.value_or(static_cast<std::uint32_t>(tables_.size())));
    out.uint32BE(model_.indexRegionSize);
    out.uint32BE(model_.dataRegionSize);
    for (std::size_t i = 0; i < tables_.size(); ++i) {
        const NameTableSpec& spec = tables_[i];
        const NameTableOverrides& o = spec.overrides;
        const TextLayout& l = layouts[i];
        out.bits(o.nameTypeLength.value_or(static_cast<std::uint8_t>(spec.nameType.size())), 8);
        out.bytes(spec.nameType);
        switch (spec.kind) {
            case NameTableKind::text:
                out.bits(o.entryWidth.value_or(static_cast<std::uint8_t>(l.width)), 8);
                out.uint32BE(o.kindWord.value_or(static_cast<std::uint32_t>(l.kindRelative)));
                out.uint32BE(o.secondWord.value_or(static_cast<std::uint32_t>(l.secondRelative)));
                out.uint32BE(o.thirdWord.value_or(static_cast<std::uint32_t>(l.thirdRelative)));
                out.uint32BE(o.fourthWord.value_or(static_cast<std::uint32_t>(l.fourthRelative)));
                break;
            case NameTableKind::floating:
                out.bits(o.entryWidth.value_or(static_cast<std::uint8_t>(spec.numericEntryWidth)), 8);
                out.uint32BE(o.kindWord.value_or(0xFFFFFFFDu));
                out.uint32BE(o.secondWord.value_or(spec.exponentWidth));
                writeInt16(out, spec.offsetExponent);
                writeInt16(out, spec.offsetMantissa);
                writeInt16(out, spec.scaleExponent);
                writeInt16(out, spec.scaleMantissa);
                break;
            default:
                out.bits(o.entryWidth.value_or(static_cast<std::uint8_t>(spec.numericEntryWidth)), 8);
                out.uint32BE(o.kindWord.value_or(spec.kind == NameTableKind::signedInteger ? 0xFFFFFFFEu : 0xFFFFFFFFu));
                out.uint32BE(o.secondWord.value_or(0));
                out.uint32BE(o.thirdWord.value_or(static_cast<std::uint32_t>(spec.offset)));
                writeInt16(out, spec.scaleExponent);
                writeInt16(out, spec.scaleMantissa);
                break;
        }
    }
    const std::uint64_t p = out.bitPosition();
    model_.definitionsEndBit = p;

    // Index region, then data region, as laid out above.
    for (std::size_t i = 0; i < tables_.size(); ++i) {
        if (tables_[i].kind != NameTableKind::text) continue;
        for (std::uint64_t offset : layouts[i].offsets) out.bits(offset, layouts[i].width);
        out.align();
    }
    for (std::size_t i = 0; i < tables_.size(); ++i) {
        for (const std::string& n : names[i]) out.bytes(n);
    }

    for (std::size_t i = 0; i < tables_.size(); ++i) {
        const NameTableSpec& spec = tables_[i];
        const TextLayout& l = layouts[i];
        NameTableModel t;
        t.number = static_cast<std::uint32_t>(i);
        t.nameType = spec.nameType;
        t.kind = spec.kind;
        t.names = names[i];
        t.entryWidth = spec.kind == NameTableKind::text ? l.width : spec.numericEntryWidth;
        if (spec.kind == NameTableKind::text) {
            t.offsetArrayBit = p + l.kindRelative;
            t.offsetArrayEndBit = p + l.secondRelative;
            t.textDataBit = p + 8 * (indexBytes + l.thirdRelative);
            t.textDataEndBit = p + 8 * (indexBytes + l.fourthRelative);
            for (const std::string& n : t.names) t.features.push_back(featuresOf(spec, n));
        }
        model_.tables.push_back(std::move(t));
    }

    // A map without name tables has no name-feature index, whatever its header's flag says.
    if (withFeatureIndex_ && !tables_.empty()) {
        std::vector<FeatureLayout> features(tables_.size());
        std::uint64_t featureIndexBytes = 0;
        std::uint64_t featureDataBytes = 0;
        for (std::size_t i = 0; i < tables_.size(); ++i) {
            const NameTableSpec& spec = tables_[i];
            if (spec.kind != NameTableKind::text || !spec.featureIndex) continue;
            FeatureLayout& f = features[i];
            f.offsets.push_back(0);
            for (const auto& list : model_.tables[i].features) {
                f.numbers.insert(f.numbers.end(), list.begin(), list.end());
                f.offsets.push_back(f.offsets.back() + list.size());
            }
            f.present = !f.numbers.empty();
            f.width = bitsFor(f.offsets.back());
            f.offsetStart = 8 * featureIndexBytes;
            f.offsetEnd = f.offsetStart + f.offsets.size() * f.width;
            featureIndexBytes += bytesFor(f.offsets.size() * f.width);
            f.dataStart = featureDataBytes;
            f.dataEnd = featureDataBytes + 4 * f.numbers.size();
            featureDataBytes += 4 * f.numbers.size();
        }
        model_.featureIndexRegionSize = featureIndexRegionSize.value_or(static_cast<std::uint32_t>(featureIndexBytes));
        model_.featureDataRegionSize = featureDataRegionSize.value_or(static_cast<std::uint32_t>(featureDataBytes));
        out.uint32BE(featureSkippedNumber);
        out.uint32BE(model_.featureIndexRegionSize);
        out.uint32BE(model_.featureDataRegionSize);
        for (std::size_t i = 0; i < tables_.size(); ++i) {
            const NameTableSpec& spec = tables_[i];
            const FeatureRecordOverrides& o = spec.featureOverrides;
            const FeatureLayout& f = features[i];
            out.bits(spec.featureText.size(), 8);
            out.bytes(spec.featureText);
            out.bits(o.entryWidth.value_or(static_cast<std::uint8_t>(f.width)), 8);
            out.uint32BE(o.offsetStart.value_or(static_cast<std::uint32_t>(f.offsetStart)));
            out.uint32BE(o.offsetEnd.value_or(static_cast<std::uint32_t>(f.offsetEnd)));
            out.uint32BE(o.dataStart.value_or(static_cast<std::uint32_t>(f.dataStart)));
            out.uint32BE(o.dataEnd.value_or(static_cast<std::uint32_t>(f.dataEnd)));
        }
        const std::uint64_t q = out.bitPosition();
        model_.featureRecordsEndBit = q;
        for (const FeatureLayout& f : features) {
            if (f.offsets.empty()) continue;
            for (std::uint64_t offset : f.offsets) out.bits(offset, f.width);
            out.align();
        }
        for (const FeatureLayout& f : features) {
            for (std::uint32_t number : f.numbers) out.uint32LE(number);
        }
        for (std::size_t i = 0; i < tables_.size(); ++i) {
            const FeatureLayout& f = features[i];
            NameTableModel& t = model_.tables[i];
            t.hasFeatureIndex = f.present;
            if (!f.present) continue;
            t.featureEntryWidth = f.width;
            t.featureOffsetBit = q + f.offsetStart;
            t.featureOffsetEndBit = q + f.offsetEnd;
            t.featureDataBit = q + 8 * (featureIndexBytes + f.dataStart);
            t.featureDataEndBit = q + 8 * (featureIndexBytes + f.dataEnd);
        }
    }

    model_.endBit = out.bitPosition();
    image.nameSectionEndBit = model_.endBit;
    image.tileDataBeginBit = model_.endBit;
}

}  // namespace velmo::testsupport
