#pragma once
// The names of map elements: a (map, table, number) reference that fetches its text and folded
// form on first use and opens the list of elements that bear the name.
#include <cstdint>

#include "base/Containers.h"
#include "engine/access/ElementId.h"

namespace com::kest::quor::base {
class BitReader;
class NameManager;
class NameTable;
}  // namespace com::kest::quor::base

namespace com::kest::quor::access {

class NameRecord;

// A position in a name's list of element numbers (32 bits each, little-endian).
struct NameFeatureCursor {
    base::BitReader* reader = nullptr;  // null when the map has no list for the name
    std::uint32_t start = 0;  // bit address of the current entry
    std::uint32_t end = 0;    // bit address past the list's last entry
    std::uint32_t value = 0;  // the entry read last
    ElementId current;

    // At the list's first entry, or at its end with endFlag.
    void init(const NameRecord& record, bool endFlag);

    // Reader and position agree.
    bool operator==(const NameFeatureCursor& other) const {
        return reader == other.reader && start == other.start;
    }
    // Reads the entry at start into value and moves on; not at the end.
    std::uint32_t next();
};

// The first five fields, as element readers fill them in.
struct NameRecordHead {
    std::uint32_t reserved = 0;
    std::uint32_t nameType = 0;
    std::uint32_t nameNumber = 0;
    std::uint32_t extra = 0;
    std::uint16_t mapIndex = 0;
};

class NameRecord {
public:
    std::uint32_t reserved = 0;
    std::uint32_t nameType = 0;    // the table's number in the map's name manager
    std::uint32_t nameNumber = 0;  // the name's number in that table
    std::uint32_t extra = 0;       // free for the record's user
    std::uint16_t mapIndex = 0;
    com::kest::base::KString text;    // empty until resolved
    com::kest::base::KString folded;  // the folded form of text, made on first request
    const base::NameTable* table = nullptr;
    com::kest::base::KString extraText;
    std::uint32_t extraWord = 0;
    std::uint8_t resolved = 0;

    NameRecord() = default;
    explicit NameRecord(const NameRecordHead& head);
    NameRecord(std::uint16_t mapIndex, std::uint32_t nameType, std::uint32_t nameNumber, std::uint32_t extra);

    // Binds table to the manager's table nameType (false, nothing bound, when there is none); then
    // whether nameNumber is a name of the table (every number is, for a numeric table).
    bool attach(const base::NameManager& manager);
    // Reads the text once. A map no longer loaded, a table number it does not have or a name
    // number the table does not hold leaves the record unresolved with an empty text.
    void resolveText();
    // resolveText after stamping the map's use; false, record unchanged, when the map is gone or
    // lacks the table; false, unresolved, when the table lacks the name.
    bool resolve();
    // The interned name type of the bound table (null without a table).
    const char* typeName() const;
    // The folded text in the table's folding; empty without a table.
    const com::kest::base::KString& foldedText();
    // Numeric tables: the name's unsigned value; text tables: the whole text read as a C integer.
    // False unless bound and resolved.
    bool toInteger(std::int32_t& out) const;
    void setText(const com::kest::base::KString& value) { text = value; }

    NameFeatureCursor featuresBegin() const;
    NameFeatureCursor featuresEnd() const;
};

class NameRecordList {
public:
    com::kest::base::KVector<NameRecord> storage;
    NameRecord* first = nullptr;
    std::uint32_t count = 0;
    std::uint32_t reserved = 0;
    std::uint8_t stale = 0;
    std::uint8_t staleCount = 0;

    // The text of the first record whose table has that name type (interned); false, out
    // unchanged, when none has. Clears the stale flags, collects nothing.
    bool getNameOfType(const char* nameType, com::kest::base::KString& out);
    // The same for a name type given as text; a text the name-type pool does not hold gives false.
    bool getNameOfTypeText(const char* nameType, com::kest::base::KString& out);
    void clear();
    // Record i in use, its text resolved first when asked; null outside the count.
    NameRecord* record(std::int32_t i, bool resolve);
    // The interned name type of record i; null outside the count.
    const char* typeAt(std::int32_t i) const;
    // The resolved text of record i; false, out unchanged, outside the count.
    bool textAt(std::int32_t i, com::kest::base::KString& out);
    // Grows the storage to n default records (no map, no table, no number) when fewer are
    // reserved; the only way the storage grows.
    void reserve(std::uint32_t n);
    void resize(std::uint32_t n);
    NameRecord& push_back(const NameRecord& record);
    void assign(const NameRecordList& source);

    std::uint32_t size() const { return count; }
    NameRecord& operator[](std::uint32_t i) { return storage[i]; }
    const NameRecord& operator[](std::uint32_t i) const { return storage[i]; }
};

// The attribute byte of a name type's entry (the entry is made on first request).
std::uint8_t nameTypeAttribute(const char* nameType);

}  // namespace com::kest::quor::access
