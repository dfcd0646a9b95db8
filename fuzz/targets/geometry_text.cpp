// The text form of geometries ("l 0 0 r 1 1 2 0 ": kind letters and coordinate pairs), parsed from
// outside text and written again. The written form of a parsed geometry must read back to itself.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/geo/DoubleGeometry.h"

namespace {

using com::kest::map::tarnel::geo::DoubleGeometry;
using com::kest::map::tarnel::geo::DoubleGeometryPtr;
using tolv::base::java::lang::String;
using tolv::base::java::lang::StringPtr;

bool allFinite(const DoubleGeometry& g) {
    for (std::int32_t i = 0; i < g.getSize(); ++i) {
        if (!std::isfinite(g.x->data[i]) || !std::isfinite(g.y->data[i])) return false;
    }
    return true;
}

}  // namespace

VELMO_FUZZ_TARGET(data, size) {
    const StringPtr text(new String(reinterpret_cast<const char*>(data), static_cast<std::int32_t>(size)));
    const DoubleGeometryPtr g(new DoubleGeometry());
    g->parse(text);
    const StringPtr written = g->toString();
    const DoubleGeometryPtr back(new DoubleGeometry());
    back->parse(written);
    if (allFinite(*g) && back->toString()->units() != written->units()) {
        std::fprintf(stderr, "a written geometry does not read back to itself\n");
        std::abort();
    }
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    // Texts of the geometry tests.
    for (const char* t : {"l 0 0 r 1 1 2 0 ", "l 1 2 3", "1 2 3 4", "  p   1   2 ", "a 0 0 1 0 1 1 s 2 2 3 3",
                          "l 1 x 2 3", "q 1 2 3", "", "r", "l 0 0 1 1 p 2 2 ", "c 1 1 2 2 ", "l -1.5 1e-7 ",
                          "l 0.123456 -7 1e6 2.5 p -3 0.000001", "l 1e308 -1e308 1e309 nan"}) {
        seeds.add(std::string(t));
    }
}
