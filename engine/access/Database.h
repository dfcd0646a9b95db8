#pragma once
// The database over the open maps. For now it holds only the set of selected maps, which the
// group listings and the map lookups by index consult.
#include <cstdint>

#include "base/Containers.h"

namespace com::kest::quor::base {
class Map;
}

namespace com::kest::quor::access {

class Database {
public:
    // One bit per map index; an index at or beyond the size is not selected.
    void setSelected(std::uint32_t mapIndex, bool selected);
    bool isSelected(std::uint32_t mapIndex) const {
        return mapIndex < selectedMaps_.size() && selectedMaps_[mapIndex];
    }
    std::uint32_t selectedSize() const { return static_cast<std::uint32_t>(selectedMaps_.size()); }

    // The loaded map of that index when the database selects it, else null.
    static base::Map* getActiveMap(const Database* database, std::uint32_t mapIndex);

private:
    com::kest::base::KVector<bool> selectedMaps_;
};

}  // namespace com::kest::quor::access
