#include "engine/access/NameRecord.h"

#include <utility>

#include "base/CIntegerText.h"
#include "engine/base/BitReader.h"
#include "engine/base/Map.h"
#include "engine/base/MapManager.h"
#include "engine/base/NameManager.h"
#include "engine/base/NameMatching.h"
#include "engine/base/NameTable.h"
#include "engine/base/NameTypeEntry.h"
#include "engine/base/NamedPools.h"

namespace com::kest::quor::access {

using base::NameTable;
using com::kest::base::KString;

namespace {

// The bounds of name k's list; an entry beyond the offset array or a list outside the data region
// gives an empty list, so no walk can run away.
struct ListBounds {
    std::uint32_t start;
    std::uint32_t end;
};

ListBounds listBounds(const base::NameFeatureIndex& index, std::uint32_t k) {
    const std::uint64_t width = index.entryWidth;
    const std::uint64_t firstEntry = std::uint64_t{index.offsetStart} + width * k;
    if (firstEntry + 2 * width > index.offsetEnd) return {index.dataStart, index.dataStart};
    index.reader->setPosition(static_cast<std::uint32_t>(firstEntry));
    const std::uint32_t s = index.reader->readBits(index.entryWidth);
    const std::uint32_t e = index.reader->readBits(index.entryWidth);
    const std::uint64_t start = std::uint64_t{index.dataStart} + 32 * std::uint64_t{s};
    const std::uint64_t end = std::uint64_t{index.dataStart} + 32 * std::uint64_t{e};
    if (start > index.dataEnd) return {index.dataStart, index.dataStart};
    const auto start32 = static_cast<std::uint32_t>(start);
    if (end < start || end > index.dataEnd) return {start32, start32};
    return {start32, static_cast<std::uint32_t>(end)};
}

}  // namespace

void NameFeatureCursor::init(const NameRecord& record, bool endFlag) {
    current = ElementId{};
    current.mapWord = record.mapIndex;
    value = 0;
    const base::NameFeatureIndex* index = record.table != nullptr ? record.table->nameFeatureIndex.get() : nullptr;
    if (index == nullptr || index->reader == nullptr) {
        reader = nullptr;
        start = 0;
        end = 0;
        return;
    }
    reader = index->reader;
    const ListBounds bounds = listBounds(*index, record.nameNumber);
    start = endFlag ? bounds.end : bounds.start;
    end = bounds.end;
}

std::uint32_t NameFeatureCursor::next() {
    reader->setPosition(start);
    value = reader->readInt32();
    start += 32;
    return value;
}

NameRecord::NameRecord(const NameRecordHead& head)
    : reserved(head.reserved),
      nameType(head.nameType),
      nameNumber(head.nameNumber),
      extra(head.extra),
      mapIndex(head.mapIndex) {}

NameRecord::NameRecord(std::uint16_t mapIndexValue, std::uint32_t nameTypeValue, std::uint32_t nameNumberValue,
                       std::uint32_t extraValue)
    : nameType(nameTypeValue), nameNumber(nameNumberValue), extra(extraValue), mapIndex(mapIndexValue) {}

bool NameRecord::attach(const base::NameManager& manager) {
    if (nameType >= manager.tableCount()) return false;
    table = &manager.table(nameType);
    // A numeric table's fifth word is its scale: such tables have a name for every number.
    return table->hasName(nameNumber);
}

void NameRecord::resolveText() {
    if (table != nullptr && resolved != 0) return;
    base::Map* map = base::MapManager::instance().getMap(mapIndex);
    if (map == nullptr || nameType >= map->names().tableCount()) {
        text.clear();
        return;
    }
    const NameTable& t = map->names().table(nameType);
    // A name number the table does not hold leaves the record unresolved, so no caller takes an
    // unread text for the name.
    if (!base::NameManager::getName(t, nameNumber, text)) {
        text.clear();
        return;
    }
    resolved = 1;
    table = &t;
}

bool NameRecord::resolve() {
    base::Map* map = base::MapManager::instance().getMap(mapIndex);
    if (map == nullptr || nameType >= map->names().tableCount()) return false;
    map->touch();
    resolveText();
    return resolved != 0;
}

const char* NameRecord::typeName() const { return table != nullptr ? table->typeName() : nullptr; }

const KString& NameRecord::foldedText() {
    if (folded.empty() && table != nullptr) base::foldText(text, folded, table->foldVariant());
    return folded;
}

bool NameRecord::toInteger(std::int32_t& out) const {
    if (table == nullptr || resolved == 0) return false;
    if (table->kind() != base::nameKindText) {
        out = static_cast<std::int32_t>(table->unsignedValue(nameNumber));
        return true;
    }
    // An empty text holds no number.
    if (text.empty()) return false;
    const char* end = nullptr;
    const std::int32_t value = com::kest::base::strtol32(text.c_str(), &end, 0);
    if (end != text.c_str() + text.size()) return false;
    out = value;
    return true;
}

NameFeatureCursor NameRecord::featuresBegin() const {
    NameFeatureCursor cursor;
    cursor.init(*this, false);
    return cursor;
}

NameFeatureCursor NameRecord::featuresEnd() const {
    NameFeatureCursor cursor;
    cursor.init(*this, true);
    return cursor;
}

bool NameRecordList::getNameOfType(const char* nameType, KString& out) {
    if (nameType == nullptr) return false;
    if (stale != 0) {
        stale = 0;
        staleCount = 0;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        NameRecord& record = storage[i];
        if (record.typeName() != nameType) continue;
        record.resolveText();
        if (&out != &record.text) out = record.text;
        return true;
    }
    return false;
}

bool NameRecordList::getNameOfTypeText(const char* nameType, KString& out) {
    if (nameType == nullptr) return false;
    return getNameOfType(base::internNameType(nameType, 0, false), out);
}

NameRecord* NameRecordList::record(std::int32_t i, bool resolve) {
    if (i < 0 || static_cast<std::uint32_t>(i) >= count) return nullptr;
    NameRecord& r = storage[static_cast<std::uint32_t>(i)];
    if (resolve && r.resolved == 0) r.resolve();
    return &r;
}

const char* NameRecordList::typeAt(std::int32_t i) const {
    if (i < 0 || static_cast<std::uint32_t>(i) >= count) return nullptr;
    return storage[static_cast<std::uint32_t>(i)].typeName();
}

bool NameRecordList::textAt(std::int32_t i, KString& out) {
    NameRecord* r = record(i, true);
    if (r == nullptr) return false;
    out = r->text;
    return true;
}

void NameRecordList::clear() {
    stale = 1;
    staleCount = 1;
    count = 0;
    reserved = 0;
    storage.clear();
}

void NameRecordList::reserve(std::uint32_t n) {
    if (reserved >= n) return;
    storage.resize(n, NameRecord(0, 0xFFFFFFFFu, 0xFFFFFFFFu, 0));
    reserved = n;
    first = storage.data();
}

void NameRecordList::resize(std::uint32_t n) {
    reserve(n);
    count = n;
}

NameRecord& NameRecordList::push_back(const NameRecord& record) {
    if (count < reserved) {
        storage[count] = record;
    } else {
        // The record may lie in the storage that grows.
        NameRecord copy = record;
        reserve(count + 1);
        storage[count] = std::move(copy);
    }
    ++count;
    return storage[count - 1];
}

void NameRecordList::assign(const NameRecordList& source) {
    if (&source == this) return;
    count = 0;
    if (source.count == 0) return;
    storage.reserve(source.count);
    for (std::uint32_t i = 0; i < source.count; ++i) push_back(source.storage[i]);
}

std::uint8_t nameTypeAttribute(const char* nameType) { return (*base::NameTypeEntry::get(nameType))->attribute; }

}  // namespace com::kest::quor::access
