#pragma once
// One header entry of a name index: the query key, the stored count, and where its tree lies.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/String.h"

namespace com::kest::map::tarnel::feature::smd {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(NameIndexEntry, java::lang::ObjectPtr);
class NameIndexEntry : public java::lang::Extends<NameIndexEntry, java::lang::Object> {
    TOLV_CLASS(NameIndexEntry, "com.kest.map.tarnel.feature.smd.NameIndexEntry", Default)
public:
    NameIndexEntry() = default;
    NameIndexEntry(const NameIndexEntry&) = default;
    ~NameIndexEntry() override;

    java::lang::StringPtr key;
    std::int32_t count = 0;
    std::int32_t treePosition = 0;
    // The first byte after the tree, inside the section.
    std::int32_t treeEnd = 0;
};

}  // namespace com::kest::map::tarnel::feature::smd
