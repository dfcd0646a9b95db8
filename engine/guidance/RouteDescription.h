#pragma once
// A route turned into manoeuvres: one entry per path element with points, plus the destination,
// each with the sums up to it, its names, the roads at its junction, its roundabout role, its
// junction code and its localised instruction.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "base/Containers.h"
#include "engine/access/AdjacencySearch.h"
#include "engine/guidance/JunctionEdges.h"
#include "engine/guidance/ManoeuvreEntry.h"
#include "engine/guidance/RouteOptions.h"
#include "engine/guidance/TravelTimeRule.h"
#include "engine/guidance/Vehicle.h"
#include "engine/routing/RoadFilter.h"

namespace com::kest::quor::access {
class Path;
class Database;
}  // namespace com::kest::quor::access

namespace com::kest::quor::guidance {

class RouteDescription {
public:
    RouteDescription();
    RouteDescription(const RouteDescription&) = delete;
    RouteDescription& operator=(const RouteDescription&) = delete;
    ~RouteDescription();

    // Fills the description from the path; run once. The junction analysis and the locale default
    // use the path's database only with the flag set. Moves the path's scratch trace and the
    // database's searches.
    void build(access::Path& path, bool withDatabase, const char* options);
    // The instruction texts of the entries (or the reasons there are none, in the first entry).
    void produceTexts();

    com::kest::base::KVector<std::unique_ptr<ManoeuvreEntry>> entries;
    com::kest::base::KVector<ManoeuvreEntry*> textEntries;
    access::AdjacencySearch junctionSearch;
    // What the junction analysis may keep of the junction edges it has searched, in bytes.
    std::size_t junctionEdgeBudget = JunctionEdges::kDefaultBudget;
    TravelTimeRules travelTimeRules;
    routing::RoadFilter roadFilter;
    const base::Vehicle* vehicle;
    com::kest::base::KString locale;
    std::int32_t verbosity = -1;
    bool oneway = false;
};

// Fills the bracketed sections of a template with the names of the roads left (%M street, %F
// number) and entered (%N street, %T number); sections holding %D or %E keep their brackets.
com::kest::base::KString fillTemplate(std::string_view text, std::string_view m, std::string_view f,
                                      std::string_view n, std::string_view t);

}  // namespace com::kest::quor::guidance
