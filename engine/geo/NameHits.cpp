#include "engine/geo/NameHits.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/access/Database.h"
#include "engine/access/MultiPolylineSearch.h"
#include "engine/access/NameRecord.h"
#include "engine/access/PointSearch.h"
#include "engine/access/PolygonSearch.h"
#include "engine/access/PolylineSearch.h"
#include "engine/base/NameManager.h"
#include "engine/base/NameTable.h"
#include "engine/geo/Address.h"
#include "engine/base/NameMatching.h"
#include "engine/geo/PhraseSearch.h"
#include "engine/geo/SearchPositioning.h"
#include "engine/routing/RoadFilter.h"
#include "engine/geo/Tokenizer.h"

namespace com::kest::quor::geo {

using access::BoundingBoxRegion;
using access::ElementId;
using access::Position;
using com::kest::base::KString;
using com::kest::base::KVector;

const KString& phraseVariantZero(const QueryPhrase& phrase) {
    static const KString none;
    return phrase.variants.empty() ? none : phrase.variants.front();
}

void keepFoundNames(access::NameRecordList& found, const KString& variant, std::uint32_t phraseIndex, bool longNames,
                    access::NameRecordList& names) {
    const auto variantLength = static_cast<std::int64_t>(variant.size());
    for (std::uint32_t k = 0; k < found.size(); ++k) {
        access::NameRecord& name = found[k];
        if (!name.resolve()) continue;
        std::int64_t extra = static_cast<std::int64_t>(name.foldedText().size()) - variantLength;
        if (extra < 0) extra = 0;
        if (extra > 3 && !longNames) continue;
        const std::int64_t penalty =
            (extra + 20) * 5 - base::similarityPercent(name.foldedText(), variant, false, 0xFFFFFFFFu);
        access::NameRecord& kept = names.push_back(name);
        kept.extra = static_cast<std::uint32_t>(penalty);
        kept.extraWord = phraseIndex;
    }
}

bool sortAndCutNames(access::NameRecordList& names) {
    sortNameRecordsByPenalty(names);
    if (names.size() > 100) names.resize(100);
    return names.size() > 0;
}

bool intervalSetHolds(const access::FilterSet& set, const ElementId& id) {
    // The set's ranges are disjoint and ordered by id, so its own lookup gives the same answer as
    // the walk to the first range not ending before the id.
    return boost::icl::contains(set, access::filterSetKey(id));
}

bool collectNamedElements(access::Database& database, const access::Region& region, bool restrictToRegion,
                          access::NameRecordList& names, KVector<NamedElement>& out) {
    routing::RoadFilter filter;
    if (region.kind() != access::Region::kDummy) filter.setRegion(region);
    access::FilterSet inside;
    if (restrictToRegion) collectFilteredElementIds(database, filter, inside);
    const std::size_t before = out.size();
    KVector<ElementId> ids;
    for (std::uint32_t k = 0; k < names.size(); ++k) {
        ids.clear();
        appendNameElements(names[k], ids);
        for (const ElementId& id : ids) {
            if (restrictToRegion && !intervalSetHolds(inside, id)) continue;
            out.push_back(NamedElement{id, k});
        }
    }
    return out.size() > before;
}

void sortNameRecordsByPenalty(access::NameRecordList& names) {
    const auto key = [](const access::NameRecord& r) {
        return std::make_tuple(r.extra, r.mapIndex, r.nameType, r.nameNumber);
    };
    std::sort(names.storage.begin(), names.storage.begin() + names.count,
              [&](const access::NameRecord& a, const access::NameRecord& b) { return key(a) < key(b); });
}

void appendNameElements(access::NameRecord& name, KVector<ElementId>& out) {
    if (!name.resolve()) return;
    access::NameFeatureCursor cursor = nameFeaturesBegin(name);
    const access::NameFeatureCursor end = nameFeaturesEnd(name);
    if (cursor.reader == nullptr || cursor.reader != end.reader) return;
    // Whole words only: the list's bounds come from the map file.
    while (std::uint64_t{cursor.start} + 32 <= end.start) {
        ElementId id;
        id.number = cursor.next();
        id.mapWord = name.mapIndex;
        out.push_back(id);
    }
}

double averageNameLength(const base::NameTable* table) {
    if (table == nullptr || base::NameManager::nameKind(*table) != base::nameKindText || table->nameCount() == 0) {
        return 0.0;
    }
    if (table->fourthWord < table->thirdWord) return 0.0;
    const double bits = static_cast<double>(table->fourthWord - table->thirdWord);
    return bits / 8.0 / static_cast<double>(table->nameCount());
}

void collectPostcodePositions(const access::Database& constDatabase, std::span<const ElementId> ids, KString& text,
                              KVector<Position>& out) {
    // The composed-road and edge searches are the database's own.
    auto& database = const_cast<access::Database&>(constDatabase);
    const char* postcode = nameTypePostcode();
    const auto readText = [&](auto& search) {
        if (text.empty()) search.getNameOfType(postcode, text);
    };
    const auto addBox = [&](const BoundingBoxRegion& box) {
        for (std::int32_t i = 0; i < 4; ++i) out.push_back(box.corner(i));
    };
    access::PointSearch points;
    access::PolygonSearch areas;
    for (const ElementId& id : ids) {
        if (!seekPointElement(database, id, points).isAtEnd()) {
            readText(points);
            out.push_back(points.cursor.start);
            continue;
        }
        access::MultiPolylineSearch& road = database.loadFeatureById(id, database.multiPolylineSearch);
        if (road.valid != 0 && road.hasElement()) {
            readText(road);
            addBox(road.boundingBox());
            continue;
        }
        access::PolygonSearch& area = seekPolygonElement(database, id, areas);
        if (area.valid != 0 && area.hasElement()) {
            readText(area);
            addBox(area.boundingBox());
            continue;
        }
        access::PolylineSearch& edge = database.polylineSearch;
        if (access::PolylineSearch::beginAtElement(database, id, edge) && edge.hasElement()) {
            readText(edge);
            out.push_back(edge.segmentStart);
            out.push_back(edge.segmentEnd);
        }
    }
    points.cursor.releaseTile();
    areas.cursor.releaseTile();
    database.multiPolylineSearch.cursor.releaseTile();
    database.polylineSearch.cursor.releaseTile();
}

KVector<BoundingBoxRegion> clusterPositions(std::span<const Position> positions) {
    KVector<BoundingBoxRegion> clusters;
    for (const Position& p : positions) {
        const auto near = std::find_if(clusters.begin(), clusters.end(), [&](const BoundingBoxRegion& c) {
            return std::sqrt(access::squaredDistance(c.center(), p)) < 100000.0;
        });
        if (near != clusters.end()) {
            near->extend(p);
        } else {
            clusters.push_back(BoundingBoxRegion::withCorners(true, p, p));
        }
    }
    return clusters;
}

double clusterRadius(const BoundingBoxRegion& cluster) {
    const double h = std::sqrt(access::squaredDistance(cluster.center(), cluster.min()));
    return 1.5 * std::max(h, 40000.0);
}

}  // namespace com::kest::quor::geo
