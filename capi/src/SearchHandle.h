#pragma once
// What a search handle stands for: the database it was made on (not owned) and the one search
// object of its kind.
#include <memory>
#include <variant>

#include "capi/include/velmosdkqt/quor.h"
#include "engine/access/AdjacencySearch.h"
#include "engine/access/MultiPolylineSearch.h"
#include "engine/access/NameRecord.h"
#include "engine/access/PointSearch.h"
#include "engine/access/PolygonSearch.h"
#include "engine/access/PolylineSearch.h"

namespace com::kest::quor::access {
class Database;
}

namespace com::kest::quor::capi {

// Visitor of the handle's search: one call operator per kind, or a generic one.
template <typename... Calls>
struct KindCalls : Calls... {
    using Calls::operator()...;
};
template <typename... Calls>
KindCalls(Calls...) -> KindCalls<Calls...>;

// The list a names search fills with map groups; needs no collecting when made.
class NameSearch : public access::NameRecordList {};

class SearchHandle {
public:
    // The search of the kind, which must be a search-kind constant.
    SearchHandle(access::Database& database, QUOR_Constant kind);
    ~SearchHandle() { release(); }
    SearchHandle(const SearchHandle&) = delete;
    SearchHandle& operator=(const SearchHandle&) = delete;

    // Destroys the search object, whichever kind it is.
    void release() { search = std::monostate{}; }

    access::Database* database;
    std::variant<std::monostate, std::unique_ptr<access::PointSearch>, std::unique_ptr<access::PolylineSearch>,
                 std::unique_ptr<access::AdjacencySearch>, std::unique_ptr<access::MultiPolylineSearch>,
                 std::unique_ptr<access::PolygonSearch>, std::unique_ptr<NameSearch>>
        search;
};

}  // namespace com::kest::quor::capi
