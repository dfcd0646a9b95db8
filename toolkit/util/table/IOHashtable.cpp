#include "toolkit/util/table/IOHashtable.h"

namespace com::kest::map::tarnel::util::table {

IOHashtable::IOHashtable() = default;

IOHashtable::~IOHashtable() = default;

TOLV_REGISTER_CLASS_AT_LOAD(IOHashtable)

}  // namespace com::kest::map::tarnel::util::table
