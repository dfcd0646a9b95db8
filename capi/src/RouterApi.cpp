// Router handles: points, profile, stepwise calculation, status and result path.
#include <string>

#include "base/Export.h"
#include "capi/src/Boundary.h"
#include "capi/src/Handles.h"
#include "capi/src/PathHandle.h"
#include "engine/access/Position.h"
#include "engine/routing/BidirectionalRouter.h"
#include "engine/routing/RouterConstants.h"

using namespace com::kest::quor;
using capi::guarded;
using capi::RouterHandles;
using routing::BidirectionalRouter;

namespace {

// Outdoor points at level 0; the router's answer is not passed on.
void addPoint(QUOR_Router* handle, bool start, double longitude, double latitude, double radius, int option) {
    guarded([=] {
        BidirectionalRouter* router = RouterHandles::find(handle);
        if (router == nullptr) return;
        const access::Position position = access::lonLatToEngine(longitude, latitude);
        if (start)
            router->addStart(position, 0.0, radius, option, false);
        else
            router->addDestination(position, 0.0, radius, option, false);
    });
}

}  // namespace

extern "C" VELMO_EXPORT QUOR_Router* QUOR_routerNew(QUOR_Database* database) {
    return guarded<QUOR_Router*>(nullptr, [database]() -> QUOR_Router* {
        access::Database* db = capi::DatabaseHandles::find(database);
        if (db == nullptr) return nullptr;
        return RouterHandles::handleOf(RouterHandles::create(*db));
    });
}

extern "C" VELMO_EXPORT void QUOR_routerFree(QUOR_Router* router) {
    guarded([router] { RouterHandles::destroy(router); });
}

extern "C" VELMO_EXPORT void QUOR_routerClear(QUOR_Router* handle) {
    guarded([handle] {
        BidirectionalRouter* router = RouterHandles::find(handle);
        if (router == nullptr) return;
        router->context.reset();
        router->clear();
    });
}

extern "C" VELMO_EXPORT void QUOR_routerConfigure(QUOR_Router* handle, const char* profile) {
    guarded([handle, profile] {
        BidirectionalRouter* router = RouterHandles::find(handle);
        if (router == nullptr || profile == nullptr) return;
        const std::string text(profile);
        router->context.configure(text, false);
    });
}

extern "C" VELMO_EXPORT void QUOR_routerAddStartPoint(QUOR_Router* router, double longitude, double latitude,
                                                      double radius, int option) {
    addPoint(router, true, longitude, latitude, radius, option);
}

extern "C" VELMO_EXPORT void QUOR_routerAddDestinationPoint(QUOR_Router* router, double longitude, double latitude,
                                                            double radius, int option) {
    addPoint(router, false, longitude, latitude, radius, option);
}

extern "C" VELMO_EXPORT bool QUOR_routerStart(QUOR_Router* handle) {
    return guarded(false, [handle] {
        BidirectionalRouter* router = RouterHandles::find(handle);
        if (router == nullptr) return false;
        router->start();
        return !router->isIdle();
    });
}

extern "C" VELMO_EXPORT bool QUOR_routerStep(QUOR_Router* handle, unsigned int count) {
    return guarded(false, [handle, count] {
        BidirectionalRouter* router = RouterHandles::find(handle);
        if (router == nullptr) return false;
        for (unsigned int done = 0; done < count && !router->isIdle(); ++done) router->step();
        return !router->isIdle();
    });
}

extern "C" VELMO_EXPORT bool QUOR_routerHasResult(QUOR_Router* handle) {
    return guarded(false, [handle] {
        const BidirectionalRouter* router = RouterHandles::find(handle);
        return router != nullptr && router->hasResult();
    });
}

extern "C" VELMO_EXPORT double QUOR_routerGetProgress(QUOR_Router* handle) {
    return guarded(0.0, [handle] {
        const BidirectionalRouter* router = RouterHandles::find(handle);
        return router != nullptr ? router->progress() : 0.0;
    });
}

extern "C" VELMO_EXPORT QUOR_Constant QUOR_routerGetStatus(QUOR_Router* handle) {
    return guarded<QUOR_Constant>(nullptr, [handle]() -> QUOR_Constant {
        const BidirectionalRouter* router = RouterHandles::find(handle);
        if (router == nullptr) return nullptr;
        return routing::routerStatusConstant(router->status());
    });
}

extern "C" VELMO_EXPORT void QUOR_routerGetPath(QUOR_Router* handle, QUOR_Path* pathHandle) {
    guarded([handle, pathHandle] {
        BidirectionalRouter* router = RouterHandles::find(handle);
        capi::PathHandle* target = capi::PathHandles::find(pathHandle);
        if (router == nullptr || target == nullptr) return;
        target->path.eraseElements();
        if (router->hasResult()) target->path.assign(router->resultPath());
    });
}
