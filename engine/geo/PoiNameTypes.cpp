#include "engine/geo/PoiNameTypes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>

#include "engine/access/Database.h"
#include "engine/access/ExternFilter.h"
#include "engine/base/Config.h"
#include "engine/base/NameTypeEntry.h"
#include "engine/base/NamedPools.h"
#include "engine/base/TypeCode.h"
#include "engine/routing/TypeCodeEntry.h"

namespace com::kest::quor::geo {

namespace {

struct PoiNameTypeList {
    // Ids start at 1, so the first request always builds.
    std::uint32_t databaseId = 0;
    std::uint32_t changeCounter = 0;
    base::NameList<> types;
};

bool defined(const char* nameType) { return (*base::NameTypeEntry::get(nameType))->totalTables != 0; }

bool nameLike(const char* nameType) {
    return std::strcmp(nameType, "Strassenname") != 0 &&
           (std::strstr(nameType, "name") != nullptr || std::strstr(nameType, "Name") != nullptr);
}

// A point code some loaded map defines and whose entry lists one of types.
bool qualifies(const char* typeCode, const base::NameList<>& types) {
    const routing::TypeCodeEntry* entry = routing::TypeCodeEntry::existing(typeCode);
    if (entry == nullptr || entry->definitionCount == 0) return false;
    if ((routing::TypeCodeEntry::getFlags(typeCode) & 1u) == 0) return false;
    return std::any_of(types.begin(), types.end(),
                       [typeCode](const char* t) { return routing::TypeCodeEntry::hasNameType(typeCode, t); });
}

}  // namespace

const base::NameList<>& poiNameTypes(const access::Database& database) {
    static PoiNameTypeList list;
    if (list.databaseId == database.id() && list.changeCounter == database.changeCounter()) return list.types;
    list.databaseId = database.id();
    list.changeCounter = database.changeCounter();
    list.types.clear();
    for (const char* sight : {"Gebaeude", "Sehenswuerdigkeit"}) {
        const char* type = base::internNameType(sight, 0, false);
        if (type != nullptr && defined(type)) list.types.push_back(type);
    }
    for (const char* type : base::nameTypePool()) {
        if (nameLike(type) && defined(type)) list.types.push_back(type);
    }
    std::sort(list.types.begin(), list.types.end(), std::less<const char*>());
    return list.types;
}

bool isPoiNameType(const base::NameList<>& list, const char* nameType) {
    return std::binary_search(list.begin(), list.end(), nameType, std::less<const char*>());
}

void buildPoiTypeFilter(const access::Database& database, access::ExternFilter& filter, std::string_view ftypes) {
    const base::NameList<>& types = poiNameTypes(database);
    if (ftypes.empty()) {
        for (const char* code : base::typeCodePool()) {
            if (qualifies(code, types)) filter.addTypeCode(code, 0.0);
        }
    } else {
        base::Config::Members members;
        base::Config::parseMembers(members, ftypes);
        for (const char* code : members) {
            if (qualifies(code, types)) filter.addTypeCode(code, 0.0);
        }
    }
    const char* excluded = base::typeCodePool().find("71011310");
    if (excluded != nullptr) filter.removeTypeCode(excluded);
}

const char* nameTypePopulation() {
    static const char* const type = base::internNameType("Bevoelkerung");
    return type;
}

}  // namespace com::kest::quor::geo
