#include <gtest/gtest.h>

#include "toolkit/feature/vicinity/WGS84VicinityMeasure.h"

namespace {

using ::com::kest::map::tarnel::feature::vicinity::WGS84VicinityMeasure;
using ::com::kest::map::tarnel::feature::vicinity::WGS84VicinityMeasurePtr;

TEST(WGS84VicinityMeasureTest, MetresToTheNearestPointOfTheRectangle) {
    // Expected values from a short Python haversine, radius 6371009.0:
    //   2 * R * asin(sqrt(sin(dlat/2)^2 + cos(lat1) * cos(lat2) * sin(dlon/2)^2)).
    struct Case {
        double x, y, minX, minY, maxX, maxY, metres;
    };
    const Case cases[] = {
        {10.0, 50.0, 11.0, 49.0, 12.0, 51.0, 71474.2897115685},   // to (11, 50)
        {10.0, 50.0, 11.0, 51.0, 12.0, 52.0, 131780.66035647073}, // to the corner (11, 51)
        {10.0, 50.0, 9.0, 49.0, 11.0, 51.0, 0.0},                 // inside
        {10.0, 50.0, 10.0, 49.0, 11.0, 50.0, 0.0},                // on the corner: inside
        {10.0, 50.0, 9.0, 50.0, 11.0, 51.0, 0.0},                 // on the lower edge
        {10.0, 50.0, 9.0, 40.0, 11.0, 49.0, 111195.08372419157},  // to (10, 49)
    };
    for (const Case& c : cases) {
        const WGS84VicinityMeasurePtr m(new WGS84VicinityMeasure(c.x, c.y));
        EXPECT_NEAR(m->distance(c.minX, c.minY, c.maxX, c.maxY), c.metres, 1e-4) << c.minX << " " << c.minY;
    }
    const WGS84VicinityMeasurePtr m(new WGS84VicinityMeasure(10.0, 50.0));
    const WGS84VicinityMeasurePtr copy(new WGS84VicinityMeasure(*m));
    EXPECT_EQ(copy->x, 10.0);
    EXPECT_EQ(copy->y, 50.0);
}

}  // namespace
