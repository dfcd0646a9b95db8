#pragma once
// An elevation database for tests: every operation counts its calls, heights and slope codes are
// synthetic functions of the map point, and events are fired on demand.
//   height code = x + 2 y, truncated to 16 bits (a point with x < 0 has no data: -32768);
//   slope code  = (x as a byte) << 8 | (y as a byte);
//   (coordinates become ints first, saturating, then keep their low bits, so any view is defined)
//   height of a code = code × 0.5 metres.
// The box of the last load or clear is kept as x, y, width, height.
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

#include "base/Saturate.h"
#include "toolkit/terrain/ElevationDatabase.h"

namespace velmo::test {

namespace terrain = ::com::kest::map::tarnel::terrain;

class FakeElevationDatabase;
using FakeElevationDatabasePtr = ::tolv::base::java::lang::TypedPtr<FakeElevationDatabase, terrain::ElevationDatabasePtr>;
class FakeElevationDatabase : public ::tolv::base::java::lang::Extends<FakeElevationDatabase, terrain::ElevationDatabase> {
    TOLV_CLASS(FakeElevationDatabase, "velmo.test.FakeElevationDatabase", None)
public:
    using BoxPtr = ::com::kest::map::tarnel::geo::BoundingBoxPtr;
    using PointsPtr = ::com::kest::map::tarnel::geo::DoublePointBufferPtr;
    using CodesPtr = ::tolv::base::java::lang::ShortArrayPtr;

    static constexpr std::int16_t kNoData = -32768;

    void loadRegion(const BoxPtr& box, double ppu) override {
        ++loadRegionCalls;
        lastPpu = ppu;
        keep(box);
    }
    void loadRegionAsync(const BoxPtr& box, double ppu) override {
        ++loadRegionAsyncCalls;
        lastPpu = ppu;
        keep(box);
    }
    void stopLoading() override { ++stopLoadingCalls; }
    void clearCache() override { ++clearCacheCalls; }
    void clearRegion(const BoxPtr& box, double ppu) override {
        ++clearRegionCalls;
        lastPpu = ppu;
        keep(box);
    }
    void setResolution(double ppu) override {
        ++setResolutionCalls;
        lastPpu = ppu;
    }
    // Only the points both the buffer and the array hold.
    void getHeightCodes(const PointsPtr& points, const CodesPtr& out) override {
        ++heightCodeCalls;
        const std::int32_t n = count(points, out);
        for (std::int32_t i = 0; i < n; ++i) {
            const double x = points->x->data[i];
            const double y = points->y->data[i];
            out->data[i] = x < 0.0 ? kNoData : static_cast<std::int16_t>(::com::kest::base::saturatingCast<std::int32_t>(x + 2.0 * y));
        }
    }
    void getSlopeCodes(const PointsPtr& points, const CodesPtr& out) override {
        ++slopeCodeCalls;
        const std::int32_t n = count(points, out);
        for (std::int32_t i = 0; i < n; ++i) {
            const auto hi = static_cast<std::uint8_t>(::com::kest::base::saturatingCast<std::int32_t>(points->x->data[i]));
            const auto lo = static_cast<std::uint8_t>(::com::kest::base::saturatingCast<std::int32_t>(points->y->data[i]));
            out->data[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>((hi << 8) | lo));
        }
    }
    double getHeightOfCode(std::int16_t code) override {
        ++heightOfCodeCalls;
        return code * 0.5;
    }

    void emit(std::int32_t kind) { fireEvent(terrain::ElevationDatabaseEventPtr(new terrain::ElevationDatabaseEvent(kind))); }

    std::atomic<std::int32_t> loadRegionCalls{0};
    std::atomic<std::int32_t> loadRegionAsyncCalls{0};
    std::atomic<std::int32_t> stopLoadingCalls{0};
    std::atomic<std::int32_t> clearCacheCalls{0};
    std::atomic<std::int32_t> clearRegionCalls{0};
    std::atomic<std::int32_t> setResolutionCalls{0};
    std::atomic<std::int32_t> heightCodeCalls{0};
    std::atomic<std::int32_t> slopeCodeCalls{0};
    std::atomic<std::int32_t> heightOfCodeCalls{0};
    std::atomic<double> lastPpu{0.0};

    std::array<double, 4> lastBox() const {
        std::lock_guard<std::mutex> locked(boxMutex_);
        return lastBox_;
    }

private:
    void keep(const BoxPtr& box) {
        if (box.isNull()) return;
        std::lock_guard<std::mutex> locked(boxMutex_);
        lastBox_ = {box->x, box->y, box->width, box->height};
    }

    mutable std::mutex boxMutex_;
    std::array<double, 4> lastBox_{};

    static std::int32_t count(const PointsPtr& points, const CodesPtr& out) {
        if (points.isNull() || out.isNull() || points->x.isNull() || points->y.isNull()) return 0;
        std::int32_t n = points->getSize();
        if (n > points->x->length) n = points->x->length;
        if (n > points->y->length) n = points->y->length;
        if (n > out->length) n = out->length;
        return n;
    }
};

}  // namespace velmo::test
