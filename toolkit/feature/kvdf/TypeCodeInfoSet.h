#pragma once
// The handler's records, one per type code met in a request, ordered by the code's text. Records
// are never removed, only reset before each call; the union of the active records' regions is
// the region the searches run in and its box the clip rectangle of the area and line walks.
#include <cstdint>
#include <memory>

#include "base/Containers.h"
#include "engine/access/Region.h"
#include "toolkit/feature/kvdf/TypeCodeInfo.h"

namespace com::kest::map::tarnel::feature::kvdf {

class TypeCodeInfoSet {
public:
    using Records = com::kest::base::KVector<std::unique_ptr<TypeCodeInfo>>;

    // metersPerGlobe / 360.
    static const double kMetersPerDegree;

    void resetAll();
    // The record of the interned code, a new zeroed one inserted in text order when absent.
    TypeCodeInfo& getOrInsert(const char* typeCode);
    // The record of exactly that interned code; a shared inactive record when there is none.
    const TypeCodeInfo& find(const char* typeCode) const;
    // When changed since the last update: the union of the active records' regions and its box.
    void update();
    // "Type Code Infos: " with the union, the metres per degree, the record count and every
    // active record; runs update first.
    ::tolv::base::java::lang::StringPtr toString();

    const Records& records() const { return infos_; }
    const com::kest::quor::access::BoundingBoxRegion& bounds() const { return bounds_; }
    const std::shared_ptr<com::kest::quor::access::UnionRegion>& unionRegion() const { return union_; }
    double metersPerDegree() const { return metersPerDegree_; }

private:
    // The first record whose code's text is not below the text.
    Records::const_iterator lowerBound(const char* typeCode) const;

    double metersPerDegree_ = 0.0;
    Records infos_;
    std::shared_ptr<com::kest::quor::access::UnionRegion> union_;
    com::kest::quor::access::BoundingBoxRegion bounds_;
    bool dirty_ = false;
};

}  // namespace com::kest::map::tarnel::feature::kvdf
