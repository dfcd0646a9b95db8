#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/Failures.h"
#include "support/FakeElevationDatabase.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/geo/DoublePoint.h"
#include "toolkit/geo/DoublePointBuffer.h"
#include "toolkit/terrain/ElevationDatabase.h"
#include "toolkit/terrain/ElevationDatabaseEvent.h"
#include "toolkit/terrain/ElevationDatabaseListener.h"

namespace lang = tolv::base::java::lang;
namespace geo = com::kest::map::tarnel::geo;
namespace terrain = com::kest::map::tarnel::terrain;
using velmo::test::FakeElevationDatabase;

namespace {

class RecordingElevationListener;
using RecordingElevationListenerPtr = lang::TypedPtr<RecordingElevationListener, lang::ObjectPtr>;
class RecordingElevationListener
    : public lang::Extends<RecordingElevationListener, lang::Object, terrain::ElevationDatabaseListener> {
    TOLV_CLASS(RecordingElevationListener, "velmo.test.RecordingElevationListener", None)
public:
    void elevationDatabaseChanged(const terrain::ElevationDatabaseEventPtr& event) override {
        kinds.push_back(event->kind);
    }
    std::vector<std::int32_t> kinds;
};

// The abstract base, made directly: its own operations without a double's overrides.
class BareElevationDatabase;
using BareElevationDatabasePtr = ::tolv::base::java::lang::TypedPtr<BareElevationDatabase, terrain::ElevationDatabasePtr>;
class BareElevationDatabase : public lang::Extends<BareElevationDatabase, terrain::ElevationDatabase> {
    TOLV_CLASS(BareElevationDatabase, "velmo.test.BareElevationDatabase", None)
};

std::int16_t slopeCode(std::int8_t high, std::int8_t low) {
    return static_cast<std::int16_t>(
        static_cast<std::uint16_t>((static_cast<std::uint8_t>(high) << 8) | static_cast<std::uint8_t>(low)));
}

}  // namespace

// Expected tangents from Python: math.tan(math.radians(d)); bytes outside -89 .. 89 give 0.
TEST(ElevationDatabaseTest, SlopeBytesAreTangentsOfWholeDegrees) {
    struct Case {
        std::int8_t degrees;
        double tangent;
    };
    const Case cases[] = {
        {0, 0.0}, {45, 0.9999999999999999}, {89, 57.289961630759144}, {90, 0.0}, {-89, -57.289961630759144},
        {-128, 0.0},
    };
    const terrain::ElevationDatabasePtr db(new BareElevationDatabase());
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.degrees));
        // The other byte holds a different angle, so a mixed-up byte shows.
        EXPECT_DOUBLE_EQ(db->getSlopeX(slopeCode(c.degrees, 30)), c.tangent);
        EXPECT_DOUBLE_EQ(db->getSlopeY(slopeCode(30, c.degrees)), c.tangent);
    }
}

