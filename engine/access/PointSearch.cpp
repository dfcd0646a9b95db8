#include "engine/access/PointSearch.h"

#include "engine/access/SearchSteps.h"

namespace com::kest::quor::access {

bool PointSearch::nextAccepted() {
    return nextAcceptedElement(*this, cursor.next == 1, [this] { markNamesStale(names); });
}

}  // namespace com::kest::quor::access
