#include "toolkit/feature/names/NameQuery.h"

namespace com::kest::map::tarnel::feature::names {

NameQuery::~NameQuery() = default;

TOLV_REGISTER_CLASS_AT_LOAD(NameQuery)

}  // namespace com::kest::map::tarnel::feature::names
