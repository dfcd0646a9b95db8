#pragma once
// The converted Liechtenstein extract opened in a database made as a host's is, beside the extract
// itself read through libosmium: every expected value of the real-map tests comes from the latter.
#include <gtest/gtest.h>

#include <string>

#include "capi/include/velmosdkqt/quor.h"
#include "capi/src/HostEntries.h"
#include "engine/access/Database.h"
#include "OsmRoads.h"
#include "support/OsmExtract.h"

namespace realmap {

// The decoded tiles of the whole map fit (a route crosses most of them).
inline constexpr std::int32_t kTileCacheBytes = 1 << 23;

class RealMapFixture : public ::testing::Test {
protected:
    void SetUp() override {
        db = com::kest::quor::capi::createDatabase(kTileCacheBytes);
        ASSERT_NE(db, nullptr);
        handle = com::kest::quor::capi::databaseHandle(db);
        ASSERT_GE(db->addMap(VELMO_REAL_MAP), 0) << VELMO_REAL_MAP;
    }
    void TearDown() override { com::kest::quor::capi::freeDatabase(db); }

    // Read once per process (each test runs in its own).
    static const ts::OsmExtract& extract() {
        static const ts::OsmExtract e = ts::readOsmExtract(VELMO_OSM_EXTRACT);
        return e;
    }
    // Built from an extract of its own, dropped at once: route tests keep only the graph.
    static const OsmRoads& roads() {
        static const OsmRoads g = OsmRoads::build(ts::readOsmExtract(VELMO_OSM_EXTRACT));
        return g;
    }

    com::kest::quor::access::Database* db = nullptr;
    QUOR_Database* handle = nullptr;
};

}  // namespace realmap
