#pragma once
// House numbers placed on streets: the separate house-number points and buildings near a street
// edge, and the range names on the edge's two sides. The caller's street search is read, never
// moved on; every look-up runs searches of its own over the same database.
#include <cstdint>
#include <string_view>

#include "base/Containers.h"
#include "engine/access/ExternFilter.h"
#include "engine/access/HouseNumberRange.h"
#include "engine/access/HouseNumberRecord.h"
#include "engine/access/MultiPolylineSearch.h"
#include "engine/access/PointSearch.h"
#include "engine/access/PolygonSearch.h"
#include "engine/access/PolylineSearch.h"
#include "engine/access/Position.h"
#include "engine/access/SegmentWalk.h"

namespace com::kest::quor::access {

class Database;

// The edge's type code marks a side's range names and the edge has a name of such a type.
bool hasHouseNumberRanges(PolylineSearch& edge);
bool hasHouseNumberRanges(MultiPolylineSearch& street);
// The range on the left (right) of the edge's visit direction; the empty range without one. A
// visit against the node record's direction reads the other side's range, reversed.
HouseNumberRange leftHouseNumbers(PolylineSearch& edge);
HouseNumberRange rightHouseNumbers(PolylineSearch& edge);
HouseNumberRange leftHouseNumbers(MultiPolylineSearch& street);
HouseNumberRange rightHouseNumbers(MultiPolylineSearch& street);

// The house-number point (building) of the number on the edge's street nearest to the edge
// within 200 m of its box: the side code, 1 when there is none, and its position into out.
std::uint8_t houseNumberPointNearStreet(PointSearch& points, const Database& database, PolylineSearch& edge,
                                        std::string_view number, Position& out);
std::uint8_t houseNumberAreaNearStreet(PolygonSearch& areas, const Database& database, PolylineSearch& edge,
                                       std::string_view number, Position& out);

// Appends a hit for every point (building) of the filter that the pattern admits and that stands
// on the street.
void collectHouseNumberPoints(PointSearch& points, const Database& database, com::kest::base::KVector<HouseNumberRecord>& hits,
                              MultiPolylineSearch& street, std::string_view pattern, const ExternFilter& filter);
void collectHouseNumberAreas(PolygonSearch& areas, const Database& database, com::kest::base::KVector<HouseNumberRecord>& hits,
                             MultiPolylineSearch& street, std::string_view pattern, const ExternFilter& filter);

// An empty pattern or "*" admits every text; any other admits a folded text that its folded form
// (metacharacters kept) matches without edits; a pattern the check refuses admits none.
bool patternAdmits(std::string_view pattern, const com::kest::base::KString& foldedPattern,
                   const com::kest::base::KString& foldedText);
// The hits in the order of their keys as unsigned bytes, equal keys in their order.
void sortHouseNumberRecords(com::kest::base::KVector<HouseNumberRecord>& hits);

}  // namespace com::kest::quor::access
