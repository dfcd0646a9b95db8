#pragma once
// The routing profile of one router and what it derives from it: cost records per line type and
// distance band, the road filter, the continuation filters per (level, band), the estimate speed,
// the time limit and the penalty on edges of earlier results. The profile text is kept and applied
// again whenever the database's maps or the context changed since it was last prepared, because a
// type code has a line-type index only once a loaded map declares it a line type.
#include <cstdint>
#include <memory>
#include <string_view>

#include "base/Containers.h"
#include "engine/access/AdjacencySearch.h"
#include "engine/access/ElementId.h"
#include "engine/access/Position.h"
#include "engine/routing/ContinuationFilter.h"
#include "engine/routing/CostRecord.h"
#include "engine/routing/ProfileReader.h"
#include "engine/routing/RoadFilter.h"

namespace com::kest::quor::access {
class Database;
}

namespace com::kest::quor::routing {

class RouteContext : private ProfileHandler {
public:
    struct Stamp {
        std::uint32_t id = 0;
        std::uint32_t changeCount = 0;
        bool operator==(const Stamp&) const = default;
    };

    explicit RouteContext(access::Database& database);
    RouteContext(const RouteContext&) = delete;
    RouteContext& operator=(const RouteContext&) = delete;

    // Defaults, no cost records, no stored text; the filters stay.
    void reset();
    // Replaces the profile, or with append adds to it. False when a value did not convert: the
    // context is then reset and the filters stay as they were.
    bool configure(std::string_view text, bool append);
    // Applies the stored text (the built-in profile when there is none) when the maps or the
    // context changed since the last time.
    void prepare();
    // The virtual speed when above 0, else the greatest speed of the records.
    double estimateSpeed() const { return virtualSpeed > 0.0 ? virtualSpeed : maxSpeed; }
    // The value, and its item in the stored text rewritten in canonical form or removed.
    void setVirtual(double value);
    void setTimeout(double value);

    void addTypeCodeCosts(const char* typeCode, double v, double s, double c, double t, double k, double r,
                          std::int32_t l, std::int32_t m, bool o, bool u);
    // u of every record whose s was given.
    void applyUr(bool flag);
    void rebuildFilter();
    // The record for an edge of the line type whose entry lies d metres from the nearest end
    // point; CostRecord::none when none applies or it is not usable. Valid until the next
    // configure or re-applying prepare.
    const CostRecord& costRecord(std::uint32_t lineTypeIndex, double d);

    // The adjacency search begun at the node, arrived at over the element whose edge has the line
    // type and enters d metres from the nearest end point: line type 0 takes every road of the
    // profile, turning back included; others the roads of the arrival record's (level, band),
    // turning back onto the arrival edge only when the record allows it. Null when no usable
    // record or no continuation filter applies. The profile is prepared first, so the search
    // stays valid for one expansion: until the next configure or re-applying prepare.
    access::AdjacencySearch* startAdjacency(const access::Position& node, const access::ElementId& arrival,
                                            std::uint32_t lineTypeIndex, double d);

    ContinuationFilter& ensureContinuationFilter(std::int32_t level, double band);
    void addToContinuationFilters(std::int32_t level, double band, const char* typeCode);
    ContinuationFilter* findContinuationFilter(std::int32_t level, double band);

    const std::uint32_t id;
    std::uint32_t changeCount = 0;
    CostRecord offroadRecord;
    double maxSpeed = 0.0;
    double virtualSpeed = -1.0;
    double smax = kProfileUnset;
    double timeout = -1.0;
    double alternativePenalty = 2.0;
    access::Database& database;
    RoadFilter roadFilter;
    access::AdjacencySearch defaultAdjacency;
    Stamp databaseStamp;
    Stamp ownStamp;
    com::kest::base::KString profileText;
    com::kest::base::KVector<com::kest::base::KVector<CostRecord>> costLists;
    com::kest::base::KVector<std::unique_ptr<ContinuationFilter>> continuationFilters;

private:
    void global(ProfileGlobal key, double value) override;
    void ur(bool flag) override { applyUr(flag); }
    void groupEnd(const ProfileGroup& group) override;
    Stamp currentDatabaseStamp() const;
    // The first occurrence of the key word up to the next "," or "|": replaced by key=value when
    // the value means something, else removed.
    void rewriteItem(std::string_view key, double value, bool meaningful);
};

}  // namespace com::kest::quor::routing
