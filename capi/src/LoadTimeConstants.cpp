// The constants every binary with the C interface has from load on. This is the only load-time
// initialiser that defines constants; it ends with the first type-code group.
#include <cstdint>
#include <iterator>

#include "capi/src/ApiLock.h"
#include "capi/src/InterfaceConstants.h"
#include "engine/access/ConstantCategories.h"
#include "engine/base/Config.h"
#include "engine/guidance/Vehicle.h"
#include "engine/routing/RouterConstants.h"

namespace com::kest::quor::capi {

namespace {

enum class Category { General, SearchKind, EdgeIteration, Shape, Side, Router, Fix, Guide };

struct Definition {
    Category category;
    const char* name;
    std::int32_t value;  // ignored by the ordinal categories (general, edge iteration)
    const char* description;
};

// In order of definition.
constexpr Definition kDefinitions[] = {
    {Category::General, "QUOR_GENERAL_REVISION", 0, "1.3.2570"},
    {Category::SearchKind, "QUOR_SEARCH_POINT", 0x01, "search for point (POI) features"},
    {Category::SearchKind, "QUOR_SEARCH_POLYLINE", 0x02, "search for edges (e.g. street between two crossings)"},
    {Category::SearchKind, "QUOR_SEARCH_MULTI_POLYLINE", 0x04,
     "search for composed edges (e.g. a motorway with several crossings)"},
    {Category::SearchKind, "QUOR_SEARCH_POLYGON", 0x08, "search for areas (e.g. a lake)"},
    {Category::SearchKind, "QUOR_SEARCH_ADJACENCY", 0x10,
     "polyline search with optimized adjacency calculation (e.g. used for routing"},
    {Category::SearchKind, "QUOR_SEARCH_NAMES", 0x20, "search for names in a database"},
    {Category::EdgeIteration, "QUOR_EDGE_ITERATION_ONCE", 0, "every edge appears in just one direction"},
    {Category::EdgeIteration, "QUOR_EDGE_ITERATION_ALL", 1, "every edge appears twice (forward, backward)"},
    {Category::EdgeIteration, "QUOR_EDGE_ITERATION_ADJACENCY", 2,
     "every edge appears forward and backward, when not oneway"},
    {Category::EdgeIteration, "QUOR_EDGE_ITERATION_INCIDENCY", 3,
     "every edge appears backward and forward, when not oneway"},
    {Category::Shape, "QUOR_SHAPE_POINT", 0x01, "dimension=0"},
    {Category::Shape, "QUOR_SHAPE_LINE", 0x02, "dimension=1"},
    {Category::Shape, "QUOR_SHAPE_RING", 0x04, "dimension=2"},
    {Category::Shape, "QUOR_SHAPE_ALL", 0xFF, "POINT or LINE or RING"},
    {Category::Side, "QUOR_SIDE_NONE", 1, "no side recognized"},
    {Category::Side, "QUOR_SIDE_LEFT", 2, "left side of a feature (i.e. streets)"},
    {Category::Side, "QUOR_SIDE_RIGHT", 3, "right side of a feature (i.e. streets)"},
    {Category::Router, "QUOR_ROUTER_RUNNING", routing::statusValue(routing::RouterStatus::running), "running"},
    {Category::Router, "QUOR_ROUTER_STOPPED", routing::statusValue(routing::RouterStatus::stopped), "stopped"},
    {Category::Router, "QUOR_ROUTER_NO_START_FOUND", routing::statusValue(routing::RouterStatus::noStartFound), "no start found"},
    {Category::Router, "QUOR_ROUTER_NO_DESTINATION_FOUND", routing::statusValue(routing::RouterStatus::noDestinationFound), "no destination found"},
    {Category::Router, "QUOR_ROUTER_NO_CONNECTION_FOUND", routing::statusValue(routing::RouterStatus::noConnectionFound), "no connection found"},
    {Category::Router, "QUOR_ROUTER_FINISHED_WITH_RESULT", routing::statusValue(routing::RouterStatus::finishedWithResult), "finished with result"},
    {Category::Router, "QUOR_ROUTER_EQUAL_START_DESTINATION", routing::statusValue(routing::RouterStatus::equalStartDestination), "start and destination are the same"},
    {Category::Router, "QUOR_ROUTER_TIMEOUT_REACHED", routing::statusValue(routing::RouterStatus::timeoutReached), "router finished by timeout"},
    {Category::Fix, "QUOR_FIX_UNKNOWN", 0, "fix unknown"},
    {Category::Fix, "QUOR_FIX_NONE", 1, "fix none"},
    {Category::Fix, "QUOR_FIX_2D", 2, "fix 2d"},
    {Category::Fix, "QUOR_FIX_3D", 3, "fix 3d"},
    {Category::Fix, "QUOR_FIX_DGPS", 4, "fix dgps"},
    {Category::Fix, "QUOR_FIX_PPS", 5, "fix pps"},
    {Category::Guide, "QUOR_GUIDE_RESULT_BEST_PATH", 0, "result best path"},
    {Category::Guide, "QUOR_GUIDE_RESULT_ROUTE", -1, "result route"},
    {Category::Guide, "QUOR_GUIDE_RESULT_SENSOR", -2, "result sensor"},
    {Category::Guide, "QUOR_GUIDE_NO_RESULT", -3, "no result"},
};

struct VehicleDefinition {
    const char* name;
    const char* shortName;
};

// Defined after all others, each with its vehicle's manoeuvre table.
constexpr VehicleDefinition kVehicles[] = {
    {"QUOR_VEHICLE_CAR", "car"},
    {"QUOR_VEHICLE_BICYCLE", "bicycle"},
    {"QUOR_VEHICLE_FEET", "feet"},
};

QUOR_ConstantCell definitionCells[std::size(kDefinitions)];
QUOR_ConstantCell vehicleCells[std::size(kVehicles)];

void define(QUOR_Constant cell, const Definition& d) {
    auto byte = static_cast<std::uint32_t>(d.value);
    switch (d.category) {
        case Category::General:
            access::defineGeneralConstant(cell, d.name, access::generalConstantPool().size(), d.description);
            break;
        case Category::SearchKind: access::defineSearchConstant(cell, d.name, byte, d.description); break;
        case Category::EdgeIteration:
            access::defineEdgeIterationConstant(cell, d.name, access::edgeIterationPool().size(), d.description);
            break;
        case Category::Shape: access::defineShapeConstant(cell, d.name, byte, d.description); break;
        case Category::Side: access::defineSideConstant(cell, d.name, byte, d.description); break;
        case Category::Router: routing::defineRouterConstant(cell, d.name, d.value, d.description); break;
        case Category::Fix: defineFixConstant(cell, d.name, d.value, d.description); break;
        case Category::Guide: defineGuideConstant(cell, d.name, d.value, d.description); break;
    }
}

struct LoadTimeConstants {
    LoadTimeConstants() {
        // The mutex exists before a second thread can call in.
        apiMutex();
        for (std::size_t i = 0; i < std::size(kDefinitions); ++i) define(&definitionCells[i], kDefinitions[i]);
        for (std::size_t i = 0; i < std::size(kVehicles); ++i) {
            // The tables are constant-initialised, so they are there whatever the order of initialisers.
            defineVehicleConstant(&vehicleCells[i], kVehicles[i].name,
                                  base::Vehicle::byName(kVehicles[i].shortName)->table, kVehicles[i].shortName);
        }
        // The first type-code group builds the built-in groups and publishes them as the next
        // general constant, so it comes after all of the above.
        base::Config::parseLine("", 0);
    }
};

const LoadTimeConstants loadTimeConstants;

}  // namespace

}  // namespace com::kest::quor::capi
