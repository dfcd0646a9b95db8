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
#include "capi/src/HostEntries.h"
#include "engine/access/Database.h"
#include "engine/access/Position.h"
#include "engine/guidance/RouteDescription.h"
#include "examples/RoadProfiles.h"
#include "examples/ExampleText.h"

namespace {

namespace quor = com::kest::quor;
using quor::access::Position;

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
        const quor::guidance::RouteDescription* d = quor::capi::routeDescriptionOf(desc);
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
    if (example::geocode(database, from, a) && example::geocode(database, to, b)) {
        const bool car = route(database, a, b, "By car", example::roads('c', true), "vehicle=car|verbosity=2|locale=" + locale + "|" + example::roads('c', false));
        const bool walk = route(database, a, b, "On foot", example::roads('f', true), "vehicle=feet|verbosity=2|locale=" + locale + "|" + example::roads('f', false));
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
