#include "engine/access/Database.h"

#include <cstring>
#include <exception>

#include "engine/access/ArchiveWalker.h"
#include "engine/access/TileCache.h"
#include "engine/base/Map.h"
#include "engine/base/MapManager.h"
#include "engine/base/NamedPools.h"
#include "runtime/platform/FileSystem.h"

namespace com::kest::quor::access {

using base::Map;
using base::MapManager;
using com::kest::base::KString;

namespace {

// Counted with wrap-around; the first database of the process has id 1.
std::uint32_t databaseCounter = 0;

// From the last "." on, empty without one.
std::string_view suffixOf(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

}  // namespace

void Database::ensureSingletons() {
    static const bool made = [] {
        MapManager::instance();
        TileCache::instance();
        base::mapGroupTable();
        return true;
    }();
    (void)made;
}

Database::Database(std::uint32_t cacheSize) : cacheSize_(cacheSize), locale_(base::defaultLocaleName()) {
    ensureSingletons();
    id_ = ++databaseCounter;
    TileCache::instance().addBudget(cacheSize_);
}

Database::~Database() {
    // The searches give back their tiles while the maps are still open.
    polylineSearch.stop();
    multiPolylineSearch.stop();
    pointSearch.stop();
    polygonSearch.stop();
    TileCache::instance().removeBudget(cacheSize_);
    closeAllMaps();
}

std::int32_t Database::addMap(const char* path) {
    try {
        const std::string_view suffix = suffixOf(path);
        if (suffix == ".kvdf") {
            platform::FileStatus status;
            if (platform::stat(path, &status) != 0) return -1;
            return addMapFile(path, 0, static_cast<std::uint64_t>(status.size));
        }
        if (suffix == ".quor") return addArchive(path);
        return -1;
    } catch (const std::exception&) {
        return -1;
    }
}

std::int32_t Database::addMapFile(const char* path, std::uint64_t start, std::uint64_t end, const char* file) {
    Map* map = nullptr;
    try {
        map = MapManager::instance().load(path, file, start, end);
        base::mapGroupTable().parsePending();
    } catch (const std::exception&) {
        // A map the load gave stays with the manager's reference.
        if (map != nullptr) MapManager::instance().release(map);
        return -1;
    }
    if (map == nullptr) return -1;
    const std::uint32_t index = map->mapIndex();
    // The database holds one reference per open map: adding an open map again gives the new one back.
    const bool known = isMapOpen(index);
    if (known) MapManager::instance().release(map);
    try {
        if (index >= open_.size()) {
            open_.resize(std::size_t{index} + 1, false);
            active_.resize(std::size_t{index} + 1, false);
        }
        // The groups may have changed; the parser replaces the text it is given, so it gets a copy.
        const KString text = selection_.text;
        base::mapSelectionParse(selection_, text);
        const bool selected = base::mapGroupTable().isSelected(selection_, index);
        open_[index] = true;
        active_[index] = selected;
    } catch (const std::exception&) {
        if (!known) MapManager::instance().release(map);
        return -1;
    }
    changed();
    return static_cast<std::int32_t>(index);
}

std::int32_t Database::addArchive(const char* path) {
    try {
        ArchiveFile archive(path);
        ArchiveWalker walker(archive);
        while (walker.holdsMember()) {
            const KString& name = walker.name();
            // Only stored maps that lie wholly within the archive; the identity is the whole name.
            const bool stored = walker.method() == 0 && suffixOf(name) == ".kvdf";
            const bool whole = std::memchr(name.data(), 0, name.size()) == nullptr;
            const std::uint64_t end = walker.dataOffset() + walker.compressedSize();
            if (stored && whole && end <= archive.size()) {
                KString identity = archive.path();
                identity += '#';
                identity += name;
                addMapFile(identity.c_str(), walker.dataOffset(), end, archive.path().c_str());
            }
            walker.next();
        }
        return walker.status();
    } catch (const std::exception&) {
        return -1;
    }
}

void Database::selectMaps(std::string_view expression) {
    if (selection_.terms.empty() && expression.empty()) return;
    const KString text(expression.data(), expression.size());
    base::mapSelectionParse(selection_, text);
    if (selection_.terms.empty()) {
        // No terms: a conjunction (also a text that did not parse) selects nothing, else all.
        if (selection_.mode == base::MapSelection::andMode) {
            deactivateAllMaps();
        } else {
            activateAllMaps();
        }
        return;
    }
    base::MapBitSet result;
    base::mapSelectionEvaluate(base::mapGroupTable(), selection_, open_, result);
    if (result != active_) {
        active_.swap(result);
        changed();
    }
}

void Database::activateAllMaps() {
    bool any = false;
    for (std::size_t i = 0; i < open_.size(); ++i) {
        if (open_[i] && !active_[i]) {
            active_[i] = true;
            any = true;
        }
    }
    if (any) changed();
}

void Database::deactivateAllMaps() {
    bool any = false;
    for (std::size_t i = 0; i < active_.size(); ++i) {
        if (active_[i]) {
            active_[i] = false;
            any = true;
        }
    }
    if (any) changed();
}

bool Database::closeAllMaps() {
    bool any = false;
    const std::uint32_t n = slotCount();
    for (std::uint32_t i = 0; i < n; ++i) {
        if (!open_[i]) continue;
        Map* map = MapManager::instance().getMap(i);
        MapManager::instance().release(map);
        open_[i] = false;
        active_[i] = false;
        any = true;
    }
    if (any) changed();
    return any;
}

const char* Database::getLocale(const Database* database) { return database != nullptr ? database->locale_ : nullptr; }

void Database::setLocale(const char* locale) {
    locale_ = locale != nullptr ? base::localePool().intern(locale) : base::defaultLocaleName();
}

Map* Database::getActiveMap(const Database* database, std::uint32_t mapIndex) {
    if (database == nullptr || !database->isMapSelected(mapIndex)) return nullptr;
    return MapManager::instance().getMap(mapIndex);
}

Database::MapIterator Database::mapsBegin(const Database* database) {
    MapIterator it;
    it.database = database;
    if (database == nullptr || database->slotCount() == 0) {
        it.database = nullptr;
        return it;
    }
    it.map = getActiveMap(database, 0);
    if (it.map == nullptr) it.next();
    return it;
}

void Database::MapIterator::next() {
    if (database == nullptr) return;
    const std::uint32_t n = database->slotCount();
    while (++index < n) {
        map = getActiveMap(database, index);
        if (map != nullptr) return;
    }
    database = nullptr;
    map = nullptr;
    index = 0;
}

BoundingBoxRegion Database::getBoundingBox(const Database* database) {
    BoundingBoxRegion box;
    for (MapIterator it = mapsBegin(database); it.database != nullptr; it.next()) box.extend(it.map->boundingBox());
    return box;
}

}  // namespace com::kest::quor::access
