#pragma once
// A map's name tables: their definitions, read from the name section when the map is loaded, the
// name texts they give for a (table, index) pair, and iteration over a table's names.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string_view>

#include "base/Containers.h"
#include "engine/base/NameTable.h"

namespace com::kest::quor::base {

class BitReader;

class NameManager {
public:
    explicit NameManager(BitReader& reader) : reader_(reader) {}
    // Withdraws the tables from their name types.
    ~NameManager();
    NameManager(const NameManager&) = delete;
    NameManager& operator=(const NameManager&) = delete;

    // Reads the name section at startBit, then the name-feature index when nameFeatureIndex is set,
    // leaving the reader at the section's end. False for a corrupt section (the map is not loaded):
    // a field, a region, a table's offset array or text data, or a name's feature lists lying past
    // the map's data. Tables read before the failure stay registered until destruction.
    bool build(std::uint32_t startBit, bool nameFeatureIndex, std::uint32_t compileTime, std::uint16_t mapIndex);

    static NameKind nameKind(const NameTable& table) { return table.kind(); }
    // The text of name k. False, out unchanged, for a text table's k out of range or a text the
    // table's data does not hold; numeric tables write the value's decimal text for every k.
    static bool getName(const NameTable& table, std::uint32_t k, com::kest::base::KString& out);

    std::uint32_t tableCount() const { return tableCount_; }
    const NameTable& table(std::uint32_t i) const { return tables_[i]; }
    std::uint32_t startBit() const { return startBit_; }
    std::uint32_t indexRegionSize() const { return indexRegionSize_; }
    std::uint32_t dataRegionSize() const { return dataRegionSize_; }
    std::uint32_t nameFeatureIndexRegionSize() const { return nameFeatureIndexRegionSize_; }
    std::uint32_t nameFeatureDataRegionSize() const { return nameFeatureDataRegionSize_; }
    std::uint16_t mapIndex() const { return mapIndex_; }
    // Bits of a name index into table t; 0 for a table number the map does not have.
    std::uint32_t indexWidth(std::uint32_t table) const { return table < tableCount_ ? tables_[table].indexWidth : 0; }

private:
    bool readDefinition(NameTable& table);
    bool readNameFeatureIndex();
    // The reads since bit from stayed inside the map's data (and did not wrap around 2^32 bits).
    bool readInside(std::uint32_t from) const;

    BitReader& reader_;
    std::uint32_t startBit_ = 0;
    com::kest::base::KVector<NameTable> tables_;
    std::uint32_t tableCount_ = 0;
    std::uint32_t indexRegionSize_ = 0;
    std::uint32_t dataRegionSize_ = 0;
    std::uint32_t nameFeatureIndexRegionSize_ = 0;
    std::uint32_t nameFeatureDataRegionSize_ = 0;
    std::uint16_t mapIndex_ = 0xFFFF;
    std::uint64_t dataEnd_ = 0;  // bits
    // Tables counted in their name types' entries, withdrawn at destruction.
    std::uint32_t registered_ = 0;
};

// The names of one table in index order; dereferencing reads the current name into the
// iterator's own buffer.
class NameIterator {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;

    NameIterator() = default;
    // At the first name, or past the last with atEnd.
    NameIterator(const NameTable& table, bool atEnd);

    std::string_view operator*();
    std::string_view operator[](difference_type n) const { return *(*this + n); }

    NameIterator& operator++() { ++index_; return *this; }
    NameIterator operator++(int) { NameIterator old = *this; ++index_; return old; }
    NameIterator& operator--() { --index_; return *this; }
    NameIterator operator--(int) { NameIterator old = *this; --index_; return old; }
    NameIterator& operator+=(difference_type n) { index_ += n; return *this; }
    NameIterator& operator-=(difference_type n) { index_ -= n; return *this; }
    friend NameIterator operator+(NameIterator it, difference_type n) { return it += n; }
    friend NameIterator operator+(difference_type n, NameIterator it) { return it += n; }
    friend NameIterator operator-(NameIterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const NameIterator& a, const NameIterator& b) {
        return a.index_ - b.index_;
    }
    friend bool operator==(const NameIterator& a, const NameIterator& b) { return a.index_ == b.index_; }
    friend auto operator<=>(const NameIterator& a, const NameIterator& b) { return a.index_ <=> b.index_; }

    const NameTable* table() const { return table_; }
    std::int64_t index() const { return index_; }

private:
    const NameTable* table_ = nullptr;
    // Wide enough for every index of a table of 2^32 - 1 names and the steps between them.
    std::int64_t index_ = 0;
    com::kest::base::KString text_;
};

struct NameRange {
    NameIterator first;
    NameIterator last;

    NameRange() = default;
    explicit NameRange(const NameTable& table) : first(table, false), last(table, true) {}
    NameIterator begin() const { return first; }
    NameIterator end() const { return last; }
};

}  // namespace com::kest::quor::base
