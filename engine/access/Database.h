#pragma once
// A host's entry to map files: the maps it has opened (".kvdf" files and the stored ".kvdf" members
// of ".quor" archives), which of them take part in searches (chosen by a map-selection expression
// over the maps' groups), and the byte budget it lends the tile cache while it exists. The maps are
// loaded and shared by the map manager; the database holds one reference per open map.
#include <cstdint>
#include <string_view>

#include "base/Containers.h"
#include "base/Export.h"
#include "engine/access/HouseNumberRecord.h"
#include "engine/access/MultiPolylineSearch.h"
#include "engine/access/PointSearch.h"
#include "engine/access/PolygonSearch.h"
#include "engine/access/PolylineSearch.h"
#include "engine/access/Region.h"
#include "engine/base/MapGroups.h"

namespace com::kest::quor::base {
class Map;
}

namespace com::kest::quor::access {

class Database {
public:
    // The active maps in index order; ended when database is null.
    class MapIterator {
    public:
        const Database* database = nullptr;
        base::Map* map = nullptr;
        std::uint32_t index = 0;

        void next();
    };

    explicit Database(std::uint32_t cacheSize);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // By the suffix from the path's last "." (case-sensitive): ".kvdf" a map file, ".quor" an
    // archive; -1 for any other suffix, a file whose status cannot be read and any error on the way.
    VELMO_EXPORT std::int32_t addMap(const char* path);
    // The map of identity path over [start, end) of file (the path itself when null): its index,
    // or -1 with nothing changed.
    std::int32_t addMapFile(const char* path, std::uint64_t start, std::uint64_t end, const char* file = nullptr);
    // Opens every stored ".kvdf" member that lies within the archive as the map "path#member";
    // returns the walk's status (0 when it reached the end, -1 when the archive cannot be read).
    std::int32_t addArchive(const char* path);
    void selectMaps(std::string_view expression);
    void activateAllMaps();
    void deactivateAllMaps();
    // Gives back the database's reference to every open map; false when none was open.
    bool closeAllMaps();
    // Positions record on the element of id (its number and map index) with a filter accepting every
    // type code; a record already standing on that element is left untouched. Afterwards a record
    // standing on no element means the id was not found.
    MultiPolylineSearch& loadFeatureById(const ElementId& id, MultiPolylineSearch& record) const;

    bool isMapSelected(std::uint32_t mapIndex) const {
        return mapIndex < active_.size() && active_[mapIndex];
    }
    bool isMapOpen(std::uint32_t mapIndex) const { return mapIndex < open_.size() && open_[mapIndex]; }
    // The bit count of both bitsets: one past the largest map index ever opened.
    std::uint32_t slotCount() const { return static_cast<std::uint32_t>(open_.size()); }
    std::uint32_t id() const { return id_; }
    std::uint32_t changeCounter() const { return changeCounter_; }
    std::uint32_t cacheSize() const { return cacheSize_; }
    const base::MapBitSet& openMaps() const { return open_; }
    const base::MapBitSet& activeMaps() const { return active_; }
    const base::MapSelection& selection() const { return selection_; }

    // The interned locale name; null for a null database.
    static const char* getLocale(const Database* database);
    // Interns the text in the locale pool; null gives the default locale.
    void setLocale(const char* locale);
    // The loaded map of that index when it is active in the database, else null (also for a null
    // database).
    static base::Map* getActiveMap(const Database* database, std::uint32_t mapIndex);
    static MapIterator mapsBegin(const Database* database);
    // The box around every active map's box; the uninitialised rectangle without active maps.
    static BoundingBoxRegion getBoundingBox(const Database* database);

    // The place of the house number on the street of the edge the search stands on: a house-number
    // point or building of that street near the edge, else the number's place in the edge's
    // ranges. The side code (1 none, 2 left, 3 right); out the invalid position without a place.
    std::uint8_t locateHouseNumber(PolylineSearch& edge, std::string_view number, Position& out) const;
    // Appends a hit for every house number of the street's current composed edge that the pattern
    // admits: the filter's points and buildings within 50 m of it on the same street and, with
    // includeRanges, the entries of its ranges not found so far.
    void findHouseNumbers(com::kest::base::KVector<HouseNumberRecord>& hits, MultiPolylineSearch& street,
                          bool includeRanges, std::string_view pattern, const ExternFilter& filter) const;

    // The database's own searches, one of each kind.
    PolylineSearch polylineSearch;
    MultiPolylineSearch multiPolylineSearch;
    PointSearch pointSearch;
    PolygonSearch polygonSearch;

private:
    static void ensureSingletons();
    void changed() { ++changeCounter_; }

    std::uint32_t id_;
    std::uint32_t changeCounter_ = 0;
    base::MapBitSet open_;
    base::MapBitSet active_;
    std::uint32_t cacheSize_;
    const char* locale_;
    base::MapSelection selection_;
};

}  // namespace com::kest::quor::access
