#pragma once
// A view of a given size and scale with a recording engine of the same bounds, for the layers
// that draw over the finished frame.
#include <string>
#include <vector>

#include "support/FixedScaleTransformation.h"
#include "support/RecordingRenderEngine.h"
#include "toolkit/geo/PerspectiveMatrix.h"

namespace velmo::test {

struct OverlayView {
    OverlayView(double width, double height, double pixelsPerMeter)
        : view(new FixedScaleTransformation(FixedScaleTransformation::Scale{1.0, 1.0, 1.0, 1.0, 1.0, pixelsPerMeter})),
          engine(new RecordingRenderEngine()),
          kept(new ::com::kest::map::tarnel::geo::PerspectiveMatrix()) {
        view->setOutput(0.0, 0.0, width, height);
        engine->setBounds(0.0, 0.0, width, height);
        // A map transformation the overlay has to put aside and give back.
        kept->m0 = 2.0;
        kept->m4 = 2.0;
        engine->setTransformation(kept);
    }

    // The calls with their state, for checks of what each was drawn with.
    std::vector<std::string> linesWithState() const {
        std::vector<std::string> out;
        for (const DrawingCall& c : engine->calls()) out.push_back(c.lineWithState());
        return out;
    }

    FixedScaleTransformationPtr view;
    RecordingRenderEnginePtr engine;
    ::com::kest::map::tarnel::geo::PerspectiveMatrixPtr kept;
};

}  // namespace velmo::test
