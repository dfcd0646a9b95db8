#pragma once
// The filter callers fill in: the region to search, the type codes to accept with their minimum
// sizes, name restrictions and a predicate over the loaded maps. Searches compile it against a
// database (InternFilter); the pair (id, time) tells them when to compile again, so every change
// goes through an operation that advances time, or is made before the first compile.
#include <cstdint>
#include <ostream>
#include <string_view>

#include "base/Containers.h"
#include "engine/access/NameRecord.h"
#include "engine/access/Region.h"

namespace com::kest::quor::base {
class Map;
}

namespace com::kest::quor::access {

// Decides per loaded map whether a search looks at it.
class MapPredicate {
public:
    virtual ~MapPredicate() = default;
    virtual bool accept(const base::Map& map) const = 0;
    // One process-wide predicate that accepts every map.
    static const MapPredicate& acceptAll();
};

struct TypeCodeRestriction {
    const char* typeCode = nullptr;  // interned in the type-code pool
    // 0 none; with metre units a packed distance, otherwise coordinate units (degrees of
    // longitude times 4294967295 / 360).
    std::uint32_t minimumSize = 0;
};

class ExternFilter {
public:
    // A name restriction whose table index is this is off.
    static constexpr std::uint32_t kNoNameTable = 0xFFFFFFFFu;

    ExternFilter();
    // A new id, time 0, then assignment: a copy starts with time 1 and shares the region.
    ExternFilter(const ExternFilter& other);
    // Keeps the own id and advances time; assigning a filter to itself changes nothing else.
    ExternFilter& operator=(const ExternFilter& other);
    virtual ~ExternFilter() = default;

    // The one process-wide filter that restricts nothing, for starts on an element by its id.
    static const ExternFilter& everything();

    // Back to the defaults with a fresh region of the whole globe; the name restriction is switched
    // off through its table index alone; the codes' storage is kept.
    void clear();
    // Stores a clone.
    void setRegion(const Region& r);
    // Appends the code even when it is listed already. The size is in metres or, without metre
    // units, in degrees; NaN and negative sizes mean no minimum, sizes beyond the range are held at
    // 0xFFFFFFFF.
    void addTypeCode(const char* typeCode, double minimumSize);
    // A group's members, or the text interned as one code; "name=members" defines the group first.
    void addTypeCodeOrGroup(std::string_view text, double minimumSize);
    // Entries separated by ";", "," or "|", each a code or group with an optional "(size)" at its
    // end; blanks are removed, empty entries add the empty code.
    void addTypeCodes(std::string_view text);
    bool hasTypeCode(const char* typeCode) const;
    // Removes every entry of the code.
    void removeTypeCode(const char* typeCode);
    // Takes every size given in metres as that many degrees; nothing when already in coordinate
    // units.
    void useCoordinateUnits();
    bool nameRestrictionOn() const { return nameRestriction.nameType != kNoNameTable; }
    // For callers that set fields directly after the first compile.
    void advanceTime() { time = static_cast<std::int32_t>(static_cast<std::uint32_t>(time) + 1u); }

    // Lines ending in "\n" with a flush; the sizes written as metres in the stream's format.
    virtual void print(std::ostream& out) const;

    std::int32_t id;
    std::int32_t time = 0;
    RegionPtr region;
    com::kest::base::KVector<TypeCodeRestriction> typeCodes;
    const char* nameType = nullptr;  // interned name type; null: no restriction
    std::int32_t boundaryMode = 0;   // 0 any code, 1 only boundary codes, 2 no boundary codes
    // One name of one map: nameType holds the name-table index (kNoNameTable: off).
    NameRecordHead nameRestriction{0, kNoNameTable, kNoNameTable, 0, 0};
    std::uint8_t directionRestriction = 1;
    const MapPredicate* mapPredicate = &MapPredicate::acceptAll();
    bool namedCodesOnly = false;
    bool metreUnits = true;
    bool combineLines = true;
};

}  // namespace com::kest::quor::access
