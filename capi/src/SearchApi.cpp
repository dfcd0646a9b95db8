// Search handles: made for one kind, begun, advanced, stopped and freed.
#include <memory>
#include <variant>

#include "base/Export.h"
#include "capi/src/Boundary.h"
#include "capi/src/Handles.h"
#include "capi/src/SearchHandle.h"
#include "engine/access/ConstantCategories.h"
#include "engine/access/ExternFilter.h"
#include "engine/access/Position.h"
#include "engine/access/SearchState.h"
#include "runtime/platform/ProcessExit.h"

using namespace com::kest::quor;
using capi::guarded;
using capi::KindCalls;
using capi::NameSearch;
using capi::SearchHandle;
using capi::SearchHandles;

namespace {

// State 0: no position, no element, no distance.
void resetToFresh(access::SearchState& st) {
    st.state = 6;
    access::settleUnsetState(st);
}

}  // namespace

extern "C" VELMO_EXPORT QUOR_Search* QUOR_searchNew(QUOR_Database* database, QUOR_Constant kind) {
    return guarded<QUOR_Search*>(nullptr, [database, kind]() -> QUOR_Search* {
        if (kind == nullptr || !access::isSearchKindConstant(kind)) com::kest::platform::exitProcess(3);
        access::Database* db = capi::DatabaseHandles::find(database);
        if (db == nullptr) return nullptr;
        return SearchHandles::handleOf(SearchHandles::create(*db, kind));
    });
}

extern "C" VELMO_EXPORT void QUOR_searchFree(QUOR_Search* search) {
    guarded([search] { SearchHandles::destroy(search); });
}

extern "C" VELMO_EXPORT bool QUOR_searchBegin(QUOR_Search* search, QUOR_Filter* filter) {
    return guarded(false, [search, filter] {
        SearchHandle* handle = SearchHandles::find(search);
        const access::ExternFilter* f = capi::FilterHandles::find(filter);
        if (handle == nullptr || f == nullptr) return false;
        return std::visit(KindCalls{[](std::monostate&) { return false; },
                                    [](std::unique_ptr<NameSearch>&) { return false; },
                                    [](std::unique_ptr<access::AdjacencySearch>& s) {
                                        // Begun only by the engine: the C begin just resets it.
                                        if (s->running != 0) return false;
                                        resetToFresh(s->cursor.state());
                                        return s->valid != 0;
                                    },
                                    [&](auto& s) {
                                        if (s->running != 0) return false;
                                        resetToFresh(s->cursor.state());
                                        return s->begin(*handle->database, *f);
                                    }},
                          handle->search);
    });
}

extern "C" VELMO_EXPORT bool QUOR_searchBeginOrderedByDistanceA(QUOR_Search* search, QUOR_Filter* filter,
                                                                double longitude, double latitude, double radius) {
    return guarded(false, [=] {
        SearchHandle* handle = SearchHandles::find(search);
        const access::ExternFilter* f = capi::FilterHandles::find(filter);
        if (handle == nullptr || f == nullptr) return false;
        return std::visit(KindCalls{[](std::monostate&) { return false; },
                                    [](std::unique_ptr<NameSearch>&) { return false; },
                                    [](std::unique_ptr<access::AdjacencySearch>&) { return false; },
                                    [&](auto& s) {
                                        if (s->running != 0) return false;
                                        return s->beginOrderedByDistance(*handle->database, *f,
                                                                         access::lonLatToEngine(longitude, latitude),
                                                                         radius, 0);
                                    }},
                          handle->search);
    });
}

extern "C" VELMO_EXPORT bool QUOR_searchNext(QUOR_Search* search) {
    return guarded(false, [search] {
        SearchHandle* handle = SearchHandles::find(search);
        if (handle == nullptr) return false;
        return std::visit(KindCalls{[](std::monostate&) { return false; },
                                    [](std::unique_ptr<NameSearch>&) { return false; },
                                    [](std::unique_ptr<access::AdjacencySearch>&) { return false; },
                                    [](auto& s) {
                                        // After a stop valid keeps its value, but the walk is gone.
                                        if (s->valid == 0 || s->running == 0) return false;
                                        // The tile goes back with the last result, so an abandoned
                                        // search pins none.
                                        s->nextOrStop();
                                        return s->valid != 0;
                                    }},
                          handle->search);
    });
}

extern "C" VELMO_EXPORT void QUOR_searchStop(QUOR_Search* search) {
    guarded([search] {
        SearchHandle* handle = SearchHandles::find(search);
        if (handle == nullptr) return;
        std::visit(KindCalls{[](std::monostate&) {}, [](std::unique_ptr<NameSearch>& s) { s->clear(); },
                             [](auto& s) { s->stop(); }},
                   handle->search);
    });
}
