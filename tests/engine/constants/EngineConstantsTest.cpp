#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "engine/access/ConstantCategories.h"
#include "engine/access/InternedName.h"
#include "engine/routing/RouterConstants.h"

// No C interface here: the registry holds only what these tests define.
namespace {

using namespace com::kest::quor;

TEST(InternedName, CreateFlagZeroNeverInserts) {
    EXPECT_EQ(access::InternedName(false, "never-inserted").get(), nullptr);
    EXPECT_EQ(access::namePool().find("never-inserted"), nullptr);
    EXPECT_EQ(access::InternedName(false, "never-inserted").get(), nullptr);

    access::InternedName made(true, "inserted");
    ASSERT_NE(made.get(), nullptr);
    EXPECT_EQ(access::InternedName(false, "inserted"), made);
    EXPECT_EQ(access::InternedName(true, nullptr).get(), nullptr);
}

TEST(InternedName, ExplicitLengthTakesThatManyBytes) {
    access::InternedName prefix(true, "countryside", 7);
    ASSERT_NE(prefix.get(), nullptr);
    EXPECT_STREQ(prefix.get(), "country");
    EXPECT_EQ(access::InternedName(false, "countryside").get(), nullptr);
    EXPECT_EQ(access::InternedName(false, "countryside", 0).get(), nullptr);
}

TEST(InternedName, NameConstants) {
    // Made first: they insert their texts.
    const access::InternedName state = access::nameState();
    const access::InternedName invalid = access::nameInvalid();
    EXPECT_EQ(access::nameCountry(), access::InternedName(true, "country"));
    EXPECT_EQ(state, access::InternedName(false, "state"));
    EXPECT_EQ(invalid, access::InternedName(false, "INVALID"));
    EXPECT_STREQ(invalid.get(), "INVALID");
    EXPECT_STREQ(state.get(), "state");
    EXPECT_TRUE(access::namePoolAlive);
}

TEST(EngineConstants, DefinerRecordsAndRegisters) {
    static QUOR_ConstantCell names;
    static QUOR_ConstantCell wide;
    QUOR_Constant h = access::defineSearchConstant(&names, "TEST_SEARCH_NAMES", 0x20, "names");
    EXPECT_EQ(h, &names);
    EXPECT_EQ(names.name, access::searchKindPool().find("TEST_SEARCH_NAMES"));
    EXPECT_EQ(access::findConstant("TEST_SEARCH_NAMES"), &names);
    EXPECT_EQ(*access::handleSlot(access::constantPool().find("TEST_SEARCH_NAMES")), &names);
    EXPECT_TRUE(access::isSearchKindConstant(&names));

    // Byte categories keep the low byte only.
    access::defineShapeConstant(&wide, "TEST_SHAPE_WIDE", 0x1FF, "wide");
    const access::NamedConstant* rec = access::constantRecord(&wide);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->byteValue(), 0xFF);
    EXPECT_EQ(rec->value, 0xFFu);
    EXPECT_EQ(rec->token, access::shapeToken());
    EXPECT_EQ(rec->description, "wide");
    EXPECT_FALSE(access::isSearchKindConstant(&wide));
    EXPECT_NE(access::shapeToken(), access::searchKindToken());
    EXPECT_EQ(access::findConstant(nullptr), nullptr);
    EXPECT_EQ(access::findConstant("TEST_SHAPE_WID"), nullptr);
}

