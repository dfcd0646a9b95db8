#pragma once
// Small builders shared by the label generator tests: generators configured from SDF text, line
// geometries, and drawing calls with the state that matters to labels. A test tool.
#include <string>
#include <utility>
#include <vector>

#include "support/RecordingRenderEngine.h"
#include "support/SdfValues.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/layout/labeling/LabelGenerator.h"

namespace velmo::test {

using LinePoints = std::vector<std::pair<double, double>>;

// A generator of type G initialised from the font "A,9" and the extra keys.
template <class G>
::tolv::base::java::lang::TypedPtr<G, ::com::kest::map::tarnel::layout::labeling::LabelGeneratorPtr> configuredGenerator(
    const std::string& extra) {
    const ::tolv::base::java::lang::TypedPtr<G, ::com::kest::map::tarnel::layout::labeling::LabelGeneratorPtr> g(new G());
    g->init(parsedText("font = \"A,9\" " + extra), ::com::kest::map::tarnel::util::locator::StreamLocatorPtr());
    return g;
}

// One line part per entry.
inline ::com::kest::map::tarnel::geo::DoubleGeometryPtr lineParts(const std::vector<LinePoints>& parts) {
    const ::com::kest::map::tarnel::geo::DoubleGeometryPtr g(new ::com::kest::map::tarnel::geo::DoubleGeometry());
    for (const LinePoints& part : parts) {
        g->startLine(part[0].first, part[0].second);
        for (std::size_t i = 1; i < part.size(); ++i) g->lineTo(part[i].first, part[i].second);
    }
    return g;
}

// "r,g,b w=<line width> b=<border width>" and " T" when a transformation was set.
inline std::string labelState(const DrawingCall& c) {
    return std::to_string(int(c.state.red)) + "," + std::to_string(int(c.state.green)) + "," +
           std::to_string(int(c.state.blue)) + " w=" + runtimeDouble(c.state.polylineWidth) +
           " b=" + runtimeDouble(c.state.borderWidth) + (c.state.hasTransformation ? " T" : "");
}

// Every call as its line and labelState.
inline std::vector<std::string> callsWithLabelState(const RecordingRenderEngine& e) {
    std::vector<std::string> out;
    for (const DrawingCall& c : e.calls()) out.push_back(c.line() + " " + labelState(c));
    return out;
}

}  // namespace velmo::test
