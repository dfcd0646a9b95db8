#pragma once
// Fills an address's empty slots from the names of the point a search stands on and from the map
// groups of the point's map.
#include <cstdint>

namespace com::kest::quor::access {
class Database;
class NameRecordList;
class PointSearch;
}  // namespace com::kest::quor::access

namespace com::kest::quor::geo {

class Address;

// The first name of each slot's name type fills an empty slot; the two postcode sides then decide
// the zip (replacing one set from the names); "country" and "state" come from the map's groups in
// the database's locale for slots still empty. Nothing changes off a point.
void fillAddressFromNames(Address& address, access::PointSearch& search, const access::Database& database);
// The same steps over any element's names and the index of its map.
void fillAddressFromNameList(Address& address, access::NameRecordList& names, std::uint32_t mapIndex,
                             const access::Database& database);

}  // namespace com::kest::quor::geo
