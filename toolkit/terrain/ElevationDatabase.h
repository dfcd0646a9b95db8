#pragma once
// The elevation source of the terrain layer. This class holds the listener list and the slope
// decoding; the loading, caching and sampling belong to a concrete database and throw
// "NOT IMPLEMENTED" here.
//
// The listener list is a synchronised vector; events go to a copy of it, so listeners may come
// and go on other threads while one is delivered. Its monitor is a leaf lock.
#include <cstdint>

#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/util/Vector.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/geo/DoublePoint.h"
#include "toolkit/geo/DoublePointBuffer.h"
#include "toolkit/terrain/ElevationDatabaseListener.h"

namespace com::kest::map::tarnel::terrain {

TOLV_DECLARE_PTR(ElevationDatabase, java::lang::ObjectPtr);
class ElevationDatabase : public java::lang::Extends<ElevationDatabase, java::lang::Object> {
    TOLV_CLASS(ElevationDatabase, "com.kest.map.tarnel.terrain.ElevationDatabase", None)
public:
    ElevationDatabase();
    ~ElevationDatabase() override;

    // Once only; a null listener is not added.
    virtual void addListener(const ElevationDatabaseListenerPtr& listener);
    virtual void removeListener(const ElevationDatabaseListenerPtr& listener);
    // On the caller's thread.
    virtual void loadRegion(const geo::BoundingBoxPtr& box, double ppu);
    // Queued for the database's load thread.
    virtual void loadRegionAsync(const geo::BoundingBoxPtr& box, double ppu);
    virtual void stopLoading();
    virtual void clearCache();
    // Drops the tiles the box does not need at that scale.
    virtual void clearRegion(const geo::BoundingBoxPtr& box, double ppu);
    virtual void setResolution(double ppu);
    // One code per point into out; -32768 means no data.
    virtual void getHeightCodes(const geo::DoublePointBufferPtr& points, const java::lang::ShortArrayPtr& out);
    virtual void getSlopeCodes(const geo::DoublePointBufferPtr& points, const java::lang::ShortArrayPtr& out);
    // Metres.
    virtual double getHeightOfCode(std::int16_t code);
    // The tangent of the slope angle in the high byte (x) or the low byte (y), a signed byte of
    // whole degrees; 0.0 outside -89 .. 89.
    virtual double getSlopeX(std::int16_t code);
    virtual double getSlopeY(std::int16_t code);
    // Leaves the point unchanged.
    virtual void getGradient(const geo::DoublePointPtr& point);

protected:
    // To every listener of a copy of the list, in order.
    virtual void fireEvent(const ElevationDatabaseEventPtr& event);

    java::util::VectorPtr listeners;
};

}  // namespace com::kest::map::tarnel::terrain
