#include "engine/access/PointCursor.h"

namespace com::kest::quor::access {

using namespace base;  // the UseAttribute names

void PointCursor::readRecord(bool) {
    typeIndex = readTypeIndex(poiTypeCode);
    start.x = readCoordinateX(poiCoordinateX);
    start.y = readCoordinateY(poiCoordinateY);
    nameListNumber = present(poiNameList) ? static_cast<std::int32_t>(nameLists_++) : -1;
}

}  // namespace com::kest::quor::access
