#include "engine/access/ProjectionRegistry.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/access/ProjectionTable.h"

namespace com::kest::quor::access {
namespace {

TEST(ProjectionRegistry, SameTextSameHandle) {
    const ProjectionHandle* first = findProjection("EPSG:25832");
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(isLatLong(first));
    const std::uint32_t creations = projectionCreationCount();
    EXPECT_EQ(findProjection("EPSG:25832"), first);
    EXPECT_EQ(std::string("EPSG:25832"), std::string(projectionNamePool().find("EPSG:25832")));
    EXPECT_EQ(projectionCreationCount(), creations);
    EXPECT_TRUE(isLatLong(findProjection("EPSG:4258")));
}

TEST(ProjectionRegistry, NameAndDefinitionAreTwoEntries) {
    const std::size_t entries = projectionCacheSize();
    const ProjectionHandle* byName = findProjection("EPSG:4326");
    const ProjectionHandle* byText = findProjection("+proj=longlat +ellps=WGS84 +datum=WGS84 +no_defs");
    ASSERT_NE(byName, nullptr);
    ASSERT_NE(byText, nullptr);
    EXPECT_NE(byName, byText);
    EXPECT_EQ(projectionCacheSize(), entries + 2);
}

TEST(ProjectionRegistry, FailuresAreRemembered) {
    for (const char* text : {"+proj=nosuch", "EPSG:3857", "NAD83:101", "no such projection"}) {
        const std::size_t entries = projectionCacheSize();
        EXPECT_EQ(findProjection(text), nullptr) << text;
        const std::uint32_t creations = projectionCreationCount();
        EXPECT_EQ(findProjection(text), nullptr) << text;
        EXPECT_EQ(projectionCreationCount(), creations) << text;
        EXPECT_EQ(projectionCacheSize(), entries + 1) << text;
    }
    const std::size_t entries = projectionCacheSize();
    EXPECT_EQ(findProjection(nullptr), nullptr);
    EXPECT_EQ(projectionCacheSize(), entries);
}

TEST(ProjectionRegistry, DefinitionLookUp) {
    struct Case {
        const char* table;
        const char* name;
        const char* definition;  // null: not found
    };
    const Case cases[] = {
        {"[A]first\n[B]other\n[A]second\n", "A", "first"},
        {"[A]first\n[B]other\n[A]second\n", "B", "other"},
        {"[A]first\n[B]other\n", "C", nullptr},
        {"[AB]one\n", "B", nullptr},
        {"[A]first\n[B]last line", "B", "last line"},
        {"[A]\n", "A", ""},
        {"[A]x\n", "", nullptr},
        // A plain substring search: the key may stand inside a definition.
        {"[A]+init=[B]inner\n[B]outer\n", "B", "inner"},
    };
    for (const Case& c : cases) {
        const std::optional<std::string_view> found = findProjectionDefinition(c.table, c.name);
        if (c.definition == nullptr) {
            EXPECT_FALSE(found.has_value()) << c.name;
        } else {
            ASSERT_TRUE(found.has_value()) << c.name;
            EXPECT_EQ(*found, c.definition);
        }
    }
}

TEST(ProjectionRegistry, TableNameTakesItsFirstRow) {
    const std::string_view table(projectionTableText, projectionTableSize);
    const std::optional<std::string_view> found = findProjectionDefinition(table, "EPSG:2154");
    ASSERT_TRUE(found.has_value());
    // The head row is the table's first line.
    EXPECT_EQ(found->data(), projectionTableText + std::string_view("[EPSG:2154]").size());
    EXPECT_EQ(*found, "+proj=lcc +lat_0=46.5 +lon_0=3 +lat_1=49 +lat_2=44 +x_0=700000 +y_0=6600000 +ellps=GRS80 +units=m +no_defs");
}

}  // namespace
}  // namespace com::kest::quor::access
