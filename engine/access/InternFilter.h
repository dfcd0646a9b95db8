#pragma once
// An ExternFilter compiled for one database and one search shape: per active map that can hold
// results, a table by local type-code number of the minimum size each accepted code asks for. The
// key of the last compile (database id and change counter, filter id and time) lets a search skip
// compiling when nothing moved.
#include <cstdint>
#include <ostream>
#include <span>

#include "base/Containers.h"
#include "engine/access/ExternFilter.h"
#include "engine/access/NameRecord.h"
#include "engine/access/Region.h"

namespace com::kest::quor::base {
class Map;
}

namespace com::kest::quor::access {

class Database;
struct SearchState;

struct MapFilter {
    static constexpr std::uint32_t kNotAccepted = 0xFFFFFFFFu;

    base::Map* map = nullptr;
    // By local type-code number: kNotAccepted, or the minimum size (0: none).
    com::kest::base::KVector<std::uint32_t> minimumSizes;
    bool anyAccepted = false;
    bool anyMinimumSize = false;
    // The filter's name restriction when it is on (name-table index in nameType), else off.
    NameRecordHead name{0, 0xFFFFFFFFu, 0xFFFFFFFFu, 0, 0};
    // The filter's name type when the name restriction is off.
    const char* nameType = nullptr;

    // The smallest entry over the tile's own types (type numbers): 0 when nothing is accepted, all
    // ones for an empty list.
    std::uint32_t smallestMinimumSize(std::span<const std::uint32_t> ownTypes) const;
};

// Neither a name nor a name type is asked for: an element's names need not be compared.
bool nameRestrictionIsOpen(const MapFilter& filter);
// The record is the restricted name: same map index, name-table index and name number.
bool nameRestrictionMatches(const MapFilter& filter, const NameRecord& record);

// Each of the box's four corners lies in the region.
bool regionCoversBox(const Region& region, const BoundingBoxRegion& box);

struct CompileKey {
    std::uint32_t databaseId = 0;
    std::uint32_t changeCounter = 0;
    std::uint32_t filterId = 0;
    std::uint32_t filterTime = 0;
    friend bool operator==(const CompileKey&, const CompileKey&) = default;
};

class InternFilter {
public:
    InternFilter() = default;
    virtual ~InternFilter() = default;
    InternFilter(const InternFilter&) = delete;
    // Copies the compiled tables into the existing storage and shares the region; the
    // all-type-codes flag stays the target's own.
    InternFilter& operator=(const InternFilter& other);

    // Rebuilds the tables unless the key is unchanged; in state 4 (by distance) always, leaving
    // out maps farther than the state's maximum distance. Map filters come out by map index.
    void compile(const Database& database, const ExternFilter& filter, std::uint8_t shapeMask,
                 const SearchState& state);
    // The key of the database's and the filter's current state is the one compiled.
    bool isCompiledFor(const Database& database, const ExternFilter& filter) const;
    // Drops the code from every map filter that accepts it; a change zeroes the key.
    void excludeTypeCode(const char* typeCode);
    // The first map filter whose map index is not below the map's (a lower bound); the count
    // when there is none. Its map may be another one.
    std::uint32_t findMapFilter(const base::Map& map) const;

    // Lines ending in "\n" with a flush.
    virtual void print(std::ostream& out) const;

    RegionPtr region;
    com::kest::base::KVector<MapFilter> mapFilters;
    const Database* database = nullptr;
    CompileKey key;
    std::uint8_t directionRestriction = 1;
    const MapPredicate* mapPredicate = &MapPredicate::acceptAll();
    bool metreUnits = false;
    bool allTypeCodes = false;

private:
    void compileMap(base::Map& map, const ExternFilter& filter, std::uint8_t shapeMask);
    void record(base::Map& map, const ExternFilter& filter, std::uint32_t localNumber, std::uint32_t minimumSize);
};

}  // namespace com::kest::quor::access
