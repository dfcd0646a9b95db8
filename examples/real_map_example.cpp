// A host on a real town: the Liechtenstein extract as converted by the build, two addresses
// geocoded from free text, routed by car and on foot through the C interface, and each route's
// length, time and description printed in the chosen language.
//
// real_map_example <map file> [from address] [to address] [locale]
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "capi/include/velmosdkqt/quor.h"
#include "capi/src/ApiLock.h"
#include "capi/src/GeocoderApi.h"
#include "capi/src/Handles.h"
#include "capi/src/HostEntries.h"
#include "engine/access/Database.h"
#include "engine/access/Position.h"
#include "engine/guidance/RouteDescription.h"
#include "examples/ExampleText.h"

namespace {

namespace quor = com::kest::quor;
using quor::access::Position;

// Speeds in metres per second: the car's by road class, one-ways kept; a walker's 1.4 on every
// road and path the map holds.
struct RoadSpeed {
    const char* code;
    const char* car;  // null: no car road
};
constexpr RoadSpeed kRoads[] = {
    {"31011010", "33.3"}, {"31011020", "22.2"}, {"31011030", "25"},   {"31011130", "16.7"}, {"31011040", "22.2"},
    {"31011140", "13.9"}, {"31011050", "16.7"}, {"31011060", "13.9"}, {"31011070", "11.1"}, {"31011080", "8.3"},
    {"31011090", "5.6"},  {"31011091", "2.8"},  {"31011100", "8.3"},  {"31011110", "8.3"},  {"3102102", nullptr},
    {"3102103", nullptr}, {"3102106", nullptr}, {"3102110", nullptr}, {"3102007", nullptr}, {"9113000", nullptr}};
constexpr const char* kWalkingSpeed = "1.4";

// The converter gives a way closed to some modes its code followed by "-" and a letter per closed
// mode (c cars, f walkers, b bicycles): a mode's roads are the codes with every variant that
// leaves its letter out.
std::vector<std::string> openTo(const char* code, char mode) {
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
std::string roads(char mode, bool forRouter) {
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

// The first result's position of the free-text query, or false.
bool geocode(QUOR_Database* database, const std::string& address, Position& out) {
    QUOR_Geocoder* g = QUOR_geocoderNew(database);
    const int count = QUOR_geocoderStart(g, address.c_str(), nullptr);
    if (count > 0) {
        std::printf("%s\n  -> %s\n", address.c_str(), QUOR_geocoderGetResult(g, 0));
        quor::capi::ApiLock lock(quor::capi::apiMutex());
        out = quor::capi::GeocoderHandles::find(g)->results.front().position;
    } else {
        std::printf("%s\n  -> not found\n", address.c_str());
    }
    QUOR_geocoderFree(g);
    return count > 0;
}

bool route(QUOR_Database* database, const Position& from, const Position& to, const char* what, const std::string& profile,
           const std::string& options) {
    QUOR_Router* router = QUOR_routerNew(database);
    QUOR_routerAddStartPoint(router, quor::access::engineToLongitude(from.x), quor::access::engineToLatitude(from.y), 100.0, 2);
    QUOR_routerAddDestinationPoint(router, quor::access::engineToLongitude(to.x), quor::access::engineToLatitude(to.y), 100.0, 2);
    QUOR_routerConfigure(router, profile.c_str());
    if (QUOR_routerStart(router)) {
        while (QUOR_routerStep(router, 100000)) {
        }
    }
    std::printf("\n%s: %s\n", what, QUOR_constantToString(QUOR_routerGetStatus(router)));
    const bool found = QUOR_routerHasResult(router);
    if (found) {
        QUOR_Path* path = QUOR_pathNew(database);
        QUOR_routerGetPath(router, path);
        QUOR_PathDesc* desc = QUOR_pathDescNew(path, 1, options.c_str());
        // The lock is recursive: the C calls below take it again.
        quor::capi::ApiLock lock(quor::capi::apiMutex());
        const quor::guidance::RouteDescription* d = quor::capi::PathDescHandles::find(desc);
        if (d != nullptr && !d->entries.empty()) {
            const quor::guidance::ManoeuvreEntry& last = *d->entries.back();
            std::printf("  length %s, time %.0f min\n", example::distanceText(last.distance).c_str(), last.time / 60.0);
            for (std::size_t i = 0; i < d->entries.size(); ++i) {
                const quor::guidance::ManoeuvreEntry& e = *d->entries[i];
                if (e.text.empty()) continue;
                // The distance to the next entry with a text: the one the driver hears next.
                std::size_t k = i + 1;
                while (k < d->entries.size() && d->entries[k]->text.empty()) ++k;
                const double next = k < d->entries.size() ? d->entries[k]->distance : e.distance;
                std::printf("  %8s  %-22s %s\n", example::distanceText(e.distance).c_str(), e.name.c_str(),
                            example::routeListText(e.text, next - e.distance).c_str());
            }
        }
        QUOR_pathDescFree(desc);
        QUOR_pathFree(path);
    }
    QUOR_routerFree(router);
    return found;
}

int run(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: real_map_example <map file> [from address] [to address] [locale]\n");
        return 2;
    }
    const std::string from = argc > 2 ? argv[2] : "Landstrasse 20, Vaduz";
    const std::string to = argc > 3 ? argv[3] : "Zollstrasse 16, Schaan";
    const std::string locale = argc > 4 ? argv[4] : "en_US";
    quor::access::Database* db = nullptr;
    {
        quor::capi::ApiLock lock(quor::capi::apiMutex());
        db = quor::capi::createDatabase(1 << 23);
        if (db == nullptr || db->addMap(argv[1]) < 0) {
            std::fprintf(stderr, "cannot open the map %s\n", argv[1]);
            quor::capi::freeDatabase(db);
            return 2;
        }
    }
    QUOR_Database* database = quor::capi::databaseHandle(db);
    // The map's language: the geocoder reads "ue" as "u" and five-digit postcodes in German only.
    QUOR_databaseSetLocale(database, "de");
    Position a{}, b{};
    int result = 1;
    if (geocode(database, from, a) && geocode(database, to, b)) {
        const bool car = route(database, a, b, "By car", roads('c', true), "vehicle=car|verbosity=2|locale=" + locale + "|" + roads('c', false));
        const bool walk = route(database, a, b, "On foot", roads('f', true), "vehicle=feet|verbosity=2|locale=" + locale + "|" + roads('f', false));
        result = car && walk ? 0 : 1;
    }
    quor::capi::freeDatabase(db);
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "real map example: %s\n", e.what());
        return 2;
    }
}