TEST(EngineConstants, OrdinalsArePoolCounts) {
    static QUOR_ConstantCell cells[3];
    const char* const names[] = {"TEST_EDGE_A", "TEST_EDGE_B", "TEST_EDGE_C"};
    for (int i = 0; i < 3; ++i) {
        access::defineEdgeIterationConstant(&cells[i], names[i], access::edgeIterationPool().size(), "edge");
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(access::constantRecord(&cells[i])->intValue(), i);
}

TEST(EngineConstants, NullCellOrNameIsRefusedBeforeAnyChange) {
    static QUOR_ConstantCell cell{nullptr};
    std::uint32_t registered = access::constantPool().size();
    std::uint32_t sides = access::sidePool().size();
    auto refused = [](auto&& define) {
        try {
            define();
        } catch (const std::runtime_error& e) {
            return std::strcmp(e.what(), "Null pointer in 'push_back()'") == 0;
        }
        return false;
    };
    EXPECT_TRUE(refused([] { access::defineSideConstant(nullptr, "TEST_SIDE", 1, "side"); }));
    EXPECT_TRUE(refused([] { access::defineSideConstant(&cell, nullptr, 1, "side"); }));
    EXPECT_TRUE(refused([] { access::defineGeneralConstant(nullptr, "TEST_GENERAL", 0, "g"); }));
    EXPECT_TRUE(refused([] { routing::defineRouterConstant(nullptr, "TEST_ROUTER", 0, "r"); }));
    EXPECT_EQ(cell.name, nullptr);
    EXPECT_EQ(access::constantPool().size(), registered);
    EXPECT_EQ(access::sidePool().size(), sides);
    EXPECT_TRUE(access::sideConstantList().handles.empty());
}

TEST(EngineConstants, SideListKeepsDefinitionOrder) {
    static QUOR_ConstantCell cells[3];
    access::defineSideConstant(&cells[0], "TEST_SIDE_C", 3, "c");
    access::defineSideConstant(&cells[1], "TEST_SIDE_A", 1, "a");
    access::defineSideConstant(&cells[2], "TEST_SIDE_B", 2, "b");
    const auto& handles = access::sideConstantList().handles;
    ASSERT_EQ(handles.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(handles[static_cast<std::size_t>(i)], &cells[i]);
}

TEST(EngineConstants, RouterStatusSortsOnFirstLookup) {
    // Defined out of order: the lookup sorts by value (as signed numbers) first.
    static QUOR_ConstantCell cells[4];
    routing::defineRouterConstant(&cells[0], "TEST_ROUTER_SEVEN", 7, "7");
    routing::defineRouterConstant(&cells[1], "TEST_ROUTER_MINUS", -2, "-2");
    routing::defineRouterConstant(&cells[2], "TEST_ROUTER_ZERO", 0, "0");
    EXPECT_FALSE(routing::routerConstantList().sorted);
    EXPECT_EQ(routing::routerStatusConstant(0), &cells[2]);
    EXPECT_TRUE(routing::routerConstantList().sorted);
    EXPECT_EQ(routing::routerStatusConstant(7), &cells[0]);
    EXPECT_EQ(routing::routerStatusConstant(-2), &cells[1]);
    routing::defineRouterConstant(&cells[3], "TEST_ROUTER_THREE", 3, "3");
    EXPECT_FALSE(routing::routerConstantList().sorted);
    EXPECT_EQ(routing::routerStatusConstant(3), &cells[3]);
    EXPECT_EXIT(routing::routerStatusConstant(1), ::testing::ExitedWithCode(3), "");
}

TEST(EngineConstants, HandlesThatWereNeverIssued) {
    static QUOR_ConstantCell real;
    access::defineSearchConstant(&real, "TEST_SEARCH_REAL", 1, "real");
    QUOR_ConstantCell forged{real.name};
    QUOR_ConstantCell empty{nullptr};
    EXPECT_EQ(access::constantRecord(&forged), nullptr);
    EXPECT_EQ(access::constantName(&forged), nullptr);
    EXPECT_FALSE(access::isSearchKindConstant(&forged));
    EXPECT_FALSE(access::isSearchKindConstant(&empty));
    EXPECT_FALSE(access::isSearchKindConstant(nullptr));
    EXPECT_EQ(access::constantRecord(nullptr), nullptr);
    EXPECT_EQ(access::constantRecord(&real)->token, access::searchKindToken());
}

}  // namespace
