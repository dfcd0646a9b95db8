// The frame every C function shares: the lock comes before any argument check, exceptions end as
// failure values, and handles the library did not issue are treated as null.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <new>
#include <stdexcept>
#include <thread>
#include <variant>
#include <vector>

#include "capi/include/velmosdkqt/quor.h"
#include "capi/src/ApiLock.h"
#include "capi/src/Boundary.h"
#include "capi/src/Handles.h"
#include "capi/src/HostEntries.h"
#include "capi/src/SearchHandle.h"
#include "engine/access/Database.h"
#include "engine/access/ExternFilter.h"
#include "LockProbe.h"

namespace {

using namespace com::kest::quor;
using capi::apiMutex;

bool otherThreadTakesTheLock() {
    bool taken = false;
    std::thread other([&] {
        taken = apiMutex().try_lock();
        if (taken) apiMutex().unlock();
    });
    other.join();
    return taken;
}

struct NonStandard {};

TEST(Boundary, ExceptionsBecomeTheFailureValue) {
    const std::vector<std::function<void()>> throwers = {
        [] { throw std::runtime_error("engine failure"); },
        [] { throw std::bad_alloc(); },
        [] { throw NonStandard{}; },
    };
    for (std::size_t i = 0; i < throwers.size(); ++i) {
        const auto& body = throwers[i];
        EXPECT_EQ(capi::guarded(-7, [&] {
                      body();
                      return 1;
                  }),
                  -7)
            << i;
        EXPECT_STREQ(capi::guarded<const char*>("(null)", [&]() -> const char* {
                         body();
                         return "result";
                     }),
                     "(null)")
            << i;
        bool after = false;
        capi::guarded([&] {
            body();
            after = true;
        });
        EXPECT_FALSE(after) << i;
        EXPECT_TRUE(otherThreadTakesTheLock()) << i;
    }
    EXPECT_EQ(capi::guarded(0, [] { return 5; }), 5);
}

// Handles of each family that the library must not act on.
struct BadHandles {
    const char* what;
    QUOR_Point* point;
    QUOR_Filter* filter;
    QUOR_Database* database;
    QUOR_Search* search;
    // A search the library issued, given with the bad handles of the other families.
    QUOR_Search* liveSearch;
    QUOR_Router* router = nullptr;
    QUOR_Path* path = nullptr;
    // A router and a path the library issued, given with the bad handles of the other family.
    QUOR_Router* liveRouter = nullptr;
    QUOR_Path* livePath = nullptr;
    QUOR_PathDesc* pathDesc = nullptr;
};

// A call answering nothing.
template <typename F>
std::function<bool(const BadHandles&)> quiet(F f) {
    return [f](const BadHandles& b) {
        f(b);
        return true;
    };
}

// Each call with bad handles, answering whether it gave its failure value.
struct Call {
    const char* name;
    std::function<bool(const BadHandles&)> fails;
};

const std::vector<Call>& calls() {
    static const std::vector<Call> all = {
        {"QUOR_pointX", [](const BadHandles& b) { return QUOR_pointX(b.point) == 0.0; }},
        {"QUOR_pointY", [](const BadHandles& b) { return QUOR_pointY(b.point) == 0.0; }},
        {"QUOR_pointSetCoordinates",
         [](const BadHandles& b) { return !QUOR_pointSetCoordinates(b.point, 10.0, 50.0, 1.0); }},
        {"QUOR_pointFree",
         [](const BadHandles& b) {
             QUOR_pointFree(b.point);
             return true;
         }},
        {"QUOR_filterAddTypeCode",
         [](const BadHandles& b) {
             QUOR_filterAddTypeCode(b.filter, "31011010");
             return true;
         }},
        {"QUOR_filterFree",
         [](const BadHandles& b) {
             QUOR_filterFree(b.filter);
             return true;
         }},
        {"QUOR_databaseSetLocale",
         [](const BadHandles& b) {
             QUOR_databaseSetLocale(b.database, "de");
             return true;
         }},
        {"freeDatabase",
         [](const BadHandles& b) {
             capi::freeDatabase(reinterpret_cast<access::Database*>(b.database));
             return true;
         }},
        {"QUOR_searchNew",
         [](const BadHandles& b) { return QUOR_searchNew(b.database, QUOR_constantGet("QUOR_SEARCH_POINT")) == nullptr; }},
        {"QUOR_searchBegin",
         [](const BadHandles& b) { return !QUOR_searchBegin(b.search, b.filter) && !QUOR_searchBegin(b.liveSearch, b.filter); }},
        {"QUOR_searchBeginOrderedByDistanceA",
         [](const BadHandles& b) {
             return !QUOR_searchBeginOrderedByDistanceA(b.search, b.filter, 0.0, 0.0, 1e10) &&
                    !QUOR_searchBeginOrderedByDistanceA(b.liveSearch, b.filter, 0.0, 0.0, 1e10);
         }},
        {"QUOR_searchNext", [](const BadHandles& b) { return !QUOR_searchNext(b.search); }},
        {"QUOR_searchStop",
         [](const BadHandles& b) {
             QUOR_searchStop(b.search);
             return true;
         }},
        {"QUOR_searchGetTypeCode",
         [](const BadHandles& b) { return std::strcmp(QUOR_searchGetTypeCode(b.search), "(null)") == 0; }},
        {"QUOR_searchGetPoint",
         [](const BadHandles& b) {
             QUOR_searchGetPoint(b.search, b.point);
             QUOR_searchGetPoint(b.liveSearch, b.point);
             return true;
         }},
        {"QUOR_searchGetNearestPoint",
         [](const BadHandles& b) {
             return QUOR_searchGetNearestPoint(b.search, 0.0, 0.0, b.point) == 0.0 &&
                    QUOR_searchGetNearestPoint(b.liveSearch, 0.0, 0.0, b.point) == 0.0;
         }},
        {"QUOR_searchGetNameSize", [](const BadHandles& b) { return QUOR_searchGetNameSize(b.search) == 0; }},
        {"QUOR_searchGetNameType",
         [](const BadHandles& b) { return std::strcmp(QUOR_searchGetNameType(b.search, 0), "(null)") == 0; }},
        {"QUOR_searchGetNameValue",
         [](const BadHandles& b) { return std::strcmp(QUOR_searchGetNameValue(b.search, 0), "(null)") == 0; }},
        {"QUOR_searchGetGroups", [](const BadHandles& b) { return QUOR_searchGetGroups(b.search, "country=*") == 0; }},
        {"QUOR_searchFree",
         [](const BadHandles& b) {
             QUOR_searchFree(b.search);
             return true;
         }},
        {"QUOR_routerNew", [](const BadHandles& b) { return QUOR_routerNew(b.database) == nullptr; }},
        {"QUOR_routerClear", quiet([](const BadHandles& b) { QUOR_routerClear(b.router); })},
        {"QUOR_routerConfigure",
         quiet([](const BadHandles& b) { QUOR_routerConfigure(b.router, "offroad=0.1|tc=31011050,v=1.0"); })},
        {"QUOR_routerAddStartPoint",
         quiet([](const BadHandles& b) { QUOR_routerAddStartPoint(b.router, 0.0, 0.0, 50.0, 0); })},
        {"QUOR_routerAddDestinationPoint",
         quiet([](const BadHandles& b) { QUOR_routerAddDestinationPoint(b.router, 0.0, 0.0, 50.0, 0); })},
        {"QUOR_routerStart", [](const BadHandles& b) { return !QUOR_routerStart(b.router); }},
        {"QUOR_routerStep", [](const BadHandles& b) { return !QUOR_routerStep(b.router, 10); }},
        {"QUOR_routerHasResult", [](const BadHandles& b) { return !QUOR_routerHasResult(b.router); }},
        {"QUOR_routerGetProgress", [](const BadHandles& b) { return QUOR_routerGetProgress(b.router) == 0.0; }},
        {"QUOR_routerGetStatus", [](const BadHandles& b) { return QUOR_routerGetStatus(b.router) == nullptr; }},
        {"QUOR_routerGetPath", quiet([](const BadHandles& b) {
             QUOR_routerGetPath(b.router, b.path);
             QUOR_routerGetPath(b.liveRouter, b.path);
             QUOR_routerGetPath(b.router, b.livePath);
         })},
        // Null makes a path without a database; any other bad database makes none.
        {"QUOR_pathNew",
         [](const BadHandles& b) {
             QUOR_Path* made = QUOR_pathNew(b.database);
             QUOR_pathFree(made);
             return (made != nullptr) == (b.database == nullptr);
         }},
        {"QUOR_pathBeginPoints", [](const BadHandles& b) { return !QUOR_pathBeginPoints(b.path); }},
        {"QUOR_pathGetPoint", quiet([](const BadHandles& b) {
             QUOR_pathGetPoint(b.path, b.point);
             QUOR_pathGetPoint(b.livePath, b.point);
         })},
        {"QUOR_pathNextPoint", [](const BadHandles& b) { return !QUOR_pathNextPoint(b.path); }},
        {"QUOR_pathDescNew", [](const BadHandles& b) { return QUOR_pathDescNew(b.path, 1, "") == nullptr; }},
        {"QUOR_pathDescGetSize", [](const BadHandles& b) { return QUOR_pathDescGetSize(b.pathDesc) == 0; }},
        {"QUOR_pathDescGetLongitude",
         [](const BadHandles& b) { return std::isnan(QUOR_pathDescGetLongitude(b.pathDesc, 0)); }},
        {"QUOR_pathDescGetLatitude",
         [](const BadHandles& b) { return std::isnan(QUOR_pathDescGetLatitude(b.pathDesc, 0)); }},
        {"QUOR_pathDescFree", quiet([](const BadHandles& b) { QUOR_pathDescFree(b.pathDesc); })},
        {"QUOR_routerFree", quiet([](const BadHandles& b) { QUOR_routerFree(b.router); })},
        {"QUOR_pathFree", quiet([](const BadHandles& b) { QUOR_pathFree(b.path); })},
    };
    return all;
}

TEST(Boundary, HandlesNotIssuedChangeNothing) {
    access::Database* db = capi::createDatabase(0);
    QUOR_Point* point = QUOR_pointNew();
    QUOR_Filter* filter = QUOR_filterNew();
    QUOR_Search* search = QUOR_searchNew(capi::databaseHandle(db), QUOR_constantGet("QUOR_SEARCH_POLYLINE"));
    QUOR_Router* router = QUOR_routerNew(capi::databaseHandle(db));
    QUOR_Path* path = QUOR_pathNew(capi::databaseHandle(db));
    ASSERT_TRUE(db && point && filter && search && router && path);
    ASSERT_TRUE(QUOR_pointSetCoordinates(point, 10.0, 50.0, 0.0));
    const char* locale = access::Database::getLocale(db);

    QUOR_Point* freedPoint = QUOR_pointNew();
    QUOR_Filter* freedFilter = QUOR_filterNew();
    access::Database* freedDb = capi::createDatabase(0);
    QUOR_Search* freedSearch = QUOR_searchNew(capi::databaseHandle(db), QUOR_constantGet("QUOR_SEARCH_POINT"));
    QUOR_searchFree(freedSearch);
    QUOR_pointFree(freedPoint);
    QUOR_filterFree(freedFilter);
    QUOR_Router* freedRouter = QUOR_routerNew(capi::databaseHandle(db));
    QUOR_Path* freedPath = QUOR_pathNew(capi::databaseHandle(db));
    QUOR_PathDesc* freedDesc = QUOR_pathDescNew(freedPath, 0, "");
    ASSERT_NE(freedDesc, nullptr);
    QUOR_pathDescFree(freedDesc);
    QUOR_routerFree(freedRouter);
    QUOR_pathFree(freedPath);
    capi::freeDatabase(freedDb);

    alignas(16) unsigned char forged[256];
    std::memset(forged, 0xAB, sizeof forged);
    unsigned char copy[sizeof forged];
    std::memcpy(copy, forged, sizeof forged);

    const BadHandles sets[] = {
        {"null", nullptr, nullptr, nullptr, nullptr, search, nullptr, nullptr, router, path, nullptr},
        {"forged", reinterpret_cast<QUOR_Point*>(forged), reinterpret_cast<QUOR_Filter*>(forged),
         reinterpret_cast<QUOR_Database*>(forged), reinterpret_cast<QUOR_Search*>(forged), search,
         reinterpret_cast<QUOR_Router*>(forged), reinterpret_cast<QUOR_Path*>(forged), router, path,
         reinterpret_cast<QUOR_PathDesc*>(forged)},
        {"freed", freedPoint, freedFilter, capi::databaseHandle(freedDb), freedSearch, search, freedRouter, freedPath,
         router, path, freedDesc},
        // The live handle of another family in each place.
        {"other family", reinterpret_cast<QUOR_Point*>(filter), reinterpret_cast<QUOR_Filter*>(point),
         reinterpret_cast<QUOR_Database*>(point), reinterpret_cast<QUOR_Search*>(filter), search,
         reinterpret_cast<QUOR_Router*>(path), reinterpret_cast<QUOR_Path*>(router), router, path,
         reinterpret_cast<QUOR_PathDesc*>(path)},
    };
    for (const BadHandles& set : sets) {
        for (const Call& call : calls()) EXPECT_TRUE(call.fails(set)) << call.name << " with a " << set.what << " handle";
    }
    EXPECT_EQ(std::memcmp(forged, copy, sizeof forged), 0);
    // The live handles were not touched either.
    EXPECT_NEAR(QUOR_pointX(point), 10.0, 1e-6);
    EXPECT_NEAR(QUOR_pointY(point), 50.0, 1e-6);
    EXPECT_TRUE(capi::FilterHandles::find(filter)->typeCodes.empty());
    EXPECT_EQ(access::Database::getLocale(db), locale);
    const auto& kinds = capi::SearchHandles::find(search)->search;
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<access::PolylineSearch>>(kinds));
    EXPECT_EQ(std::get<std::unique_ptr<access::PolylineSearch>>(kinds)->running, 0);
    EXPECT_EQ(QUOR_routerGetStatus(router), QUOR_constantGet("QUOR_ROUTER_STOPPED"));
    EXPECT_FALSE(QUOR_pathBeginPoints(path));
    QUOR_pathFree(path);
    QUOR_routerFree(router);
    QUOR_searchFree(search);
    QUOR_filterFree(filter);
    QUOR_pointFree(point);
    capi::freeDatabase(db);
}

