// Element ids, the distance queue's order and distance, and the name-feature start of the search
// state.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/access/DistanceQueue.h"
#include "engine/access/ElementId.h"
#include "engine/access/FilterSet.h"
#include "engine/access/NameRecord.h"
#include "engine/access/SearchState.h"
#include "engine/base/Map.h"
#include "support/MapFixture.h"
#include "support/NameSectionWriter.h"

namespace {

namespace ts = velmo::testsupport;
using namespace com::kest::quor::access;

ElementId id(std::uint32_t word0, std::uint32_t number, std::uint16_t map) { return ElementId{word0, number, map}; }

TEST(ElementIds, ZeroInvalidAndOrder) {
    const auto words = [](const ElementId& e) { return std::array<std::uint32_t, 3>{e.cursorWord, e.number, e.mapWord}; };
    EXPECT_EQ(words(ElementId::zero()), (std::array<std::uint32_t, 3>{0, 0, 0}));
    EXPECT_EQ(&ElementId::zero(), &ElementId::zero());
    EXPECT_EQ(words(ElementId::invalid()), (std::array<std::uint32_t, 3>{0xFFFFFFFFu, 0x446536B1u, 0}));
    struct Case {
        ElementId a, b;
        bool less;
    };
    // Map index first (the high word's upper half is not part of it), word 0 ignored.
    const Case cases[] = {
        {id(0, 5, 1), id(0, 4, 2), true},
        {id(0, 4, 2), id(0, 5, 1), false},
        {id(9, 4, 1), id(0, 5, 1), true},
        {id(0, 5, 1), id(9, 5, 1), false},
        {id(9, 5, 1), id(0, 5, 1), false},
        {ElementId{0, 7, 0x00010003u}, ElementId{0, 6, 0x00000004u}, true},
        {id(0, 0xFFFFFFFEu, 3), id(0, 0xFFFFFFFFu, 3), true},
        {id(0, 0xFFFFFFFFu, 3), id(0, 0, 4), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ElementIdLess{}(c.a, c.b), c.less) << c.a.number << " " << c.b.number;
        // The filter set's 64-bit keys order the same ids alike.
        EXPECT_EQ(filterSetKey(c.a) < filterSetKey(c.b), c.less) << c.a.number << " " << c.b.number;
    }
}

// Equal ids name one element of one map: word 0 and the high half of the map word take no part.
TEST(ElementIds, Equality) {
    struct Case {
        ElementId a, b;
        bool equal;
    };
    const Case cases[] = {
        {id(0, 5, 1), id(0, 5, 1), true},
        {id(3, 5, 1), id(0xFFFFFFFFu, 5, 1), true},
        {ElementId{0, 5, 0x00010002u}, ElementId{0, 5, 0x00000002u}, true},
        {id(0, 5, 1), id(0, 5, 2), false},
        {id(0, 5, 1), id(0, 4, 1), false},
        {id(0, 10, 1), id(0, 11, 1), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.a.number << " " << c.b.number;
        EXPECT_EQ(c.b == c.a, c.equal) << c.a.number << " " << c.b.number;
        EXPECT_EQ(c.a != c.b, !c.equal) << c.a.number << " " << c.b.number;
    }
}

TEST(ElementIds, ReverseDirections) {
    struct Case {
        ElementId a, b;
        bool reverse;
    };
    const Case cases[] = {
        {id(0, 10, 1), id(0, 11, 1), true},   {id(0, 11, 1), id(0, 10, 1), true},
        {id(5, 10, 1), id(7, 11, 1), true},   {id(0, 10, 1), id(0, 11, 2), false},
        {id(0, 10, 1), id(0, 10, 1), false},  {id(0, 11, 1), id(0, 12, 1), false},
        {id(0, 9, 1), id(0, 10, 1), false},   {id(0, 0xFFFFFFFEu, 1), id(0, 0xFFFFFFFFu, 1), true},
        {id(0, 0xFFFFFFFFu, 1), id(0, 0xFFFFFFFEu, 1), true}, {id(0, 0xFFFFFFFFu, 1), id(0, 0, 1), false},
    };
    for (const Case& c : cases) EXPECT_EQ(ElementId::isReverseOf(c.a, c.b), c.reverse) << c.a.number << " " << c.b.number;
}

struct NoSearch {};

TEST(DistanceQueues, ConstructedEmptyAndIdle) {
    DistanceQueue<NoSearch> q;
    EXPECT_EQ(q.scanner, nullptr);
    EXPECT_EQ(q.scratch.distance, 0xFFFFFFFFu);
    EXPECT_EQ(q.scratch.element.number, 0u);
    EXPECT_EQ(q.scratch.element.mapIndex(), 0u);
    EXPECT_EQ(q.entries.size(), 0u);
    EXPECT_EQ(q.nearest, Position::invalid);
    EXPECT_EQ(q.perTypeCode, nullptr);
    EXPECT_EQ(q.active, 0);
    EXPECT_EQ(q.firstPending, 0);
}

TEST(DistanceQueues, NewerOfEqualDistancesComesOutFirst) {
    DistanceQueue<NoSearch> q;
    auto fill = [&q](std::vector<std::pair<PackedDistance, std::uint32_t>> batch) {
        const std::uint32_t old = q.entries.size();
        for (auto [d, n] : batch) q.entries.push_back(QueueEntry{d, id(0, n, 0)});
        q.order(old);
    };
    // Ids name the fill: 1x the first, 2x the second.
    fill({{5, 10}, {3, 11}, {9, 12}});
    fill({{5, 20}, {1, 21}});
    std::vector<std::uint32_t> out;
    // Handed out from the end.
    while (!q.entries.empty()) {
        out.push_back(q.entries[q.entries.size() - 1].element.number);
        q.entries.resize(q.entries.size() - 1);
    }
    EXPECT_EQ(out, (std::vector<std::uint32_t>{21, 11, 20, 10, 12}));
    // Emptying keeps the storage.
    EXPECT_GE(q.entries.reserved(), 5u);
}

TEST(DistanceQueues, CurrentDistance) {
    DistanceQueue<NoSearch> q;
    // sqrt(0xFFFFFFFF) = 65535 units and sqrt(10^6) = 1000 units of 1/2^32 of the globe's x range.
    EXPECT_DOUBLE_EQ(q.currentDistance(), 20017097.419979464);
    q.entries.push_back(QueueEntry{1000000u, id(0, 1, 0)});
    EXPECT_DOUBLE_EQ(q.currentDistance(), 9.321187352752064);
}

class NameFeatures : public ts::MapFixture {};

TEST_F(NameFeatures, BeginNameFeaturesReadsTheList) {
    ts::NameImage a(ts::asciiFoldingTime, true);
    auto& places = a.names->text("Ort", {"Berlin", "Bonn", "Celle"});
    places.featureIndex = true;
    places.features = {{"Berlin", {7, 0x80000001u, 12}}, {"Celle", {3}}};
    ts::NameImage b(ts::asciiFoldingTime, true);
    auto& other = b.names->text("Ort", {"Aue"});
    other.featureIndex = true;
    other.features = {{"Aue", {4, 5}}};
    com::kest::quor::base::Map* ma = loadImage(a.image.build());
    com::kest::quor::base::Map* mb = loadImage(b.image.build());
    ASSERT_NE(ma, nullptr);
    ASSERT_NE(mb, nullptr);
    auto record = [](com::kest::quor::base::Map* m, std::uint32_t number) {
        NameRecord r(m->mapIndex(), 0, number, 0);
        EXPECT_TRUE(r.attach(m->names()));
        return r;
    };

    SearchState s;
    s.maxDistance = 77;
    s.onePerTypeCode = 1;
    s.position = Position{1, 2};
    const NameRecord berlin = record(ma, 0);
    s.beginNameFeatures(berlin.featuresBegin(), berlin.featuresEnd(), 9);
    EXPECT_EQ(s.state, 3);
    EXPECT_EQ(s.position, Position::invalid);
    EXPECT_EQ(s.maxDistance, 0u);
    EXPECT_EQ(s.onePerTypeCode, 0);
    const std::vector<ElementId> want = {id(0, 7, 9), id(0, 0x80000001u, 9), id(0, 12, 9)};
    EXPECT_EQ(std::vector<ElementId>(s.nameFeatures.begin(), s.nameFeatures.end()), want);
    EXPECT_EQ(s.element, want.front());

    // Bonn has no features: the zero id; a second start empties the queue first.
    const NameRecord bonn = record(ma, 1);
    s.beginNameFeatures(bonn.featuresBegin(), bonn.featuresEnd(), 9);
    EXPECT_TRUE(s.nameFeatures.empty());
    EXPECT_EQ(s.element, ElementId::zero());

    // Cursors of two maps' readers, or an end below the begin: nothing is read.
    const NameRecord aue = record(mb, 0);
    s.beginNameFeatures(berlin.featuresBegin(), aue.featuresEnd(), 9);
    EXPECT_TRUE(s.nameFeatures.empty());
    EXPECT_EQ(s.element, ElementId::zero());
    s.beginNameFeatures(berlin.featuresEnd(), berlin.featuresBegin(), 9);
    EXPECT_TRUE(s.nameFeatures.empty());
}

}  // namespace
