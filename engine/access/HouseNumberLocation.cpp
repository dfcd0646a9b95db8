#include "engine/access/HouseNumberLocation.h"

#include <algorithm>

#include "engine/access/Database.h"
#include "engine/base/NameMatching.h"
#include "engine/base/NameTypeEntry.h"
#include "engine/base/NamedPools.h"
#include "engine/base/RegexMatcher.h"
#include "engine/base/TypeCode.h"
#include "engine/routing/RoadFilter.h"
#include "engine/routing/TypeCodeEntry.h"

namespace com::kest::quor::access {

using com::kest::base::KString;
using com::kest::base::KVector;

namespace {

// Street names, house numbers and keys all fold the way the geocoder folds them.
constexpr std::uint32_t kFoldVariant = 0xFFFFFFFFu;
constexpr double kLocateMargin = 200.0;
constexpr double kCollectMargin = 50.0;
constexpr double kNearEnough = 300.0;
constexpr double kNearestRoadRadius = 3000.0;
constexpr const char* kHouseNumberCodes[] = {"2353000", "71011310", "2157000"};
// Names that stand for a number when an element has no house number.
constexpr const char* kNumberFallbacks[] = {"Gebaeude", "Bahnhofname", "Name", "Sehenswuerdigkeit"};

// Looks up without interning: a name type no loaded map knows is no name of any element.
const char* knownNameType(const char* text) { return base::internNameType(text, 0, false); }
const char* streetNameType() { return knownNameType("Strassenname"); }
const char* houseNumberType() { return knownNameType("Hausnummer"); }

KString fold(std::string_view text) {
    KString out;
    base::foldText(text, out, kFoldVariant);
    return out;
}

template <typename Search>
bool nameOf(Search& search, const char* nameType, KString& out) {
    return nameType != nullptr && search.currentNames().getNameOfType(nameType, out);
}

void addHouseNumberCodes(ExternFilter& filter) {
    for (const char* code : kHouseNumberCodes) filter.addTypeCodeOrGroup(code, 0.0);
}

// The roads whose street a house number without one takes.
void makeRoadFilter(routing::RoadFilter& roads) {
    roads.directionRestriction = 1;
    routing::addRoadTypeCodes(roads);
}

// The "Strassenname" of the nearest road within the radius of the position.
bool nearestRoadStreet(const Database& database, const ExternFilter& roads, const Position& p, double radius,
                       KString& out) {
    MultiPolylineSearch nearest;
    const bool found = nearest.beginOrderedByDistance(database, roads, p, radius, 0) && nameOf(nearest, streetNameType(), out);
    nearest.stop();
    return found;
}

Position positionOf(PointSearch& s) { return s.cursor.start; }
Position positionOf(PolygonSearch& s) { return s.referencePoint(); }

template <typename Search>
ElementId idOf(const Search& s) {
    return ElementId{0, s.cursor.current, s.cursor.mapIndex};
}

bool hasSideBit(const char* typeCode, bool left) {
    return left ? routing::TypeCodeEntry::hasLeftHouseNumbers(typeCode)
                : routing::TypeCodeEntry::hasRightHouseNumbers(typeCode);
}

// The name type marks the left (right) range.
bool marksSide(const char* nameType, bool left) {
    if (nameType == nullptr) return false;
    const base::NameTypeEntry* entry = *base::NameTypeEntry::get(nameType);
    return entry != nullptr && (left ? entry->leftHouseNumbers : entry->rightHouseNumbers) != 0;
}

// The name type of the current names' entry i.
const char* nameTypeOf(PolylineSearch& edge, std::uint32_t i) { return edge.nameTypeAt(i); }
const char* nameTypeOf(MultiPolylineSearch& street, std::uint32_t i) { return street.currentNames()[i].typeName(); }

template <typename Search>
bool hasRanges(Search& s) {
    const char* code = s.cursor.typeCode();
    if (!hasSideBit(code, true) && !hasSideBit(code, false)) return false;
    const std::uint32_t n = s.currentNames().count;
    for (std::uint32_t i = 0; i < n; ++i) {
        const char* type = nameTypeOf(s, i);
        if (marksSide(type, true) || marksSide(type, false)) return true;
    }
    return false;
}

// The range of one side; same tells whether the visit follows the node record's direction.
template <typename Search>
HouseNumberRange sideRange(Search& s, bool same, bool left) {
    const bool side = same ? left : !left;
    if (!hasSideBit(s.cursor.typeCode(), side)) return HouseNumberRange();
    NameRecordList& names = s.currentNames();
    for (std::uint32_t i = 0; i < names.count; ++i) {
        NameRecord& name = names[i];
        if (!marksSide(name.typeName(), side)) continue;
        name.resolveText();
        if (name.resolved == 0) return HouseNumberRange();
        return HouseNumberRange(name.text, !same);
    }
    return HouseNumberRange();
}

// A composed street follows the direction of its first node record.
bool followsRecord(MultiPolylineSearch& street) {
    street.cursor.firstNode();
    return street.cursor.reverse == 0;
}

template <typename Search>
std::uint8_t numberNearStreet(Search& found, const Database& database, PolylineSearch& edge, std::string_view number,
                              Position& out) {
    KString street;
    if (!nameOf(edge, streetNameType(), street)) {
        out = Position::invalid;
        return kSideNone;
    }
    const KString streetKey = fold(street);
    const KString numberKey = fold(number);
    if (numberKey.empty()) return kSideNone;
    ExternFilter filter;
    filter.setRegion(edge.boundingBox().expanded(kLocateMargin));
    addHouseNumberCodes(filter);
    routing::RoadFilter roads;
    makeRoadFilter(roads);
    double best = 1e10;
    std::uint8_t result = kSideNone;
    KString text;
    for (bool more = found.begin(database, filter); more; more = found.valid != 0) {
        if (nameOf(found, houseNumberType(), text) && fold(text) == numberKey) {
            const Position p = positionOf(found);
            KString own;
            if ((nameOf(found, streetNameType(), own) || nearestRoadStreet(database, roads, p, kNearestRoadRadius, own)) &&
                fold(own) == streetKey) {
                Position nearest = Position::invalid;
                const double d = edge.nearestPoint(p, nearest);
                if (d < best) {
                    best = d;
                    out = p;
                    result = edge.sideOf(p);
                    if (best < kNearEnough) break;
                }
            }
        }
        found.next();
    }
    found.stop();
    return result;
}

template <typename Search>
void collectNumbers(Search& found, const Database& database, KVector<HouseNumberRecord>& hits,
                    MultiPolylineSearch& street, std::string_view pattern, const ExternFilter& filter) {
    KString streetName;
    if (!nameOf(street, streetNameType(), streetName)) return;
    const KString streetKey = fold(streetName);
    KString foldedPattern;
    base::foldTextKeepingMetacharacters(pattern, foldedPattern, kFoldVariant);
    routing::RoadFilter roads;
    makeRoadFilter(roads);
    KString text;
    for (bool more = found.begin(database, filter); more; more = found.valid != 0) {
        bool named = nameOf(found, houseNumberType(), text);
        for (const char* fallback : kNumberFallbacks) {
            if (!named) named = nameOf(found, knownNameType(fallback), text);
        }
        if (named) {
            KString key = fold(text);
            if (patternAdmits(pattern, foldedPattern, key)) {
                const Position p = positionOf(found);
                KString own;
                bool hasStreet = nameOf(found, streetNameType(), own);
                if (!hasStreet) {
                    Position nearest = Position::invalid;
                    const double radius = 1.1 * street.nearestPoint(p, nearest);
                    hasStreet = nearestRoadStreet(database, roads, p, radius, own);
                }
                if (hasStreet && fold(own) == streetKey) {
                    hits.push_back(HouseNumberRecord{text, std::move(key), p, idOf(found), found.cursor.typeCode(),
                                                     street.sideOf(p)});
                }
            }
        }
        found.next();
    }
    found.stop();
}

bool keyLess(const HouseNumberRecord& a, const HouseNumberRecord& b) {
    return std::string_view(a.key) < std::string_view(b.key);
}

}  // namespace

bool patternAdmits(std::string_view pattern, const KString& foldedPattern, const KString& foldedText) {
    return pattern.empty() || pattern == "*" || base::regexMatch(foldedPattern, foldedText, kFoldVariant) == 0;
}

bool hasHouseNumberRanges(PolylineSearch& edge) { return hasRanges(edge); }
bool hasHouseNumberRanges(MultiPolylineSearch& street) { return hasRanges(street); }
HouseNumberRange leftHouseNumbers(PolylineSearch& edge) { return sideRange(edge, edge.directionMatches(), true); }
HouseNumberRange rightHouseNumbers(PolylineSearch& edge) { return sideRange(edge, edge.directionMatches(), false); }
HouseNumberRange leftHouseNumbers(MultiPolylineSearch& street) { return sideRange(street, followsRecord(street), true); }
HouseNumberRange rightHouseNumbers(MultiPolylineSearch& street) { return sideRange(street, followsRecord(street), false); }

std::uint8_t houseNumberPointNearStreet(PointSearch& points, const Database& database, PolylineSearch& edge,
                                        std::string_view number, Position& out) {
    return numberNearStreet(points, database, edge, number, out);
}

std::uint8_t houseNumberAreaNearStreet(PolygonSearch& areas, const Database& database, PolylineSearch& edge,
                                       std::string_view number, Position& out) {
    return numberNearStreet(areas, database, edge, number, out);
}

void collectHouseNumberPoints(PointSearch& points, const Database& database, KVector<HouseNumberRecord>& hits,
                              MultiPolylineSearch& street, std::string_view pattern, const ExternFilter& filter) {
    collectNumbers(points, database, hits, street, pattern, filter);
}

void collectHouseNumberAreas(PolygonSearch& areas, const Database& database, KVector<HouseNumberRecord>& hits,
                             MultiPolylineSearch& street, std::string_view pattern, const ExternFilter& filter) {
    collectNumbers(areas, database, hits, street, pattern, filter);
}

void sortHouseNumberRecords(KVector<HouseNumberRecord>& hits) { std::stable_sort(hits.begin(), hits.end(), keyLess); }

std::uint8_t Database::locateHouseNumber(PolylineSearch& edge, std::string_view number, Position& out) const {
    out = Position::invalid;
    if (number.empty()) return kSideNone;
    if (houseNumberType() != nullptr) {
        if (base::TypeCode::lookup(false, "2353000") != nullptr || base::TypeCode::lookup(false, "71011310") != nullptr) {
            PointSearch points;
            const std::uint8_t side = houseNumberPointNearStreet(points, *this, edge, number, out);
            if (side != kSideNone) return side;
        }
        if (base::TypeCode::lookup(false, "2157000") != nullptr) {
            PolygonSearch areas;
            const std::uint8_t side = houseNumberAreaNearStreet(areas, *this, edge, number, out);
            if (side != kSideNone) return side;
        }
    }
    if (!hasHouseNumberRanges(edge)) return kSideNone;
    const HouseNumberRange left = leftHouseNumbers(edge);
    if (left.contains(number)) {
        edge.pointAtPercent(out, left.percentOf(number));
        return kSideLeft;
    }
    const HouseNumberRange right = rightHouseNumbers(edge);
    if (right.contains(number)) {
        edge.pointAtPercent(out, right.percentOf(number));
        return kSideRight;
    }
    return kSideNone;
}

std::uint8_t MultiPolylineSearch::locateHouseNumber(const Database& database, std::string_view number, Position& out) {
    out = Position::invalid;
    std::uint8_t side = kSideNone;
    EdgeWalk walk(*this);
    PolylineSearch edge;
    for (bool on = walk.begin(1); on; on = walk.next()) {
        // An edge search of its own on the walk's edge, which the single-edge queries read.
        if (!PolylineSearch::beginAtElement(database, ElementId{0, walk.edgeNumber(), cursor.mapIndex}, edge)) continue;
        side = database.locateHouseNumber(edge, number, out);
        if (side != kSideNone) break;
    }
    edge.stop();
    return side;
}

void Database::findHouseNumbers(KVector<HouseNumberRecord>& hits, MultiPolylineSearch& street, bool includeRanges,
                                std::string_view pattern, const ExternFilter& filter) const {
    ExternFilter near(filter);
    near.setRegion(street.boundingBox().expanded(kCollectMargin));
    if (includeRanges && !near.typeCodes.empty()) addHouseNumberCodes(near);
    {
        PointSearch points;
        collectHouseNumberPoints(points, *this, hits, street, pattern, near);
    }
    {
        PolygonSearch areas;
        collectHouseNumberAreas(areas, *this, hits, street, pattern, near);
    }
    if (!includeRanges || !hasHouseNumberRanges(street)) return;
    sortHouseNumberRecords(hits);
    // The hits found so far are sorted; range entries are unique among themselves through keys.
    const std::size_t sorted = hits.size();
    com::kest::base::KSet<KString> added;
    KString foldedPattern;
    base::foldTextKeepingMetacharacters(pattern, foldedPattern, kFoldVariant);
    const Position at = street.cursor.start;
    const ElementId id = idOf(street);
    const char* code = street.cursor.typeCode();
    for (const HouseNumberRange& range : {leftHouseNumbers(street), rightHouseNumbers(street)}) {
        for (const KString& entry : range.entries) {
            KString key = fold(entry);
            if (!patternAdmits(pattern, foldedPattern, key)) continue;
            HouseNumberRecord probe;
            probe.key = key;
            const auto first = hits.begin();
            const auto end = first + static_cast<std::ptrdiff_t>(sorted);
            const auto found = std::lower_bound(first, end, probe, keyLess);
            if ((found != end && found->key == key) || !added.insert(key).second) continue;
            hits.push_back(HouseNumberRecord{entry, std::move(key), at, id, code, kSideLeft});
        }
    }
}

}  // namespace com::kest::quor::access
