#include "engine/base/NameManager.h"

#include <algorithm>
#include <cmath>

#include "engine/base/BitReader.h"
#include "engine/base/CSpaceTrim.h"
#include "engine/base/NameTypeEntry.h"
#include "engine/base/NamedPools.h"

namespace com::kest::quor::base {

using com::kest::base::KString;

namespace {

// The smallest table definition: name length, entry width and four words.
constexpr std::uint64_t minimumDefinitionBytes = 18;

bool fits32(std::uint64_t value) { return value <= 0xFFFFFFFFu; }

std::uint32_t bitLength(std::uint32_t value) {
    std::uint32_t bits = 0;
    while (value != 0) {
        ++bits;
        value >>= 1;
    }
    return bits;
}

// The length of the side word's ending after "link" or "recht", 0 when none follows.
std::size_t sideEnding(std::string_view rest) {
    auto starts = [rest](std::string_view ending) { return rest.substr(0, ending.size()) == ending; };
    if (starts("er ") || starts("es ")) return 3;
    if (starts("e ")) return 2;
    if (starts("sseitiger ")) return 10;
    if (starts("sseitige ")) return 9;
    if (starts("sseitiges ")) return 10;
    return 0;
}

}  // namespace

void NameTypeEntry::classifySide(const char* nameType) {
    if (side != 0) return;
    const std::string_view t = nameType != nullptr ? nameType : "";
    auto assign = [this](std::uint8_t s, std::string_view base) {
        side = s;
        base = trimCSpace(base);
        baseName.assign(base.data(), base.size());
    };
    if (t.substr(0, 4) == "link") {
        if (const std::size_t n = sideEnding(t.substr(4)); n != 0) return assign(2, t.substr(4 + n));
    } else if (t.substr(0, 5) == "recht") {
        if (const std::size_t n = sideEnding(t.substr(5)); n != 0) return assign(3, t.substr(5 + n));
    } else if (const std::size_t at = t.find("(links)"); at != std::string_view::npos) {
        return assign(2, t.substr(0, at));
    } else if (const std::size_t at2 = t.find("(rechts)"); at2 != std::string_view::npos) {
        return assign(3, t.substr(0, at2));
    }
    side = 1;
    baseName.assign(t.data(), t.size());
}

void NameTypeEntry::clearAllQueryMarks() {
    StringPool& pool = nameTypePool();
    for (auto it = pool.begin(); it != pool.end(); ++it) {
        NameTypeEntry* entry = *pool.headerSlot<NameTypeEntry*>(*it);
        if (entry != nullptr) entry->queryMark = 0;
    }
}

NameManager::~NameManager() {
    if (!nameTypePoolLiving) return;
    for (std::uint32_t i = 0; i < registered_; ++i) {
        NameTypeEntry* entry = *NameTypeEntry::get(tables_[i].nameType);
        entry->tables.withdraw(mapIndex_);
        --entry->totalTables;
    }
}

bool NameManager::readInside(std::uint32_t from) const {
    const std::uint32_t at = reader_.position();
    // A position below where the read began has wrapped around 2^32 bits.
    return at >= from && at <= dataEnd_;
}

bool NameManager::build(std::uint32_t startBit, bool nameFeatureIndex, std::uint32_t compileTime,
                        std::uint16_t mapIndex) {
    startBit_ = startBit;
    mapIndex_ = mapIndex;
    dataEnd_ = reader_.source().sizeInBits();
    reader_.setPosition(startBit);
    const std::uint32_t count = reader_.readUInt32();
    indexRegionSize_ = reader_.readUInt32();
    dataRegionSize_ = reader_.readUInt32();
    if (!readInside(startBit)) return false;
    // Every definition takes at least 18 bytes of what is left of the map.
    if (std::uint64_t{count} * minimumDefinitionBytes * 8 > dataEnd_ - reader_.position()) return false;

    // Grown as definitions are read, so a count that lies costs no more than the bytes behind it.
    tables_.reserve(std::min<std::uint32_t>(count, 1024));
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t definitionStart = reader_.position();
        NameTable& table = tables_.emplace_back();
        tableCount_ = i + 1;
        table.tableNumber = i;
        table.reader = &reader_;
        table.compileTime = compileTime;
        KString name;
        reader_.readStringInto(reader_.readByte(), name);
        table.nameType = internNameType(name);
        NameTypeEntry& entry = **NameTypeEntry::get(table.nameType);
        entry.classifySide(table.nameType);
        entry.tables.add(mapIndex, static_cast<std::int32_t>(i));
        ++entry.totalTables;
        ++registered_;
        if (!readDefinition(table) || !readInside(definitionStart)) return false;
    }

