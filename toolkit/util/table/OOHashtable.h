#pragma once
// The toolkit's object-to-object table: an SDFHashtable with the toolkit's name.
#include "sdf/util/SDFHashtable.h"

namespace com::kest::map::tarnel::util::table {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(OOHashtable, ::com::kest::sdf::util::SDFHashtablePtr);
class OOHashtable : public java::lang::Extends<OOHashtable, ::com::kest::sdf::util::SDFHashtable> {
    TOLV_CLASS(OOHashtable, "com.kest.map.tarnel.util.table.OOHashtable", Default)
public:
    // Capacity 11, load factor 75.
    OOHashtable();
    // Arrays of its own with every slot of the other. NullPointerException for null.
    explicit OOHashtable(const ::com::kest::sdf::util::SDFHashtablePtr& other);
    OOHashtable(const OOHashtable&) = default;
    ~OOHashtable() override;
};

}  // namespace com::kest::map::tarnel::util::table