TEST(ElevationDatabaseTest, ListenerAddedTwiceHearsOnceAndRemovedHearsNothing) {
    const velmo::test::FakeElevationDatabasePtr db(new FakeElevationDatabase());
    const RecordingElevationListenerPtr first(new RecordingElevationListener());
    const RecordingElevationListenerPtr second(new RecordingElevationListener());
    db->addListener(terrain::ElevationDatabaseListenerPtr(first));
    db->addListener(terrain::ElevationDatabaseListenerPtr(first));
    db->addListener(terrain::ElevationDatabaseListenerPtr(second));
    db->addListener(terrain::ElevationDatabaseListenerPtr());
    db->emit(terrain::ElevationDatabaseEvent::TILE_LOADED);
    db->emit(terrain::ElevationDatabaseEvent::ALL_LOADED);
    EXPECT_EQ(first->kinds, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(second->kinds, (std::vector<std::int32_t>{1, 2}));

    db->removeListener(terrain::ElevationDatabaseListenerPtr(first));
    db->emit(terrain::ElevationDatabaseEvent::TILE_LOADED);
    EXPECT_EQ(first->kinds, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(second->kinds, (std::vector<std::int32_t>{1, 2, 1}));
}

TEST(ElevationDatabaseTest, BaseLeavesLoadingAndSamplingToTheDatabase) {
    const terrain::ElevationDatabasePtr db(new BareElevationDatabase());
    const geo::BoundingBoxPtr box(new geo::BoundingBox());
    const geo::DoublePointBufferPtr points(new geo::DoublePointBuffer(1));
    const lang::ShortArrayPtr codes(new lang::ShortArray(1));
    EXPECT_TRUE(velmo::test::notImplemented([&] { db->loadRegion(box, 1.0); }));
    EXPECT_TRUE(velmo::test::notImplemented([&] { db->loadRegionAsync(box, 1.0); }));
    EXPECT_TRUE(velmo::test::notImplemented([&] { db->stopLoading(); }));
    EXPECT_TRUE(velmo::test::notImplemented([&] { db->clearCache(); }));
    EXPECT_TRUE(velmo::test::notImplemented([&] { db->clearRegion(box, 1.0); }));
    EXPECT_TRUE(velmo::test::notImplemented([&] { db->setResolution(1.0); }));
    EXPECT_TRUE(velmo::test::notImplemented([&] { db->getHeightCodes(points, codes); }));
    EXPECT_TRUE(velmo::test::notImplemented([&] { db->getSlopeCodes(points, codes); }));
    EXPECT_TRUE(velmo::test::notImplemented([&] { db->getHeightOfCode(3); }));
    // The gradient is an empty operation.
    const geo::DoublePointPtr p(new geo::DoublePoint(3.0, 4.0));
    db->getGradient(p);
    EXPECT_EQ(p->x, 3.0);
    EXPECT_EQ(p->y, 4.0);
}

// The double's synthetic codes: height x + 2y (x < 0: no data), slope bytes x and y.
TEST(ElevationDatabaseTest, FakeCountsCallsAndAnswersSyntheticCodes) {
    const velmo::test::FakeElevationDatabasePtr db(new FakeElevationDatabase());
    const geo::BoundingBoxPtr box(new geo::BoundingBox());
    db->loadRegion(box, 2.0);
    db->loadRegionAsync(box, 3.0);
    db->loadRegionAsync(box, 4.0);
    db->stopLoading();
    db->clearCache();
    db->clearRegion(box, 5.0);
    db->setResolution(6.0);
    EXPECT_EQ(db->loadRegionCalls, 1);
    EXPECT_EQ(db->loadRegionAsyncCalls, 2);
    EXPECT_EQ(db->stopLoadingCalls, 1);
    EXPECT_EQ(db->clearCacheCalls, 1);
    EXPECT_EQ(db->clearRegionCalls, 1);
    EXPECT_EQ(db->setResolutionCalls, 1);
    EXPECT_EQ(db->lastPpu, 6.0);

    const geo::DoublePointBufferPtr points(new geo::DoublePointBuffer());
    points->addPoint(10.0, 20.0);
    points->addPoint(-1.0, 5.0);
    points->addPoint(45.0, -89.0);
    const lang::ShortArrayPtr heights(new lang::ShortArray(3));
    const lang::ShortArrayPtr slopes(new lang::ShortArray(3));
    db->getHeightCodes(points, heights);
    db->getSlopeCodes(points, slopes);
    EXPECT_EQ(heights->data[0], 50);
    EXPECT_EQ(heights->data[1], FakeElevationDatabase::kNoData);
    EXPECT_EQ(heights->data[2], 45 - 178);
    EXPECT_DOUBLE_EQ(db->getSlopeX(slopes->data[2]), 0.9999999999999999);
    EXPECT_DOUBLE_EQ(db->getSlopeY(slopes->data[2]), -57.289961630759144);
    EXPECT_EQ(db->getHeightOfCode(50), 25.0);
    EXPECT_EQ(db->heightCodeCalls, 1);
    EXPECT_EQ(db->slopeCodeCalls, 1);
    EXPECT_EQ(db->heightOfCodeCalls, 1);

    // A shorter output array is filled only as far as it reaches.
    const lang::ShortArrayPtr shortOut(new lang::ShortArray(1));
    db->getHeightCodes(points, shortOut);
    EXPECT_EQ(shortOut->data[0], 50);
}
