#pragma once
// The load settings of one engine type code, filled from the load requests of one call and read
// while the areas, lines and points of that code become features. A plain record of the handler's
// set: never a runtime object.
#include <cstdint>
#include <cstring>

#include "base/Containers.h"
#include "engine/access/Region.h"
#include "tolv/base/java/lang/String.h"

namespace com::kest::map::tarnel::feature::kvdf {

// Interned engine names ordered by their text (byte order): the order is the same in every run,
// which the addresses of the interned texts are not.
struct InternedTextLess {
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};

struct TypeCodeInfo {
    using PropertyMap =
        com::kest::base::KMap<const char*, ::tolv::base::java::lang::StringPtr, InternedTextLess>;

    double minBBWidth = 0.0;
    double minBBHeight = 0.0;
    double minBB = 0.0;
    double pixelPerUnit = 0.0;
    double precision = 0.0;
    // Interned in the engine's type-code pool; the record's key.
    const char* typeCode = nullptr;
    // The type of the features to create; null while the record is inactive.
    ::tolv::base::java::lang::StringPtr toolkitType;
    // Interned name type to the property it fills.
    PropertyMap properties;
    com::kest::quor::access::UnionRegion region;
    bool loadShapes = false;
    bool loadAllProps = false;

    bool active() const { return !toolkitType.isNull(); }
    // Inactive, without properties and rectangles; the sizes stay until the next activation.
    void reset();
    // "TypeCodeInfo:" and one line per setting, each ended by a line feed.
    ::tolv::base::java::lang::StringPtr toString() const;
};

}  // namespace com::kest::map::tarnel::feature::kvdf
