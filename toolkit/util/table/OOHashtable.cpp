#include "toolkit/util/table/OOHashtable.h"

namespace com::kest::map::tarnel::util::table {

OOHashtable::OOHashtable() = default;

OOHashtable::OOHashtable(const ::com::kest::sdf::util::SDFHashtablePtr& other) : Extends(other) {}

OOHashtable::~OOHashtable() = default;

TOLV_REGISTER_CLASS_AT_LOAD(OOHashtable)

}  // namespace com::kest::map::tarnel::util::table
