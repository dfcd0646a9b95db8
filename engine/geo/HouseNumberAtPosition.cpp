#include <cmath>

#include "engine/access/Database.h"
#include "engine/access/HouseNumberLocation.h"
#include "engine/access/MultiPolylineSearch.h"
#include "engine/base/NameMatching.h"
#include "engine/base/NamedPools.h"
#include "engine/base/TypeCode.h"
#include "engine/geo/Address.h"
#include "engine/geo/CompletionSteps.h"
#include "engine/geo/FuzzySearch.h"
#include "engine/routing/ElementRef.h"
#include "engine/routing/RoadFilter.h"

namespace com::kest::quor::geo {

using access::Position;
using com::kest::base::KString;

namespace {

constexpr double kFeatureRadius = 100.0;

Position featurePosition(access::PointSearch& s) { return s.cursor.start; }
Position featurePosition(access::PolygonSearch& s) { return s.referencePoint(); }

// The nearest house-number feature of the street within 100 m of the position, for points and
// buildings alike.
template <typename Search>
double houseNumberFromFeatures(Search& features, const access::Database& database, access::PolylineSearch& street,
                               KString& out, const Position& position) {
    out.clear();
    KString streetName;
    if (!street.getNameOfType(nameTypeStreetName(), streetName)) return -1.0;
    KString folded;
    base::foldText(streetName, folded, 0xFFFFFFFFu);

    access::ExternFilter filter;
    filter.addTypeCodes("2353000,71011310,2157000");
    filter.setRegion(street.boundingBox().expanded(1000.0));
    routing::RoadFilter roads;
    routing::addRoadTypeCodes(roads);
    access::MultiPolylineSearch nearestRoad;

    double result = -1.0;
    KString featureStreet;
    for (features.beginOrderedByDistance(database, filter, position, kFeatureRadius, 0); features.valid != 0;
         features.next()) {
        if (!features.getNameOfType(nameTypeHouseNumber(), out)) continue;
        const Position at = featurePosition(features);
        if (!features.getNameOfType(nameTypeStreetName(), featureStreet)) {
            // A feature without its own street belongs to the nearest road.
            const bool near = nearestRoad.beginOrderedByDistance(database, roads, at, 3000.0, 0) &&
                              nearestRoad.getNameOfType(nameTypeStreetName(), featureStreet);
            nearestRoad.stop();
            if (!near) continue;
        }
        base::foldText(featureStreet, featureStreet, 0xFFFFFFFFu);
        if (featureStreet == folded) {
            result = completion::metresBetween(at, position);
            break;
        }
    }
    features.stop();
    return result;
}

bool knownTypeCode(const char* text) { return base::TypeCode::lookup(false, text) != nullptr; }

}  // namespace

double FuzzySearch::houseNumberFromPoints(access::PointSearch& points, const access::Database& database,
                                          access::PolylineSearch& street, KString& out, const Position& position) {
    return houseNumberFromFeatures(points, database, street, out, position);
}

double FuzzySearch::houseNumberFromAreas(access::PolygonSearch& areas, const access::Database& database,
                                         access::PolylineSearch& street, KString& out, const Position& position) {
    return houseNumberFromFeatures(areas, database, street, out, position);
}

void FuzzySearch::completeHouseNumber(Address& address, const access::Database& database, access::PolylineSearch& street) {
    const Position& position = address.position;
    if (position == Position::invalid) return;
    if (base::internNameType("Hausnummer", 0, false) != nullptr) {
        double best = 1e10;
        KString candidate;
        KString number;
        if (knownTypeCode("2353000") || knownTypeCode("71011310")) {
            access::PointSearch points;
            const double d = houseNumberFromPoints(points, database, street, number, position);
            if (d >= 0.0 && d < kFeatureRadius) {
                candidate = number;
                best = d;
            }
        }
        if (knownTypeCode("2157000")) {
            access::PolygonSearch areas;
            const double d = houseNumberFromAreas(areas, database, street, number, position);
            // A building wins only when strictly nearer than the point.
            if (d >= 0.0 && d < kFeatureRadius && d < best) candidate = number;
        }
        if (!candidate.empty()) {
            address.slotValues[kSlotHouseNumber] = candidate;
            return;
        }
    }
    if (!access::hasHouseNumberRanges(street)) return;
    // A zero-length edge has no fraction to interpolate at.
    const double length = routing::ElementRef(street).length();
    if (!(length > 0.0)) return;
    const double s = street.offsetAlong(position) / length;
    const access::HouseNumberRange left = access::leftHouseNumbers(street);
    const access::HouseNumberRange right = access::rightHouseNumbers(street);
    if (left.entries.empty() && right.entries.empty()) return;
    KString leftNumber;
    KString rightNumber;
    const double tL = left.numberAt(s, leftNumber);
    const double tR = right.numberAt(s, rightNumber);
    const bool rightWins = std::fabs(tR) < std::fabs(tL);
    const double m = 100.0 * s + (rightWins ? tR : tL);
    if (!(m > 0.0 && m < 100.0)) return;
    Position p = Position::invalid;
    street.pointAtPercent(p, m);
    if (completion::metresBetween(p, position) < kFeatureRadius) {
        address.slotValues[kSlotHouseNumber] = rightWins ? rightNumber : leftNumber;
    }
}

}  // namespace com::kest::quor::geo
