#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../DatabaseSamples.h"
#include "support/CapturingLogWriter.h"
#include "support/RuntimeText.h"
#include "support/SdfValues.h"
#include "support/TestFeatureLoader.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Double.h"
#include "toolkit/feature/FeatureDatabase.h"
#include "toolkit/feature/sdf/SDFFeatureLoader.h"
#include "toolkit/feature/vicinity/NearestFeatureRecord.h"
#include "toolkit/feature/vicinity/NearestFeatureTool.h"

namespace {

namespace lang = ::tolv::base::java::lang;
namespace feature = ::com::kest::map::tarnel::feature;
using feature::FeaturePtr;
using feature::vicinity::NearestFeatureRecord;
using feature::vicinity::NearestFeatureRecordPtr;
using feature::vicinity::NearestFeatureTool;
using feature::vicinity::NearestFeatureToolPtr;
using velmo::test::parsedText;
using velmo::test::str;
using velmo::test::TestFeatureLoader;
using velmo::test::TestFeatureLoaderPtr;
using velmo::test::utf8;
using velmo::test::database::DatabaseHolder;

// Metres of one degree on the sphere of radius 6371009.0: pi * R / 180.
constexpr double kMetresPerDegree = 111195.08372419157;

NearestFeatureRecordPtr recordOf(std::initializer_list<const char*> types, std::int32_t capacity) {
    const lang::StringArrayPtr array(new lang::StringArray(static_cast<std::int32_t>(types.size())));
    std::int32_t i = 0;
    for (const char* t : types) (*array)[i++] = str(t);
    return NearestFeatureRecordPtr(new NearestFeatureRecord(array, capacity));
}

NearestFeatureTool::RecordsPtr recordsOf(std::initializer_list<NearestFeatureRecordPtr> records) {
    const NearestFeatureTool::RecordsPtr array(new NearestFeatureTool::Records(static_cast<std::int32_t>(records.size())));
    std::int32_t i = 0;
    for (const NearestFeatureRecordPtr& r : records) (*array)[i++] = r;
    return array;
}

FeaturePtr featureWithId(std::int64_t id) {
    const FeaturePtr f(new feature::Feature());
    f->id = id;
    return f;
}

// Ids of the valid entries.
std::vector<std::int64_t> idsOf(const NearestFeatureRecordPtr& r) {
    std::vector<std::int64_t> out;
    for (std::int32_t i = 0; i < r->count; ++i) out.push_back((*r->features)[i]->id);
    return out;
}

TEST(NearestFeatureToolTest, InsertKeepsTheNearestInOrder) {
    struct Case {
        std::int32_t capacity;
        std::vector<double> distances;  // candidate i has id i
        std::vector<std::int64_t> ids;
    };
    const Case cases[] = {
        {1, {5.0, 5.0}, {0}},  // a tie does not replace the first
        {1, {5.0, 4.0}, {1}},
        {3, {50.0, 10.0, 30.0, 20.0}, {1, 3, 2}},  // 50 falls out when the fourth arrives
        {3, {10.0, 10.0, 10.0, 5.0}, {3, 0, 1}},
        {0, {1.0}, {}},
    };
    const NearestFeatureToolPtr tool(new NearestFeatureTool(feature::FeatureDatabasePtr()));
    for (const Case& c : cases) {
        const NearestFeatureRecordPtr r = recordOf({"x"}, c.capacity);
        for (std::size_t i = 0; i < c.distances.size(); ++i) {
            tool->insert(r, featureWithId(static_cast<std::int64_t>(i)), c.distances[i]);
        }
        EXPECT_EQ(idsOf(r), c.ids) << c.capacity;
        for (std::int32_t i = 1; i < r->count; ++i) EXPECT_LE((*r->distances)[i - 1], (*r->distances)[i]);
    }
}

TEST(NearestFeatureToolTest, CopiesShareTheirParts) {
    const NearestFeatureRecordPtr r = recordOf({"a", "b"}, 2);
    const NearestFeatureRecordPtr copy(new NearestFeatureRecord(*r));
    EXPECT_EQ(copy->types.get(), r->types.get());
    EXPECT_EQ(copy->features.get(), r->features.get());
    EXPECT_EQ(copy->distances.get(), r->distances.get());
    DatabaseHolder holder;
    const NearestFeatureToolPtr tool(new NearestFeatureTool(holder.db));
    const NearestFeatureToolPtr toolCopy(new NearestFeatureTool(*tool));
    EXPECT_EQ(toolCopy->transformation.get(), tool->transformation.get());
    EXPECT_EQ(toolCopy->database.get(), holder.db.get());
}

// Near the equator, so one degree is the same number of metres on both axes.
class NearestFeatureSearchTest : public testing::Test {
protected:
    NearestFeatureSearchTest() {
        // Made by name only: linked in from the static library through this reference.
        feature::sdf::SDFFeatureLoader::ensureClassInitialized();
        // 999.99 and 1000.01 m north: the metres divided by kMetresPerDegree.
        char inText[64];
        char outText[64];
        std::snprintf(inText, sizeof inText, "%.17g", 0.008993113422895367);
        std::snprintf(outText, sizeof outText, "%.17g", 0.008993293286962465);
        holder.db->init(
            parsedText(std::string("featureSources = { inline = { class = \"com.kest.map.tarnel.feature.sdf.SDFFeatureLoader\" "
                                   "features = [ "
                                   "{ type = \"area\" polygon = \"-0.001 -0.001 0.001 -0.001 0.001 0.001 -0.001 0.001\" } "
                                   "{ type = \"line\" polyline = \"-0.01 0.005 0.01 0.005\" } "
                                   "{ type = \"poi\" point = \"0 ") +
                       inText + "\" } { type = \"poi\" point = \"0 " + outText +
                       "\" } { type = \"poi\" point = \"0 -0.5\" } ] } "
                       "recorder = { class = \"velmo.test.TestFeatureLoader\" } }"),
            {});
        recorder = TestFeatureLoaderPtr(holder.db->getLoader(str("recorder")));
    }

