#pragma once
// One name table of a map: its definition as read from the name section, and the numbers that
// numeric tables compute from a name's index instead of storing texts.
#include <cstdint>
#include <memory>

#include "base/Containers.h"

namespace com::kest::quor::base {

class BitReader;

// Where the features that bear each name of one table are listed.
struct NameFeatureIndex {
    std::uint32_t entryWidth = 0;  // bits per offset-array entry
    std::uint32_t offsetStart = 0;  // absolute bit positions
    std::uint32_t offsetEnd = 0;
    std::uint32_t dataStart = 0;
    std::uint32_t dataEnd = 0;
    BitReader* reader = nullptr;
};

enum NameKind : std::uint32_t {
    nameKindText = 0,
    nameKindSigned = 1,
    nameKindUnsigned = 2,
    nameKindFloating = 3,
    nameKindInvalid = 4,
};

// The kind words of numeric tables.
constexpr std::int32_t kindWordUnsigned = -1;
constexpr std::int32_t kindWordSigned = -2;
constexpr std::int32_t kindWordFloating = -3;

NameKind nameKindOf(std::int32_t kindWord);

class NameTable {
public:
    const char* nameType = nullptr;  // interned in the name-type pool
    std::uint32_t tableNumber = 0;
    std::uint32_t entryWidth = 0;
    // Decided from the kind word as stored in the file, before a text table's words are rebased.
    NameKind kindCode = nameKindText;
    std::uint32_t kindWord = 0;     // text: offset array (absolute bits); numeric: a negative marker
    std::uint32_t secondWord = 0;   // text: offset array end; floating: exponent width; integers: 0
    std::uint32_t thirdWord = 0;    // text: text data start; integers: the offset of every value (signed)
    std::uint32_t fourthWord = 0;   // text: text data end; numeric: scale exponent
    std::uint32_t fifthWord = 0;    // text: name count; numeric: scale mantissa
    double scale = 0.0;
    double floatingOffset = 0.0;
    std::uint32_t indexWidth = 0;   // bits of a name number of this table in element records
    std::unique_ptr<NameFeatureIndex> nameFeatureIndex;
    BitReader* reader = nullptr;
    std::uint32_t compileTime = 0;  // picks the folding the texts are sorted by

    NameKind kind() const { return kindCode; }
    const char* typeName() const { return nameType; }
    // Text tables only; numeric tables have no bound on a name's index.
    std::uint32_t nameCount() const { return fifthWord; }
    // k numbers a name: below the count of a text table; every number of a numeric table.
    bool hasName(std::uint32_t k) const { return kind() != nameKindText || k < nameCount(); }
    std::uint32_t foldVariant() const { return compileTime; }

    // 0 for a text table.
    std::int32_t intValue(std::uint32_t k) const;
    std::uint32_t unsignedValue(std::uint32_t k) const;
    double doubleValue(std::uint32_t k) const;
    // The name text of a numeric table's name k: decimal digits, a floating value as "%.17g" in
    // the C locale. Empty for a text table.
    com::kest::base::KString numberText(std::uint32_t k) const;
};

}  // namespace com::kest::quor::base
