// Databases made for the map loader and their locale.
#include <gtest/gtest.h>

#include <sstream>

#include "capi/include/velmosdkqt/quor.h"
#include "capi/src/HostEntries.h"
#include "engine/access/Database.h"
#include "engine/access/TileCache.h"
#include "engine/routing/PointText.h"

namespace {

using com::kest::quor::access::Database;
using com::kest::quor::access::Position;
using com::kest::quor::access::TileCache;
using namespace com::kest::quor;

TEST(DatabaseApi, CreatingSwitchesPositionTextToDegrees) {
    Database* db = capi::createDatabase(0x500000);
    ASSERT_NE(db, nullptr);
    std::ostringstream text;
    routing::pointToText(Position{0x80000000u, 0x40000000u}, text, routing::pointTextForm);
    EXPECT_EQ(text.str(), "deg[0.000000,-45.000000]");
    capi::freeDatabase(db);
    capi::freeDatabase(nullptr);
}

TEST(DatabaseApi, NegativeCacheSizeLendsNothing) {
    const std::uint32_t before = TileCache::instance().budget();
    Database* plain = capi::createDatabase(0x10000);
    EXPECT_EQ(TileCache::instance().budget(), before + 0x10000u);
    capi::freeDatabase(plain);
    // Read as unsigned, -5 would lend the largest step of 96 MiB.
    Database* negative = capi::createDatabase(-5);
    ASSERT_NE(negative, nullptr);
    EXPECT_EQ(negative->cacheSize(), 0u);
    EXPECT_EQ(TileCache::instance().budget(), before);
    capi::freeDatabase(negative);
    EXPECT_EQ(TileCache::instance().budget(), before);
}

TEST(DatabaseApi, LocalesAreCopiedAndShared) {
    Database* a = capi::createDatabase(0);
    Database* b = capi::createDatabase(0);
    Database* fresh = capi::createDatabase(0);
    char text[] = "de";
    QUOR_databaseSetLocale(capi::databaseHandle(a), text);
    QUOR_databaseSetLocale(capi::databaseHandle(b), "de");
    EXPECT_EQ(Database::getLocale(a), Database::getLocale(b));
    text[0] = 'x';
    EXPECT_STREQ(Database::getLocale(a), "de");
    QUOR_databaseSetLocale(capi::databaseHandle(a), nullptr);
    EXPECT_EQ(Database::getLocale(a), Database::getLocale(fresh));
    EXPECT_STREQ(Database::getLocale(a), "DEFAULT");
    capi::freeDatabase(fresh);
    capi::freeDatabase(b);
    capi::freeDatabase(a);
}

}  // namespace
