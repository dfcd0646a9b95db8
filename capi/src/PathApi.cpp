// Path handles and the walk over their points.
#include "base/Export.h"
#include "capi/src/Boundary.h"
#include "capi/src/Handles.h"
#include "capi/src/PathHandle.h"
#include "engine/access/PointConverter.h"

using namespace com::kest::quor;
using capi::guarded;
using capi::PathHandle;
using capi::PathHandles;

extern "C" VELMO_EXPORT QUOR_Path* QUOR_pathNew(QUOR_Database* database) {
    return guarded<QUOR_Path*>(nullptr, [database]() -> QUOR_Path* {
        access::Database* db = capi::DatabaseHandles::find(database);
        // Null makes a path without a database; an unknown pointer is refused.
        if (db == nullptr && database != nullptr) return nullptr;
        return PathHandles::handleOf(PathHandles::create(db));
    });
}

extern "C" VELMO_EXPORT void QUOR_pathFree(QUOR_Path* path) {
    guarded([path] { PathHandles::destroy(path); });
}

extern "C" VELMO_EXPORT bool QUOR_pathBeginPoints(QUOR_Path* handle) {
    return guarded(false, [handle] {
        PathHandle* p = PathHandles::find(handle);
        if (p == nullptr) return false;
        p->walkChangeCount = p->path.changeCount();
        p->cursor.begin(p->path.elements(), p->path, p->path.elementsEnd(), &p->walk);
        return p->cursor.isValid();
    });
}

extern "C" VELMO_EXPORT void QUOR_pathGetPoint(QUOR_Path* handle, QUOR_Point* point) {
    guarded([handle, point] {
        PathHandle* p = PathHandles::find(handle);
        access::EnginePoint* out = capi::PointHandles::find(point);
        if (p == nullptr || out == nullptr) return;
        p->dropStaleWalk();
        // A walk that cannot read on writes nothing, unlike one past its end.
        if (p->cursor.interrupted()) return;
        out->position = p->cursor.currentPoint();
    });
}

extern "C" VELMO_EXPORT bool QUOR_pathNextPoint(QUOR_Path* handle) {
    return guarded(false, [handle] {
        PathHandle* p = PathHandles::find(handle);
        if (p == nullptr) return false;
        p->dropStaleWalk();
        if (!p->cursor.isValid()) return false;
        p->cursor.next();
        return p->cursor.isValid();
    });
}
