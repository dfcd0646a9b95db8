// The shifter's and the splitter's outputs over seeded lines, to the last bit, as they were before
// their loops were made faster: digests of the whole outputs, made once and kept here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "support/GeometryFixtures.h"
#include "support/GeometrySamples.h"
#include "support/OutputDigest.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/DoublePointBuffer.h"
#include "toolkit/geo/alg/PolylineShifter.h"
#include "toolkit/geo/alg/PolylineSplitter.h"

namespace lang = tolv::base::java::lang;
using com::kest::map::tarnel::geo::DoubleGeometry;
using com::kest::map::tarnel::geo::DoubleGeometryPtr;
using com::kest::map::tarnel::geo::DoublePointBuffer;
using com::kest::map::tarnel::geo::DoublePointBufferPtr;
using com::kest::map::tarnel::geo::alg::PolylineShifter;
using com::kest::map::tarnel::geo::alg::PolylineShifterPtr;
using com::kest::map::tarnel::geo::alg::PolylineSplitter;
using velmo::test::OutputDigest;
using velmo::test::geo::Points;
using velmo::test::geo::SampleRandom;

namespace {

// Lines of 2 to 60 points in steps of up to 8 in any direction, with now and then a repeated
// point, a step back along the last one, a straight continuation, a tiny step or a NaN.
Points seededLine(SampleRandom& random) {
    Points line;
    double px = random.uniform(-50, 50);
    double py = random.uniform(-50, 50);
    line.emplace_back(px, py);
    double dx = 1;
    double dy = 0;
    for (std::int32_t n = random.between(1, 59); n > 0; --n) {
        const std::int32_t roll = random.between(0, 99);
        if (roll < 4) {
            // The same point again.
        } else if (roll < 8) {
            dx = -dx;
            dy = -dy;
        } else if (roll < 14) {
            // Straight on.
        } else if (roll < 18) {
            dx = random.uniform(-1e-9, 1e-9);
            dy = random.uniform(-1e-9, 1e-9);
        } else {
            dx = random.uniform(-8, 8);
            dy = random.uniform(-8, 8);
        }
        if (roll >= 4) {
            px += dx;
            py += dy;
        }
        line.emplace_back(roll == 99 ? std::numeric_limits<double>::quiet_NaN() : px, py);
    }
    return line;
}

// Parts of kinds 1 to 4 (lines most often), each a seeded line, with a control point now and then.
DoubleGeometryPtr seededGeometry(SampleRandom& random) {
    const DoubleGeometryPtr g(new DoubleGeometry());
    for (std::int32_t part = random.between(1, 5); part > 0; --part) {
        const std::int32_t roll = random.between(0, 9);
        const std::int8_t kind = roll < 6 ? DoubleGeometry::KIND_LINE : static_cast<std::int8_t>(roll - 5);
        Points line = seededLine(random);
        if (kind == DoubleGeometry::KIND_POINT) line.resize(1);
        for (std::size_t i = 0; i < line.size(); ++i) {
            std::int8_t k = DoubleGeometry::KIND_CONTINUE;
            if (i == 0) k = kind;
            else if (random.between(0, 19) == 0) k = DoubleGeometry::KIND_CONTROL;
            g->addPoint(k, line[i].first, line[i].second);
        }
    }
    return g;
}

DoublePointBufferPtr bufferOf(const DoubleGeometryPtr& g) {
    const DoublePointBufferPtr b(new DoublePointBuffer());
    for (std::int32_t i = 0; i < g->size; ++i) b->addPoint(g->x->data[i], g->y->data[i]);
    return b;
}

}  // namespace

TEST(PolylineRecordedOutputsTest, ShifterAsRecorded) {
    const std::vector<std::pair<std::string, std::string>> recorded = {
        {"mode 0", "461a9f3939973d6d"},
        {"mode 1", "3d4f29beb3f5aa16"},
        {"mode 2", "3e879f87db16a6b2"},
    };
    const double distances[] = {2.5, -2.5, 0.75, -40, 1e-7, 0};
    for (std::int32_t mode = 0; mode < 3; ++mode) {
        SCOPED_TRACE(mode);
        OutputDigest digest;
        SampleRandom random(0x9220 + static_cast<std::uint64_t>(mode));
        for (std::int32_t n = 0; n < 400; ++n) {
            const DoubleGeometryPtr g = seededGeometry(random);
            const double d = distances[n % 6];
            const PolylineShifterPtr shifter(new PolylineShifter(d));
            shifter->joinMode = mode;
            if (n % 7 == 3) shifter->setArcSteps(random.between(3, 40));
            // The whole point list, and a range of it into a buffer that already holds points.
            const DoublePointBufferPtr src = bufferOf(g);
            const DoublePointBufferPtr dst(new DoublePointBuffer());
            dst->addPoint(-1, -1);
            const std::int32_t from = random.between(0, g->size);
            shifter->shift(src, from, random.between(from, g->size + 2), dst);
            digest.add(dst);
            shifter->shiftGeometry(g);
            digest.add(g);
        }
        EXPECT_EQ(recorded[static_cast<std::size_t>(mode)].first, "mode " + std::to_string(mode));
        EXPECT_EQ(digest.hex(), recorded[static_cast<std::size_t>(mode)].second);
    }
}

TEST(PolylineRecordedOutputsTest, SplitterAsRecorded) {
    const std::vector<std::pair<std::string, std::string>> recorded = {
        {"without vertices", "c6015bc2d8ba8f04"},
        {"with vertices", "72fb2dc5e5e273e2"},
    };
    for (std::int32_t keep = 0; keep < 2; ++keep) {
        SCOPED_TRACE(keep);
        OutputDigest digest;
        SampleRandom random(0x9221 + static_cast<std::uint64_t>(keep));
        for (std::int32_t n = 0; n < 400; ++n) {
            const DoubleGeometryPtr g = seededGeometry(random);
            // Patterns of 1 to 4 pieces: mostly lengths of 0.5 to 6, now and then 0, a negative
            // length or NaN; flags and arrays of unequal lengths; a first piece or none.
            const std::int32_t count = random.between(1, 4);
            const lang::DoubleArrayPtr lengths(new lang::DoubleArray(count + random.between(0, 1)));
            const lang::BooleanArrayPtr on(new lang::BooleanArray(count + random.between(0, 1)));
            for (std::int32_t k = 0; k < lengths->length; ++k) {
                const std::int32_t roll = random.between(0, 29);
                lengths->data[k] = roll == 0 ? 0 : roll == 1 ? -1 : roll == 2 ? std::nan("") : random.uniform(0.5, 6);
            }
            for (std::int32_t k = 0; k < on->length; ++k) on->data[k] = random.between(0, 2) != 0;
            const double firstLength = random.between(0, 2) == 0 ? random.uniform(-1, 4) : 0;
            const bool firstOn = random.between(0, 1) == 1;
            const DoubleGeometryPtr target(new DoubleGeometry());
            PolylineSplitter::splitGeometry(g, target, firstLength, firstOn, lengths, on, keep == 1);
            digest.add(target);
            // A range into a target that already holds points.
            const std::int32_t from = random.between(-1, g->size);
            PolylineSplitter::split(g, from, random.between(from, g->size + 2), target, firstLength, firstOn, lengths,
                                    on, keep == 1);
            digest.add(target);
        }
        EXPECT_EQ(recorded[static_cast<std::size_t>(keep)].first, keep == 1 ? "with vertices" : "without vertices");
        EXPECT_EQ(digest.hex(), recorded[static_cast<std::size_t>(keep)].second);
    }
}
