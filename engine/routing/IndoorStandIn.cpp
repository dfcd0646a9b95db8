#include "engine/routing/IndoorStandIn.h"

namespace com::kest::quor::routing {

bool snapIndoorPoint(access::Database&, RoutePoint&) { return false; }

IndoorContext::IndoorContext(access::Database& db, const RoutePoint& point)
    : database(db), position(point.position), level(point.level) {}

IndoorContext::~IndoorContext() = default;

void IndoorContext::collectWays(access::PolylineSearch&, std::uint8_t) {}

bool IndoorContext::viaPoint(const RoutePoint&, access::Position&) { return false; }

}  // namespace com::kest::quor::routing
