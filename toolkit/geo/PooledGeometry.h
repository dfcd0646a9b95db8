#pragma once
// A scratch geometry lent by the shared pool, given back however the scope is left.
#include "toolkit/geo/DoubleGeometry.h"

namespace com::kest::map::tarnel::geo {

class PooledGeometry {
public:
    PooledGeometry() : geometry(DoubleGeometry::obtain()) {}
    ~PooledGeometry() { DoubleGeometry::recycle(geometry); }
    PooledGeometry(const PooledGeometry&) = delete;
    PooledGeometry& operator=(const PooledGeometry&) = delete;

    const DoubleGeometryPtr geometry;
};

}  // namespace com::kest::map::tarnel::geo
