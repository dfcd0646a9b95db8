// Beginning a search: the profile is applied, the targets and then the origins are attached to
// the road edges near them, and the side opens with what that placed.
#include "engine/routing/ForwardRouter.h"
#include "engine/routing/RouteContext.h"
#include "engine/routing/RouterConstants.h"

namespace com::kest::quor::routing {

void ForwardRouter::begin() {
    context->prepare();
    stopwatch.restart();
    if (!attachTargets()) return;
    double unused = -1.0;
    for (std::size_t i = 0; i < origins.size(); ++i) walkCandidates(origins[i], false, unused);
    if (open.empty() && best == nullptr) {
        status = statusValue(RouterStatus::noStartFound);
        return;
    }
    dropNotOpenTop();
    finishStatus();
}

}  // namespace com::kest::quor::routing
