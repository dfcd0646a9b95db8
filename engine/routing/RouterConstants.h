#pragma once
// The router-status constants: the named form of a route calculation's outcome.
#include <cstdint>
#include <string_view>

#include "engine/access/NamedConstant.h"

namespace com::kest::quor::routing {

// The outcome of a search side or a router, in value order; the router constants carry the same
// values.
enum class RouterStatus : std::int32_t {
    running = 0,
    stopped = 1,
    noStartFound = 2,
    noDestinationFound = 3,
    noConnectionFound = 4,
    finishedWithResult = 5,
    equalStartDestination = 6,
    timeoutReached = 7,
};

constexpr std::int32_t statusValue(RouterStatus status) { return static_cast<std::int32_t>(status); }

access::StringPool& routerConstantPool();
std::int32_t routerToken();

// Stores the pooled name in cell, registers it and appends it to the router list (which then
// counts as unsorted); a null cell or name throws std::runtime_error before anything changes.
QUOR_Constant defineRouterConstant(QUOR_Constant cell, const char* name, std::int32_t value,
                                   std::string_view description);

// The router handles, in definition order until the first status lookup sorts them by value.
access::ConstantList& routerConstantList();

// The router constant whose value is status; ends the process with exit code 3 when there is none.
QUOR_Constant routerStatusConstant(std::int32_t status);

}  // namespace com::kest::quor::routing
