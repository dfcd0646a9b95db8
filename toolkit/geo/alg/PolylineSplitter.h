#pragma once
// Cuts polylines by a repeating pattern of lengths, each on or off, and writes the on pieces as
// line parts: the dashes of a dashed line, or the places of marks repeated along a line. An
// optional first piece is used once before the pattern starts, and the pattern starts afresh on
// every line part. Only static operations; no state, no locks.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "toolkit/geo/DoubleGeometry.h"

namespace com::kest::map::tarnel::geo::alg {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(PolylineSplitter, java::lang::ObjectPtr);
class PolylineSplitter : public java::lang::Extends<PolylineSplitter, java::lang::Object> {
    TOLV_CLASS(PolylineSplitter, "com.kest.map.tarnel.geo.alg.PolylineSplitter", Default)
public:
    PolylineSplitter() = default;
    PolylineSplitter(const PolylineSplitter&) = default;
    ~PolylineSplitter() override;

    // Appends the on pieces of the points start .. end - 1 of source to target: each piece's
    // first point of kind 2, the others of kind 5; without keepVertices a piece is its start and
    // its end only. The range is cut to the points source holds; fewer than two do nothing.
    // The first piece (firstLength, firstOn) is used only for a firstLength above 0. The pattern
    // is the first min(lengths, on) entries; a length below 0 or NaN counts as 0, and a pattern
    // without a positive length writes the range whole as one line. A segment of length 0 (or
    // one too long to measure) is never cut.
    static void split(const DoubleGeometryPtr& source, std::int32_t start, std::int32_t end,
                      const DoubleGeometryPtr& target, double firstLength, bool firstOn,
                      const java::lang::DoubleArrayPtr& lengths, const java::lang::BooleanArrayPtr& on,
                      bool keepVertices);
    // Empties target, then splits every part of source that starts with kind 2; points and areas
    // are passed over.
    static void splitGeometry(const DoubleGeometryPtr& source, const DoubleGeometryPtr& target, double firstLength,
                              bool firstOn, const java::lang::DoubleArrayPtr& lengths,
                              const java::lang::BooleanArrayPtr& on, bool keepVertices);
};

}  // namespace com::kest::map::tarnel::geo::alg
