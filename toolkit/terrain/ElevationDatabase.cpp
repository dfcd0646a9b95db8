#include "toolkit/terrain/ElevationDatabase.h"

#include <cmath>

#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/NotImplemented.h"
#include "toolkit/util/ThreadSafeEnumeration.h"

namespace com::kest::map::tarnel::terrain {

namespace lang = java::lang;

namespace {

constexpr double kPi = 3.14159265358979323846;

double slopeOfByte(std::int8_t degrees) {
    if (degrees < -89 || degrees > 89) return 0.0;
    return std::tan(degrees * (kPi / 180.0));
}

}  // namespace

ElevationDatabase::ElevationDatabase() : listeners(new java::util::Vector()) {}

ElevationDatabase::~ElevationDatabase() = default;

void ElevationDatabase::addListener(const ElevationDatabaseListenerPtr& listener) {
    // A null would end the copy's enumeration early and hide the listeners behind it.
    if (listener.isNull()) return;
    // The test and the append under one hold, so two threads cannot both add it.
    lang::MonitorGuard guard(listeners);
    if (listeners->indexOf(listener.objectPtr()) < 0) listeners->addElement(listener.objectPtr());
}

void ElevationDatabase::removeListener(const ElevationDatabaseListenerPtr& listener) {
    listeners->removeElement(listener.objectPtr());
}

void ElevationDatabase::fireEvent(const ElevationDatabaseEventPtr& event) {
    const util::ObjectEnumerationPtr copy = util::ThreadSafeEnumeration::create(listeners);
    for (lang::ObjectPtr l = copy->nextElement(); !l.isNull(); l = copy->nextElement())
        ElevationDatabaseListenerPtr(l)->elevationDatabaseChanged(event);
}

void ElevationDatabase::loadRegion(const geo::BoundingBoxPtr&, double) { lang::throwNotImplemented(); }

void ElevationDatabase::loadRegionAsync(const geo::BoundingBoxPtr&, double) { lang::throwNotImplemented(); }

void ElevationDatabase::stopLoading() { lang::throwNotImplemented(); }

void ElevationDatabase::clearCache() { lang::throwNotImplemented(); }

void ElevationDatabase::clearRegion(const geo::BoundingBoxPtr&, double) { lang::throwNotImplemented(); }

void ElevationDatabase::setResolution(double) { lang::throwNotImplemented(); }

void ElevationDatabase::getHeightCodes(const geo::DoublePointBufferPtr&, const lang::ShortArrayPtr&) {
    lang::throwNotImplemented();
}

void ElevationDatabase::getSlopeCodes(const geo::DoublePointBufferPtr&, const lang::ShortArrayPtr&) {
    lang::throwNotImplemented();
}

double ElevationDatabase::getHeightOfCode(std::int16_t) { lang::throwNotImplemented(); }

double ElevationDatabase::getSlopeX(std::int16_t code) {
    return slopeOfByte(static_cast<std::int8_t>(static_cast<std::uint16_t>(code) >> 8));
}

double ElevationDatabase::getSlopeY(std::int16_t code) {
    return slopeOfByte(static_cast<std::int8_t>(static_cast<std::uint16_t>(code) & 0xffU));
}

void ElevationDatabase::getGradient(const geo::DoublePointPtr&) {}

TOLV_REGISTER_CLASS_AT_LOAD(ElevationDatabase)

}  // namespace com::kest::map::tarnel::terrain
