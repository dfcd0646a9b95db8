#pragma once
// Labels hold output pixels: their paint steps draw with no transformation and put the engine's
// own back however the step ends, exceptions included.
#include "toolkit/render/RenderEngine.h"

namespace com::kest::map::tarnel::layout::labeling {

class UntransformedDrawing {
public:
    explicit UntransformedDrawing(render::RenderEngine& engine) : engine_(engine), kept_(engine.getTransformation()) {
        engine_.setTransformation(geo::PerspectiveMatrixPtr());
    }
    ~UntransformedDrawing() { engine_.setTransformation(kept_); }
    UntransformedDrawing(const UntransformedDrawing&) = delete;
    UntransformedDrawing& operator=(const UntransformedDrawing&) = delete;

private:
    render::RenderEngine& engine_;
    geo::PerspectiveMatrixPtr kept_;
};

}  // namespace com::kest::map::tarnel::layout::labeling
