#include "engine/guidance/RouteDescription.h"

#include "engine/access/Database.h"
#include "engine/guidance/ElementMeasure.h"
#include "engine/guidance/JunctionAnalysis.h"
#include "engine/routing/Path.h"
#include "engine/routing/TypeCodeEntry.h"

namespace com::kest::quor::guidance {

namespace {

using access::Position;

constexpr std::uint32_t kConnectingRoad = 4;

bool isConnectingRoad(const char* typeCode) {
    const routing::TypeCodeEntry* entry = routing::TypeCodeEntry::existing(typeCode);
    return entry != nullptr && (entry->properties & kConnectingRoad) != 0;
}

// A connecting run (ramps) takes the names of the road it leads to, and that road's type code when
// it leaves the same kind of road.
void propagateConnectingNames(com::kest::base::KVector<std::unique_ptr<ManoeuvreEntry>>& entries,
                              const ManoeuvreEntry& e) {
    if (entries.empty() || !isConnectingRoad(entries.back()->typeCode) || isConnectingRoad(e.typeCode)) return;
    for (std::size_t i = entries.size(); i-- > 0;) {
        ManoeuvreEntry& p = *entries[i];
        if (isConnectingRoad(p.typeCode)) {
            if (p.name.empty() && !e.name.empty()) p.name = e.name;
            if (p.number.empty() && !e.number.empty()) p.number = e.number;
            continue;
        }
        if (p.typeCode == e.typeCode) {
            for (std::size_t k = i + 1; k < entries.size(); ++k) {
                ManoeuvreEntry& run = *entries[k];
                run.typeCode = e.typeCode;
                for (JunctionArm& arm : run.arms) {
                    if (arm.element == run.element) arm.typeCode = e.typeCode;
                }
            }
        }
        return;
    }
}

// A trace cut from a map element carries no names: they come from the element itself.
// The entry after the last element: where the route ends, with the sums up to there.
void appendDestination(com::kest::base::KVector<std::unique_ptr<ManoeuvreEntry>>& entries, double distance,
                       double time, const Position& position, std::int32_t pointIndex) {
    auto destination = std::make_unique<ManoeuvreEntry>();
    destination->distance = distance;
    destination->time = time;
    destination->position = position;
    destination->heading = 0.0;
    destination->turn = 180.0;
    destination->typeCode = nullptr;
    destination->firstPointIndex = pointIndex;
    destination->index = static_cast<std::int32_t>(entries.size());
    entries.push_back(std::move(destination));
}

void copyNamesIntoTrace(routing::ElementRef& r, access::Database* database) {
    routing::EdgeTrace* trace = r.trace();
    if (trace == nullptr || database == nullptr || trace->elementId.number == 0 || trace->names.stale == 0) return;
    access::PolylineSearch& search = database->polylineSearch;
    if (!access::PolylineSearch::beginAtElement(*database, trace->elementId, search) || search.valid == 0 ||
        !search.hasElement()) {
        return;
    }
    trace->names.assign(search.currentNames());
    trace->names.stale = 0;
    trace->names.staleCount = 0;
}

}  // namespace

RouteDescription::RouteDescription() : vehicle(base::Vehicle::byName({})) {}

RouteDescription::~RouteDescription() = default;

void RouteDescription::build(access::Path& path, bool withDatabase, const char* optionText) {
    RouteOptions options;
    readRouteOptions(optionText, roadFilter, options);
    travelTimeRules = std::move(options.rules);
    oneway = options.oneway;
    vehicle = options.vehicle;
    verbosity = options.verbosity;
    access::Database* database = withDatabase ? path.database() : nullptr;
    if (options.localeGiven) {
        locale = options.locale;
    } else {
        const char* own = access::Database::getLocale(database);
        locale = own != nullptr ? own : "(null)";
    }

    entries.clear();
    textEntries.clear();
    double distance = 0.0;
    double time = 0.0;
    std::int32_t pointIndex = 0;
    Position approach = Position::invalid;
    std::unique_ptr<JunctionAnalysis> analysis;
    if (database != nullptr) analysis = std::make_unique<JunctionAnalysis>(*this, *database);

    const access::PathElement* const last = path.elementsEnd() - (path.elementCount() != 0 ? 1 : 0);
    for (const access::PathElement* e = path.elements(); e != path.elementsEnd(); ++e) {
        EntryElement element{path.elementRef(*e), {}, Position::invalid, 0.0};
        routing::ElementRef& r = element.ref;
        const Position elementApproach = approach;
        measureElement(r, elementApproach, Position::invalid, element.measure);
        if (e->element.number == 0 && !r.isEmpty() && r.length() == 0.0) {
            // A route point exactly on a node: a link of no length has no direction to turn
            // into or arrive from, so it gives no entry and no arm; its point still counts.
            pointIndex += element.measure.pointCount - 1;
            if (e == last) appendDestination(entries, distance, time, r.lastPosition(), pointIndex);
            continue;
        }
        approach = element.measure.pointCount >= 2 ? element.measure.approachPoint : Position::invalid;
        if (r.isEmpty()) continue;
        copyNamesIntoTrace(r, path.database());

        auto entry = std::make_unique<ManoeuvreEntry>();
        ManoeuvreEntry& en = *entry;
        en.distance = distance;
        en.time = time;
        element.length = r.length();
        element.last = r.lastPosition();
        distance += element.length;
        en.typeCode = r.typeCode();
        time += travelTime(travelTimeRules, en.typeCode, element.length);
        en.element = r.elementId();
        r.name(en.name);
        r.attribute("Strassennummer", en.number);
        en.speedLimit = speedLimitOf(r);
        en.position = r.firstPosition();
        en.index = static_cast<std::int32_t>(entries.size());
        propagateConnectingNames(entries, en);

        en.heading = element.measure.startHeading - 180.0;
        en.turn = element.measure.entryTurn - 180.0;
        en.firstPointIndex = pointIndex;
        pointIndex += element.measure.pointCount - 1;
        if (analysis != nullptr) {
            analysis->analyseJunction(en, element, elementApproach, entries.empty() ? nullptr : entries.back().get());
        }
        entries.push_back(std::move(entry));

        if (e == last) appendDestination(entries, distance, time, element.last, pointIndex);
    }
    numberRoundaboutExits(entries);
    produceTexts();
}

}  // namespace com::kest::quor::guidance
