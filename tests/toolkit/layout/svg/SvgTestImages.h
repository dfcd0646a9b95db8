#pragma once
// SVG images configured over in-memory files for the reader and cache tests, and the points of
// their elements.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "support/MemoryStreamLocator.h"
#include "support/RuntimeText.h"
#include "support/SdfValues.h"
#include "support/StdoutCapture.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/layout/svg/SVGImage.h"
#include "toolkit/layout/svg/VectorDrawElement.h"

namespace velmo::test::svg {

namespace lang = ::tolv::base::java::lang;
namespace geo = ::com::kest::map::tarnel::geo;
using ::com::kest::map::tarnel::layout::svg::SVGImage;
using ::com::kest::map::tarnel::layout::svg::SVGImagePtr;
using ::com::kest::map::tarnel::layout::svg::VectorDrawElement;
using ::com::kest::map::tarnel::layout::svg::VectorDrawElementPtr;

constexpr std::int32_t A = geo::DoubleGeometry::KIND_AREA;
constexpr std::int32_t S = geo::DoubleGeometry::KIND_SUBAREA;
constexpr std::int32_t L = geo::DoubleGeometry::KIND_LINE;
constexpr std::int32_t C = geo::DoubleGeometry::KIND_CONTINUE;
constexpr std::int32_t K = geo::DoubleGeometry::KIND_CONTROL;

struct Point {
    std::int32_t kind;
    double x, y;
};

inline std::vector<Point> pointsOf(const VectorDrawElementPtr& e) {
    std::vector<Point> out;
    for (std::int32_t i = 0; i < e->size; ++i) out.push_back({e->kinds->data[i], e->x->data[i], e->y->data[i]});
    return out;
}

inline void expectPoints(const VectorDrawElementPtr& e, const std::vector<Point>& expected) {
    const std::vector<Point> got = pointsOf(e);
    ASSERT_EQ(got.size(), expected.size()) << utf8(e->toString());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].kind, expected[i].kind) << "point " << i << " of " << utf8(e->toString());
        EXPECT_NEAR(got[i].x, expected[i].x, 1e-9) << "point " << i << " of " << utf8(e->toString());
        EXPECT_NEAR(got[i].y, expected[i].y, 1e-9) << "point " << i << " of " << utf8(e->toString());
    }
}

// The first lines of the printed stack traces: each names its exception, its entries are indented.
inline std::vector<std::string> traceHeads(const std::string& printed) {
    std::vector<std::string> heads;
    std::istringstream lines(printed);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line[0] != ' ' && line[0] != '\t') heads.push_back(line);
    }
    return heads;
}

inline VectorDrawElementPtr elementAt(const SVGImagePtr& image, std::int32_t i) {
    return VectorDrawElementPtr(image->elements->elementAt(i));
}

// An image whose pattern is "file" over a locator holding the files; more SDF settings in extra.
inline SVGImagePtr configured(const MemoryStreamLocatorPtr& files, const std::string& file = "a.svg",
                              const std::string& extra = "") {
    const SVGImagePtr image(new SVGImage());
    image->init(parsedText("file = \"" + file + "\" " + extra), files);
    return image;
}

// The outcome of one load of a single file, with what it printed.
struct Loaded {
    SVGImagePtr image;
    bool ok = false;
    std::string printed;
};

inline Loaded loadText(const std::string& text, const std::string& extra = "") {
    const MemoryStreamLocatorPtr files(new MemoryStreamLocator());
    files->add("a.svg", text);
    Loaded out;
    out.image = configured(files, "a.svg", extra);
    StdoutCapture capture;
    out.ok = out.image->load(nullptr);
    out.printed = capture.text();
    return out;
}

}  // namespace velmo::test::svg