    const velmo::test::CapturingLogWriterPtr log = velmo::test::CapturingLogWriter::install();
    DatabaseHolder holder;
    TestFeatureLoaderPtr recorder;
};

TEST_F(NearestFeatureSearchTest, RecordsReceiveTheirTypesWithinTheRadius) {
    const NearestFeatureToolPtr tool(new NearestFeatureTool(holder.db));
    const NearestFeatureRecordPtr areas = recordOf({"area"}, 2);
    const NearestFeatureRecordPtr others = recordOf({"line", "poi"}, 5);
    const NearestFeatureRecordPtr none = recordOf({}, 3);
    tool->findNearest(0.0, 0.0, 1000.0, recordsOf({areas, none, others}));

    ASSERT_EQ(recorder->blocks().size(), 1u);
    const auto requests = recorder->blocks()[0]->requests;
    ASSERT_EQ(requests->length, 3);
    std::vector<std::string> order;
    for (std::int32_t i = 0; i < requests->length; ++i) {
        order.push_back(utf8((*requests)[i]->type));
        EXPECT_EQ((*requests)[i]->ppu, lang::Double::MAX_VALUE);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"area", "line", "poi"}));

    // The position lies inside the area.
    EXPECT_EQ(idsOf(areas), (std::vector<std::int64_t>{0}));
    EXPECT_EQ((*areas->distances)[0], 0.0);
    EXPECT_EQ(none->count, 0);
    // The line 0.005 degrees north, then the point a centimetre inside the radius; the one a
    // centimetre outside and the far one are not taken.
    ASSERT_EQ(idsOf(others), (std::vector<std::int64_t>{1, 2}));
    EXPECT_NEAR((*others->distances)[0], 0.005 * kMetresPerDegree, 0.5);
    EXPECT_NEAR((*others->distances)[1], 999.99, 0.005);

    // A second search adds to what the records hold.
    tool->findNearest(0.0, 0.0, 1000.0, recordsOf({areas, none, others}));
    EXPECT_EQ(idsOf(areas), (std::vector<std::int64_t>{0, 0}));
    EXPECT_EQ(idsOf(others), (std::vector<std::int64_t>{1, 1, 2, 2}));
    EXPECT_EQ(none->count, 0);
}

TEST_F(NearestFeatureSearchTest, AreaOutsideIsMeasuredToItsOutline) {
    // 0.002 degrees east of the area's eastern edge at 0.001.
    const NearestFeatureToolPtr tool(new NearestFeatureTool(holder.db));
    const NearestFeatureRecordPtr areas = recordOf({"area"}, 1);
    tool->findNearest(0.003, 0.0, 1000.0, recordsOf({areas}));
    ASSERT_EQ(areas->count, 1);
    EXPECT_NEAR((*areas->distances)[0], 0.002 * kMetresPerDegree, 0.5);
}

TEST_F(NearestFeatureSearchTest, ARadiusThatIsNoPositiveNumberLoadsNothing) {
    const NearestFeatureToolPtr tool(new NearestFeatureTool(holder.db));
    const NearestFeatureRecordPtr areas = recordOf({"area"}, 2);
    for (double r : {0.0, -5.0, lang::Double::NaN, lang::Double::POSITIVE_INFINITY}) {
        tool->findNearest(0.0, 0.0, r, recordsOf({areas}));
        EXPECT_EQ(areas->count, 0) << r;
    }
    EXPECT_TRUE(recorder->blocks().empty());
}

}  // namespace
