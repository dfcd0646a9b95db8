// Native views converting on several threads through the one process-wide converter, while
// another thread keeps changing its projections.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "capi/src/HostEntries.h"
#include "support/SdfValues.h"
#include "toolkit/geo/ProjectionProj4.h"
#include "toolkit/layout/street/transform/Proj4NativeTransformation.h"

namespace geo = com::kest::map::tarnel::geo;
using com::kest::map::tarnel::layout::street::transform::Proj4NativeTransformation;
using com::kest::map::tarnel::layout::street::transform::Proj4NativeTransformationPtr;
using velmo::test::s;

namespace {

constexpr int kPoints = 10000;

struct ConversionRun {
    Proj4NativeTransformationPtr view;
    std::vector<double> x, y;

    ConversionRun(const geo::ProjectionPtr& projection, double x0, double y0, double step) : view(new Proj4NativeTransformation()) {
        view->setLimits(-1e8, -1e8, 1e8, 1e8, 1e-7, 360);
        view->setProjection(projection);
        view->setOutput(0, 0, 100, 100);
        view->setView(x0, y0, 0.1);
        for (int i = 0; i < kPoints; ++i) {
            x.push_back(x0 + step * (i % 100));
            y.push_back(y0 + step * (i / 100));
        }
    }

    // Longitude and latitude of every point, then the units per degree and a distance.
    std::vector<double> convertAll() {
        std::vector<double> out;
        out.reserve(2 * kPoints + 2);
        const geo::DoublePointPtr p(new geo::DoublePoint());
        for (int i = 0; i < kPoints; ++i) {
            p->x = x[i];
            p->y = y[i];
            view->toGeographic(p);
            out.push_back(p->x);
            out.push_back(p->y);
        }
        out.push_back(view->getUnitsPerDegree());
        out.push_back(view->getDistance(x[0], y[0], x[kPoints - 1], y[kPoints - 1]));
        return out;
    }
};

TEST(Proj4NativeTransformationThreadsTest, EachConversionKeepsItsOwnProjections) {
    ConversionRun gk(geo::ProjectionProj4::gaussKrueger3(), 3500000, 5500000, 1000);
    ConversionRun merc(new geo::ProjectionProj4(s("+proj=merc +ellps=WGS84 +units=m +no_defs")), 1000000, 6000000, 1500);
    const std::vector<double> gkAlone = gk.convertAll();
    const std::vector<double> mercAlone = merc.convertAll();

    std::atomic<bool> done{false};
    std::thread meddler([&done] {
        while (!done.load()) {
            QUOR_pointSetOutputProjection("+proj=utm +zone=33 +ellps=WGS84 +units=m +no_defs");
            QUOR_pointSetInputProjection("EPSG:31467");
            QUOR_pointSetOutputProjection(nullptr);
        }
    });
    std::vector<double> gkShared, mercShared;
    std::thread first([&] { gkShared = gk.convertAll(); });
    std::thread second([&] { mercShared = merc.convertAll(); });
    first.join();
    second.join();
    done = true;
    meddler.join();

    ASSERT_EQ(gkShared.size(), gkAlone.size());
    ASSERT_EQ(mercShared.size(), mercAlone.size());
    int gkDiffer = 0, mercDiffer = 0;
    for (std::size_t i = 0; i < gkAlone.size(); ++i) gkDiffer += gkShared[i] != gkAlone[i];
    for (std::size_t i = 0; i < mercAlone.size(); ++i) mercDiffer += mercShared[i] != mercAlone[i];
    EXPECT_EQ(gkDiffer, 0);
    EXPECT_EQ(mercDiffer, 0);
    // The two views really convert differently.
    EXPECT_NE(gkAlone[0], mercAlone[0]);
}

}  // namespace
