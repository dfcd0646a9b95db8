// Every geocoder function waits for the API lock before it looks at its arguments.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LockProbe.h"
#include "capi/include/velmosdkqt/quor.h"
#include "capi/src/HostEntries.h"

namespace {

using namespace com::kest::quor;

TEST(GeocoderLock, EveryFunctionBlocksWhileTheLockIsHeld) {
    access::Database* db = capi::createDatabase(0);
    ASSERT_NE(db, nullptr);
    QUOR_Geocoder* handle = QUOR_geocoderNew(capi::databaseHandle(db));
    ASSERT_NE(handle, nullptr);
    struct Call {
        const char* name;
        std::function<void()> run;
    };
    const std::vector<Call> calls = {
        {"QUOR_geocoderNew", [db] { QUOR_geocoderFree(QUOR_geocoderNew(capi::databaseHandle(db))); }},
        {"QUOR_geocoderNew(null)", [] { EXPECT_EQ(QUOR_geocoderNew(nullptr), nullptr); }},
        {"QUOR_geocoderNewCopy", [handle] { QUOR_geocoderFree(QUOR_geocoderNewCopy(handle)); }},
        {"QUOR_geocoderNewCopy(null)", [] { EXPECT_EQ(QUOR_geocoderNewCopy(nullptr), nullptr); }},
        {"QUOR_geocoderFree(null)", [] { QUOR_geocoderFree(nullptr); }},
        {"QUOR_geocoderStart", [handle] { EXPECT_EQ(QUOR_geocoderStart(handle, "x", "a=b"), 0); }},
        {"QUOR_geocoderStart(null)", [] { EXPECT_EQ(QUOR_geocoderStart(nullptr, nullptr, nullptr), 0); }},
        {"QUOR_geocoderGetResult", [handle] { EXPECT_EQ(QUOR_geocoderGetResult(handle, 0), nullptr); }},
        {"QUOR_geocoderGetResult(null)", [] { EXPECT_EQ(QUOR_geocoderGetResult(nullptr, 0), nullptr); }},
    };
    for (const Call& call : calls) EXPECT_TRUE(capitest::waitsForTheLock(call.run)) << call.name;
    QUOR_geocoderFree(handle);
    capi::freeDatabase(db);
}

}  // namespace
