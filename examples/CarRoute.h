#pragma once
// What the hosts on the converted extract share: the car's road speeds and the geocoding of a
// free-text address to its first result's position.
#include <cstdio>
#include <string>

#include "capi/include/velmosdkqt/quor.h"
#include "capi/src/HostEntries.h"
#include "engine/access/Position.h"

namespace example {

// Speeds in metres per second by road class, one-ways kept.
inline constexpr const char* kCarProfile =
    "offroad=0.1|tc=31011010,v=33.3,o=true|tc=31011020,v=22.2,o=true|tc=31011030,v=25,o=true|tc=31011130,v=16.7,o=true|"
    "tc=31011040,v=22.2,o=true|tc=31011140,v=13.9,o=true|tc=31011050,v=16.7,o=true|tc=31011060,v=13.9,o=true|"
    "tc=31011070,v=11.1,o=true|tc=31011080,v=8.3,o=true|tc=31011090,v=5.6,o=true|tc=31011091,v=2.8,o=true|"
    "tc=31011100,v=8.3,o=true|tc=31011110,v=8.3,o=true";
inline constexpr const char* kCarTypes =
    "types=31011010(33.3),31011020(22.2),31011030(25),31011130(16.7),31011040(22.2),31011140(13.9),31011050(16.7),"
    "31011060(13.9),31011070(11.1),31011080(8.3),31011090(5.6),31011091(2.8),31011100(8.3),31011110(8.3)";

// The first result's position of the free-text query, or false; prints the query and the result.
inline bool geocode(QUOR_Database* database, const std::string& address, com::kest::quor::access::Position& out) {
    QUOR_Geocoder* g = QUOR_geocoderNew(database);
    const int count = QUOR_geocoderStart(g, address.c_str(), nullptr);
    const bool found = count > 0 && com::kest::quor::capi::geocoderResultPosition(g, 0, out);
    if (found) {
        std::printf("%s\n  -> %s\n", address.c_str(), QUOR_geocoderGetResult(g, 0));
    } else {
        std::printf("%s\n  -> not found\n", address.c_str());
    }
    QUOR_geocoderFree(g);
    return found;
}

}  // namespace example
