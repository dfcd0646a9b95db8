#include "engine/access/PointCursor.h"

namespace com::kest::quor::access {

using namespace base;  // the UseAttribute names

void PointCursor::readRecord(bool) {
    readHead(poiTypeCode, poiCoordinateX, poiCoordinateY);
    nameListNumber = readNameListBit(poiNameList);
}

}  // namespace com::kest::quor::access