TEST(Boundary, EveryFunctionWaitsForTheLockBeforeCheckingArguments) {
    std::vector<Call> all = calls();
    all.push_back({"QUOR_pointNew", [](const BadHandles&) {
                       QUOR_pointFree(QUOR_pointNew());
                       return true;
                   }});
    all.push_back({"QUOR_filterNew", [](const BadHandles&) {
                       QUOR_filterFree(QUOR_filterNew());
                       return true;
                   }});
    all.push_back({"createDatabase", [](const BadHandles&) {
                       capi::freeDatabase(capi::createDatabase(0));
                       return true;
                   }});
    all.push_back({"QUOR_pointSetInputProjection",
                   [](const BadHandles&) { return QUOR_pointSetInputProjection(nullptr); }});
    all.push_back({"QUOR_pointSetOutputProjection",
                   [](const BadHandles&) { return QUOR_pointSetOutputProjection(nullptr); }});
    all.push_back({"QUOR_constantToString",
                   [](const BadHandles&) { return QUOR_constantToString(nullptr) != nullptr; }});
    const BadHandles none{"null", nullptr, nullptr, nullptr, nullptr, nullptr};
    for (const Call& call : all) {
        EXPECT_TRUE(capitest::waitsForTheLock([&] { EXPECT_TRUE(call.fails(none)) << call.name; })) << call.name;
    }
}

}  // namespace