    const std::uint64_t p = reader_.position();
    for (std::uint32_t i = 0; i < count; ++i) {
        NameTable& table = tables_[i];
        if (table.kind() != nameKindText) continue;
        const std::uint64_t kindWord = p + table.kindWord;
        const std::uint64_t secondWord = p + table.secondWord;
        const std::uint64_t thirdWord = p + 8 * (std::uint64_t{indexRegionSize_} + table.thirdWord);
        const std::uint64_t fourthWord = p + 8 * (std::uint64_t{indexRegionSize_} + table.fourthWord);
        // Offset array and text data inside the map: a lying word would make a table of
        // billions of names out of a few bytes.
        for (std::uint64_t word : {kindWord, secondWord, thirdWord, fourthWord}) {
            if (!fits32(word) || word > dataEnd_) return false;
        }
        table.kindWord = static_cast<std::uint32_t>(kindWord);
        table.secondWord = static_cast<std::uint32_t>(secondWord);
        table.thirdWord = static_cast<std::uint32_t>(thirdWord);
        table.fourthWord = static_cast<std::uint32_t>(fourthWord);
    }
    const std::uint64_t end = p + 8 * (std::uint64_t{indexRegionSize_} + dataRegionSize_);
    if (!fits32(end) || end > dataEnd_) return false;
    reader_.setPosition(static_cast<std::uint32_t>(end));

    if (nameFeatureIndex && count != 0) return readNameFeatureIndex();
    return true;
}

bool NameManager::readDefinition(NameTable& table) {
    table.entryWidth = reader_.readByte();
    const auto storedKind = static_cast<std::int32_t>(reader_.readUInt32());
    table.kindCode = nameKindOf(storedKind);
    table.kindWord = static_cast<std::uint32_t>(storedKind);
    if (table.kindCode == nameKindInvalid) return false;
    table.secondWord = reader_.readUInt32();
    if (table.kindCode == nameKindSigned || table.kindCode == nameKindUnsigned) table.secondWord = 0;
    if (table.kindCode == nameKindFloating) {
        const auto exponent = static_cast<std::int16_t>(reader_.readUInt16());
        const auto mantissa = static_cast<std::int16_t>(reader_.readUInt16());
        table.floatingOffset = mantissa * std::pow(10.0, exponent);
    } else {
        table.thirdWord = reader_.readUInt32();
    }
    if (table.kindCode == nameKindText) {
        table.fourthWord = reader_.readUInt32();
        // Offsets of one name and the next, at least one entry for one name.
        if (table.entryWidth < 1 || table.entryWidth > 32) return false;
        if (std::uint64_t{table.secondWord} < std::uint64_t{table.kindWord} + table.entryWidth) return false;
        const std::uint32_t names = (table.secondWord - table.kindWord) / table.entryWidth - 1;
        table.fifthWord = names;
        table.indexWidth = names <= 1 ? 0 : bitLength(names - 1);
        return true;
    }
    if (table.entryWidth > 32) return false;
    table.indexWidth = table.entryWidth;
    const auto exponent = static_cast<std::int16_t>(reader_.readUInt16());
    const auto mantissa = static_cast<std::int16_t>(reader_.readUInt16());
    table.fourthWord = static_cast<std::uint32_t>(static_cast<std::int32_t>(exponent));
    table.fifthWord = static_cast<std::uint32_t>(static_cast<std::int32_t>(mantissa));
    table.scale = mantissa * std::pow(10.0, exponent);
    return true;
}

