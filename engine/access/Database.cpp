#include "engine/access/Database.h"

#include "engine/base/MapManager.h"

namespace com::kest::quor::access {

void Database::setSelected(std::uint32_t mapIndex, bool selected) {
    if (mapIndex >= selectedMaps_.size()) {
        if (!selected) return;
        selectedMaps_.resize(std::size_t{mapIndex} + 1, false);
    }
    selectedMaps_[mapIndex] = selected;
}

base::Map* Database::getActiveMap(const Database* database, std::uint32_t mapIndex) {
    if (database == nullptr || !database->isSelected(mapIndex)) return nullptr;
    return base::MapManager::instance().getMap(mapIndex);
}

}  // namespace com::kest::quor::access
