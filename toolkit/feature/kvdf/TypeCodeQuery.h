#pragma once
// The engine-side state the handler reuses for every load: its records, the filter built from
// them and one search of each kind. A plain object over the engine's containers.
#include "engine/access/ExternFilter.h"
#include "engine/access/MultiPolylineSearch.h"
#include "engine/access/PointSearch.h"
#include "engine/access/PolygonSearch.h"
#include "toolkit/feature/kvdf/TypeCodeInfoSet.h"

namespace com::kest::map::tarnel::feature::kvdf {

class TypeCodeQuery {
public:
    TypeCodeQuery() = default;
    TypeCodeQuery(const TypeCodeQuery&) = delete;
    TypeCodeQuery& operator=(const TypeCodeQuery&) = delete;
    virtual ~TypeCodeQuery() = default;

    // The diagnostics text of the records.
    virtual ::tolv::base::java::lang::StringPtr toString() { return infos.toString(); }

    TypeCodeInfoSet infos;
    com::kest::quor::access::ExternFilter filter;
    com::kest::quor::access::PolygonSearch areaSearch;
    com::kest::quor::access::MultiPolylineSearch lineSearch;
    com::kest::quor::access::PointSearch pointSearch;
};

}  // namespace com::kest::map::tarnel::feature::kvdf
