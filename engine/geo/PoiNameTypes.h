#pragma once
// The name types that count as names of a point of interest in the loaded maps, and the filter of
// the point type codes able to carry them.
#include <string_view>

#include "engine/base/NameList.h"

namespace com::kest::quor::access {
class Database;
class ExternFilter;
}  // namespace com::kest::quor::access

namespace com::kest::quor::geo {

// Sorted by identity; rebuilt whenever a database of another id or change counter asks.
const base::NameList<>& poiNameTypes(const access::Database& database);
// Bisection of the identity in a list poiNameTypes gave.
bool isPoiNameType(const base::NameList<>& list, const char* nameType);
// Adds the point codes of the pool (or of ftypes when not empty) that list a POI name type, then
// removes "71011310".
void buildPoiTypeFilter(const access::Database& database, access::ExternFilter& filter, std::string_view ftypes);
// "Bevoelkerung", interned on first use.
const char* nameTypePopulation();

}  // namespace com::kest::quor::geo
