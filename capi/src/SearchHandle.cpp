#include "capi/src/SearchHandle.h"

#include <stdexcept>

#include "engine/access/NamedConstant.h"

namespace com::kest::quor::capi {

namespace {

bool isKind(QUOR_Constant kind, const char* name) { return kind == access::findConstant(name); }

}  // namespace

SearchHandle::SearchHandle(access::Database& db, QUOR_Constant kind) : database(&db) {
    if (isKind(kind, "QUOR_SEARCH_POINT")) {
        search = std::make_unique<access::PointSearch>();
    } else if (isKind(kind, "QUOR_SEARCH_POLYLINE")) {
        search = std::make_unique<access::PolylineSearch>();
    } else if (isKind(kind, "QUOR_SEARCH_ADJACENCY")) {
        search = std::make_unique<access::AdjacencySearch>();
    } else if (isKind(kind, "QUOR_SEARCH_MULTI_POLYLINE")) {
        search = std::make_unique<access::MultiPolylineSearch>();
    } else if (isKind(kind, "QUOR_SEARCH_POLYGON")) {
        search = std::make_unique<access::PolygonSearch>();
    } else if (isKind(kind, "QUOR_SEARCH_NAMES")) {
        search = std::make_unique<NameSearch>();
    } else {
        throw std::logic_error("no search kind");
    }
}

}  // namespace com::kest::quor::capi
