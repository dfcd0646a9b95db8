#include "engine/access/PointCursor.h"

namespace com::kest::quor::access {

using namespace base;  // the UseAttribute names

void PointCursor::readRecord(bool) {
    readHead(poiTypeCode, poiCoordinateX, poiCoordinateY);
    nameListNumber = readNameListBit(poiNameList);
}

void PointCursor::skipElement() { skipRecord(poiTypeCode, poiCoordinateX, poiCoordinateY, poiNameList); }

bool PointCursor::admitByCrossBand(const Position& point) {
    if (!crossBandAdmits()) return false;
    crossBand = CrossRegion(crossBand.center(), crossDistance(crossBand.center(), point));
    return true;
}

}  // namespace com::kest::quor::access
