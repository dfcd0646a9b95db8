#pragma once
// The pattern strategies: map elements whose names match the query's regular expressions, each
// returned with all its names, in walk order.
#include <string_view>

namespace com::kest::quor::access {
class CombinedSearch;
class Database;
}  // namespace com::kest::quor::access

namespace com::kest::quor::geo {

class Address;

// The option keys that are never name restrictions, each between "|".
std::string_view reservedOptionKeys();
bool isReservedOptionKey(std::string_view key);

// The address slots the names of the combined search's current element fill, then the zip from
// its postcode sides and country and state from its map's groups.
void fillAddressFromElementNames(Address& address, access::CombinedSearch& search, const access::Database& database);

}  // namespace com::kest::quor::geo