bool NameManager::readNameFeatureIndex() {
    const std::uint32_t begin = reader_.position();
    reader_.readUInt32();  // not used
    nameFeatureIndexRegionSize_ = reader_.readUInt32();
    nameFeatureDataRegionSize_ = reader_.readUInt32();
    if (!readInside(begin)) return false;
    struct Record {
        std::uint32_t entryWidth, offsetStart, offsetEnd, dataStart, dataEnd;
    };
    com::kest::base::KVector<Record> records(tableCount_);
    for (Record& r : records) {
        const std::uint32_t recordStart = reader_.position();
        const std::uint32_t textLength = reader_.readByte();
        reader_.setPosition(reader_.position() + 8 * textLength);
        r.entryWidth = reader_.readByte();
        r.offsetStart = reader_.readUInt32();
        r.offsetEnd = reader_.readUInt32();
        r.dataStart = reader_.readUInt32();
        r.dataEnd = reader_.readUInt32();
        if (!readInside(recordStart)) return false;
    }
    const std::uint64_t q = reader_.position();
    const std::uint64_t dataRegion = q + 8 * std::uint64_t{nameFeatureIndexRegionSize_};
    const std::uint64_t end = dataRegion + 8 * std::uint64_t{nameFeatureDataRegionSize_};
    if (!fits32(end) || end > dataEnd_) return false;
    for (std::uint32_t i = 0; i < tableCount_; ++i) {
        const Record& r = records[i];
        if (r.dataStart == r.dataEnd) continue;
        const std::uint64_t offsetStart = q + r.offsetStart;
        const std::uint64_t offsetEnd = q + r.offsetEnd;
        const std::uint64_t dataStart = dataRegion + 8 * std::uint64_t{r.dataStart};
        const std::uint64_t dataEnd = dataRegion + 8 * std::uint64_t{r.dataEnd};
        // Lists outside the map fail it, as a lying table does.
        for (std::uint64_t bound : {offsetStart, offsetEnd, dataStart, dataEnd}) {
            if (!fits32(bound) || bound > dataEnd_) return false;
        }
        // A record that does not fit its regions gives the table no index; the map still loads.
        if (r.entryWidth == 0 || r.entryWidth > 32) continue;
        if (offsetStart > offsetEnd || offsetEnd > dataRegion) continue;
        if (dataStart > dataEnd || dataEnd > end) continue;
        auto index = std::make_unique<NameFeatureIndex>();
        index->entryWidth = r.entryWidth;
        index->offsetStart = static_cast<std::uint32_t>(offsetStart);
        index->offsetEnd = static_cast<std::uint32_t>(offsetEnd);
        index->dataStart = static_cast<std::uint32_t>(dataStart);
        index->dataEnd = static_cast<std::uint32_t>(dataEnd);
        index->reader = &reader_;
        tables_[i].nameFeatureIndex = std::move(index);
    }
    reader_.setPosition(static_cast<std::uint32_t>(end));
    return true;
}

bool NameManager::getName(const NameTable& table, std::uint32_t k, KString& out) {
    if (table.kind() != nameKindText) {
        if (table.kind() == nameKindInvalid) return false;
        out = table.numberText(k);
        return true;
    }
    if (k >= table.nameCount() || table.reader == nullptr) return false;
    BitReader& reader = *table.reader;
    reader.setPosition(table.kindWord + k * table.entryWidth);
    const std::uint32_t s = reader.readBits(table.entryWidth);
    const std::uint32_t e = reader.readBits(table.entryWidth);
    const std::uint64_t textEnd = std::uint64_t{table.thirdWord} + 8 * std::uint64_t{e};
    // Inside the table's data, and inside the map, so a corrupt offset cannot size a huge text.
    if (s > e || textEnd > table.fourthWord || textEnd > reader.source().sizeInBits()) return false;
    reader.setPosition(table.thirdWord + 8 * s);
    reader.readStringInto(e - s, out);
    return true;
}

NameIterator::NameIterator(const NameTable& table, bool atEnd)
    : table_(&table), index_(atEnd && table.kind() == nameKindText ? std::int64_t{table.nameCount()} : 0) {}

std::string_view NameIterator::operator*() {
    if (table_ == nullptr || index_ < 0 || index_ > std::int64_t{0xFFFFFFFF} ||
        !NameManager::getName(*table_, static_cast<std::uint32_t>(index_), text_)) {
        text_.clear();
    }
    return text_;
}

}  // namespace com::kest::quor::base
