// SVG symbol files through a configured SVG image: read once, then taken from its cache, and
// painted at a position and through a matrix. A read either loads or fails with the runtime's
// exception, which load reports itself; nothing may escape it, and a second load of the same
// file must answer as the first did without opening it again (a failed file is remembered).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "support/MemoryStreamLocator.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/Throwable.h"
#include "toolkit/feature/FeatureStringFactory.h"
#include "toolkit/geo/AffineMatrix.h"
#include "toolkit/layout/svg/SVGImage.h"
#include "toolkit/render/debug/RenderEngineEmpty.h"

namespace {

namespace lang = tolv::base::java::lang;
using com::kest::map::tarnel::feature::FeatureStringFactory;
using com::kest::map::tarnel::feature::FeatureStringFactoryPtr;
using com::kest::map::tarnel::geo::AffineMatrix;
using com::kest::map::tarnel::geo::AffineMatrixPtr;
using com::kest::map::tarnel::layout::svg::SVGImage;
using com::kest::map::tarnel::layout::svg::SVGImagePtr;
using com::kest::map::tarnel::render::RenderEnginePtr;
using com::kest::map::tarnel::render::debug::RenderEngineEmpty;
using velmo::test::MemoryStreamLocator;
using velmo::test::MemoryStreamLocatorPtr;

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "SVG symbol check failed: %s\n", what);
        std::abort();
    }
}

}  // namespace

VELMO_FUZZ_TARGET(data, size) {
    if (size > 65536) return 0;
    const MemoryStreamLocatorPtr files(new MemoryStreamLocator());
    files->add("s.svg", std::string(reinterpret_cast<const char*>(data), size));
    const SVGImagePtr image(new SVGImage());
    image->fileName = FeatureStringFactoryPtr(new FeatureStringFactory(lang::String::fromUTF8("s.svg")));
    image->locator = files;
    try {
        const bool first = image->load(nullptr);
        const bool second = image->load(nullptr);
        check(first == second, "a second load answers as the first");
        check(files->opens("s.svg") == 1, "a file read, or failed, is not opened again");
        const RenderEnginePtr engine(new RenderEngineEmpty());
        image->paint(nullptr, engine, nullptr, 16.0, 16.0, 32.0, 0.5);
        const AffineMatrixPtr m(new AffineMatrix());
        m->scale(64.0, 64.0);
        image->paint(nullptr, engine, nullptr, m);
    } catch (const lang::ThrowablePtr& e) {
        std::fprintf(stderr, "escaped: %s\n", e->toString()->toUTF8());
        check(false, "load reports every failure of a read itself");
    }
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    seeds.add("<svg width=\"200\" height=\"100\"><path d=\"M 100 50 L 0 0\"/></svg>");
    seeds.add("<?xml version=\"1.0\"?><svg width=\"48px\" height=\"48mm\" viewBox=\"0 0 24 24\" style=\"fill-rule:nonzero\">"
              "<g transform=\"translate(10) scale(2 2) rotate(30 1 1) matrix(1 0 0 1 2 3) skewX(4)\">"
              "<path d=\"M 0 0 L 10 0 H 5 V 7 h 1 v 1 Q 2 3 4 5 q 1 1 2 0 C 1 2 3 4 5 6 c 1 1 1 1 1 1 z "
              "m 3 3 l 1 1 A 10 10 0 0 1 20 0 a 20 20 30 1 0 1 1 z 7\" "
              "style=\"fill:#f00;fill-opacity:0.5;stroke:#00ff80;stroke-width:2mm;opacity:0.9\"/></g>"
              "<defs><rect x=\"1\" y=\"2\" width=\"3\" height=\"4\" rx=\"1\" style=\"fill:black\"/></defs>"
              "<circle cx=\"5\" cy=\"5\" r=\"3\" id=\"anchor\"/><ellipse cx=\"5\" cy=\"5\" rx=\"4\" ry=\"2\"/>"
              "<line x1=\"1\" y1=\"2\" x2=\"3\" y2=\"4\" style=\"stroke:white\"/>"
              "<polygon points=\"0,0 4,0 4 3 9\" style=\"fill:255 0 0\"/><polyline points=\"0 0 1 1\"/></svg>");
    seeds.add("<svg width=\"1\" height=\"1\"><g id=\"anchor\"></g></svg>");
    seeds.add("<svg width=\"0\" height=\"1\" viewBox=\"0 0 0 1\"></svg>");
    std::string deep = "<svg width=\"1\" height=\"1\">";
    for (int i = 0; i < 300; ++i) deep += "<g>";
    seeds.add(deep + "<path d=\"M 0 0 L 1 1\"/></svg>");
}
