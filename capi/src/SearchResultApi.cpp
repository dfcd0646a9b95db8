// Reads of the result a search stands on, and the map groups of a names search.
#include <climits>
#include <memory>
#include <type_traits>
#include <variant>

#include "base/Export.h"
#include "capi/src/Boundary.h"
#include "capi/src/Handles.h"
#include "capi/src/SearchHandle.h"
#include "engine/access/Database.h"
#include "engine/access/PointConverter.h"
#include "engine/access/Position.h"
#include "engine/base/MapGroups.h"

using namespace com::kest::quor;
using capi::guarded;
using capi::KindCalls;
using capi::NameSearch;
using capi::SearchHandle;
using capi::SearchHandles;

namespace {

constexpr const char* kNoText = "(null)";
// The distance of a line without segment.
constexpr double kNoDistance = 1e10;

// The search stands on a result: after the end of a run or a stop there is no element to read,
// and after a stop its tile is gone.
template <typename Search>
bool onResult(const Search& s) {
    return s.running != 0 && s.valid != 0 && s.hasElement();
}

// The result's names, collected when stale; null without a result. The adjacency kind collects
// only once the engine's own begin stands it on an edge.
template <typename Search>
access::NameRecordList* resultNames(Search& s) {
    if constexpr (std::is_same_v<Search, access::AdjacencySearch>) {
        return nullptr;
    } else {
        return onResult(s) ? &s.currentNames() : nullptr;
    }
}

// Name i of the handle's result or list, resolved; null for an index outside the count.
access::NameRecord* nameOf(SearchHandle& handle, int i) {
    return std::visit(KindCalls{[](std::monostate&) -> access::NameRecord* { return nullptr; },
                                [i](std::unique_ptr<NameSearch>& s) { return s->record(i, true); },
                                [i](auto& s) -> access::NameRecord* {
                                    access::NameRecordList* names = resultNames(*s);
                                    return names != nullptr ? names->record(i, true) : nullptr;
                                }},
                      handle.search);
}

}  // namespace

extern "C" VELMO_EXPORT const char* QUOR_searchGetTypeCode(QUOR_Search* search) {
    return guarded(kNoText, [search] {
        SearchHandle* handle = SearchHandles::find(search);
        if (handle == nullptr) return kNoText;
        return std::visit(KindCalls{[](std::monostate&) { return kNoText; },
                                    [](std::unique_ptr<NameSearch>&) { return ""; },
                                    [](auto& s) {
                                        if (!onResult(*s)) return "";
                                        const char* code = s->cursor.typeCode();
                                        return code != nullptr ? code : kNoText;
                                    }},
                          handle->search);
    });
}

extern "C" VELMO_EXPORT void QUOR_searchGetPoint(QUOR_Search* search, QUOR_Point* point) {
    guarded([search, point] {
        SearchHandle* handle = SearchHandles::find(search);
        access::EnginePoint* out = capi::PointHandles::find(point);
        if (handle == nullptr || out == nullptr) return;
        std::visit(KindCalls{[](std::monostate&) {}, [](std::unique_ptr<NameSearch>&) {},
                             [out](std::unique_ptr<access::PointSearch>& s) {
                                 if (onResult(*s)) out->position = s->cursor.start;
                             },
                             [out](std::unique_ptr<access::MultiPolylineSearch>& s) {
                                 if (onResult(*s)) out->position = s->cursor.start;
                             },
                             [out](std::unique_ptr<access::PolygonSearch>& s) {
                                 if (onResult(*s)) out->position = s->referencePoint();
                             },
                             [out](auto& s) {
                                 // The edge's first point in the direction of travel, from the
                                 // walk's own fields, whichever walk over its points ran last.
                                 if (onResult(*s)) out->position = s->direction != 0 ? s->segmentEnd : s->segmentStart;
                             }},
                   handle->search);
    });
}

extern "C" VELMO_EXPORT double QUOR_searchGetNearestPoint(QUOR_Search* search, double longitude, double latitude,
                                                         QUOR_Point* point) {
    return guarded(0.0, [=] {
        SearchHandle* handle = SearchHandles::find(search);
        access::EnginePoint* out = capi::PointHandles::find(point);
        if (handle == nullptr || out == nullptr) return 0.0;
        return std::visit(KindCalls{[](std::monostate&) { return 0.0; },
                                    [](std::unique_ptr<NameSearch>&) { return 0.0; },
                                    [](std::unique_ptr<access::PointSearch>&) { return 0.0; },
                                    [](std::unique_ptr<access::PolygonSearch>&) { return 0.0; },
                                    [&](auto& s) {
                                        // The line kinds: 1e10, as for a line without segment,
                                        // when there is no line to measure.
                                        if (!onResult(*s)) return kNoDistance;
                                        // Written only when a segment gave a point.
                                        access::Position nearest = out->position;
                                        const double metres =
                                            s->nearestPoint(access::lonLatToEngine(longitude, latitude), nearest);
                                        out->position = nearest;
                                        return metres;
                                    }},
                          handle->search);
    });
}

extern "C" VELMO_EXPORT int QUOR_searchGetNameSize(QUOR_Search* search) {
    return guarded(0, [search] {
        SearchHandle* handle = SearchHandles::find(search);
        if (handle == nullptr) return 0;
        return std::visit(KindCalls{[](std::monostate&) { return 0; },
                                    [](std::unique_ptr<NameSearch>& s) {
                                        s->stale = 0;
                                        s->staleCount = 0;
                                        return static_cast<int>(s->count);
                                    },
                                    [](auto& s) {
                                        access::NameRecordList* names = resultNames(*s);
                                        return names != nullptr ? static_cast<int>(names->count) : 0;
                                    }},
                          handle->search);
    });
}

extern "C" VELMO_EXPORT const char* QUOR_searchGetNameType(QUOR_Search* search, int i) {
    return guarded(kNoText, [search, i] {
        SearchHandle* handle = SearchHandles::find(search);
        const access::NameRecord* record = handle != nullptr ? nameOf(*handle, i) : nullptr;
        const char* type = record != nullptr ? record->typeName() : nullptr;
        return type != nullptr ? type : kNoText;
    });
}

extern "C" VELMO_EXPORT const char* QUOR_searchGetNameValue(QUOR_Search* search, int i) {
    return guarded(kNoText, [search, i] {
        SearchHandle* handle = SearchHandles::find(search);
        const access::NameRecord* record = handle != nullptr ? nameOf(*handle, i) : nullptr;
        // An unreadable text (its map released, a bad table) is no text.
        return record != nullptr && record->resolved != 0 ? record->text.c_str() : kNoText;
    });
}

extern "C" VELMO_EXPORT int QUOR_searchGetGroups(QUOR_Search* search, const char* expression) {
    return guarded(0, [search, expression] {
        SearchHandle* handle = SearchHandles::find(search);
        if (handle == nullptr || expression == nullptr) return 0;
        auto* slot = std::get_if<std::unique_ptr<NameSearch>>(&handle->search);
        if (slot == nullptr) return 0;
        NameSearch& names = **slot;
        names.count = 0;
        base::MapGroupList groups;
        base::mapGroupsMatching(base::mapGroupTable(), groups, handle->database, expression);
        base::mapGroupsFilter(groups, access::Database::getLocale(handle->database));
        base::mapGroupsDistinct(groups);
        return static_cast<int>(base::mapGroupsToNames(groups, names));
    });
}
