#pragma once
// What the hosts on the converted extract share: the road speeds of the car and of a walker as the
// router's profile and the description's types, and the geocoding of a free-text address to its
// first result's position.
#include <cstdio>
#include <string>
#include <vector>

#include "capi/include/velmosdkqt/quor.h"
#include "capi/src/HostEntries.h"
#include "engine/access/Position.h"

namespace example {

// Speeds in metres per second: the car's by road class, one-ways kept; a walker's 1.4 on every
// road and path the map holds.
struct RoadSpeed {
    const char* code;
    const char* car;  // null: no car road
};
inline constexpr RoadSpeed kRoads[] = {
    {"31011010", "33.3"}, {"31011020", "22.2"}, {"31011030", "25"},   {"31011130", "16.7"}, {"31011040", "22.2"},
    {"31011140", "13.9"}, {"31011050", "16.7"}, {"31011060", "13.9"}, {"31011070", "11.1"}, {"31011080", "8.3"},
    {"31011090", "5.6"},  {"31011091", "2.8"},  {"31011100", "8.3"},  {"31011110", "8.3"},  {"3102102", nullptr},
    {"3102103", nullptr}, {"3102106", nullptr}, {"3102110", nullptr}, {"3102007", nullptr}, {"9113000", nullptr}};
inline constexpr const char* kWalkingSpeed = "1.4";

// The converter gives a way closed to some modes its code followed by "-" and a letter per closed
// mode (c cars, f walkers, b bicycles): a mode's roads are the codes with every variant that
// leaves its letter out.
inline std::vector<std::string> openTo(const char* code, char mode) {
    std::vector<std::string> out;
    for (const char* closed : {"", "c", "f", "b", "cf", "cb", "fb", "cfb"}) {
        const std::string letters(closed);
        if (letters.find(mode) != std::string::npos) continue;
        out.push_back(letters.empty() ? std::string(code) : std::string(code) + "-" + letters);
    }
    return out;
}

// The router's profile (with "tc", ",v=" and the one-way rule) or the description's types (with
// "(" and ")") of the mode: car 'c' or walker 'f'.
inline std::string roads(char mode, bool forRouter) {
    std::string out = forRouter ? "offroad=0.1" : "types=";
    for (const RoadSpeed& r : kRoads) {
        if (mode == 'c' && r.car == nullptr) continue;
        const std::string speed = mode == 'c' ? r.car : kWalkingSpeed;
        for (const std::string& code : openTo(r.code, mode)) {
            if (forRouter) {
                out += "|tc=" + code + ",v=" + speed + (mode == 'c' ? ",o=true" : "");
            } else {
                out += std::string(out.size() > 6 ? "," : "") + code + "(" + speed + ")";
            }
        }
    }
    return out;
}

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
