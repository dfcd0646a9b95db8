// A name-index search over one map file: the query, the option text and the map's bytes, with
// its name tables, through both strategies, then every result resolved again. The results must
// lie inside their tables and the range strategy's count must cover them. Then the geocoder's map
// test with the query as pattern, typed for each table and untyped: a table it accepts must hold a
// name the pattern matches.
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/access/Database.h"
#include "engine/access/NameIndexSearch.h"
#include "engine/access/NameRecord.h"
#include "engine/base/Map.h"
#include "engine/base/MapManager.h"
#include "engine/base/NameManager.h"
#include "engine/base/NameTypeEntry.h"
#include "engine/geo/NameRestriction.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/InputFile.h"
#include "fuzz/InputParts.h"
#include "fuzz/MapBlocks.h"
#include "support/NameIndexMaps.h"

namespace {

using namespace com::kest::quor;

// Long patterns only slow the matcher down, which regex_matcher covers on its own.
constexpr std::size_t kMaxQuery = 200;

const std::string& inputPath() { return velmo::fuzz::inputPath("input.kvdf"); }

void check(bool condition) {
    if (!condition) std::abort();
}

void checkResults(access::NameRecordList& list) {
    for (std::uint32_t i = 0; i < list.size(); ++i) {
        access::NameRecord& record = list[i];
        const base::Map* map = base::MapManager::instance().getMap(record.mapIndex);
        check(map != nullptr && record.nameType < map->names().tableCount());
        check(record.nameNumber < map->names().table(record.nameType).nameCount());
        access::NameRecord again(record.mapIndex, record.nameType, record.nameNumber, 0);
        check(again.resolve() && again.text == record.text);
    }
}

// Whether any readable name of the table matches, read one by one.
bool anyNameMatches(const base::NameTable& table, base::RegexMatcher& matcher) {
    com::kest::base::KString text;
    for (std::uint32_t k = 0; k < table.nameCount(); ++k) {
        if (base::NameManager::getName(table, k, text) && matcher.match(text) != -1) return true;
    }
    return false;
}

void checkMapTest(const base::Map& map, const std::string& query) {
    const geo::NamePattern pattern(query, true, 1);
    const base::NameManager& names = map.names();
    for (std::uint32_t t = 0; t < names.tableCount(); ++t) {
        const char* type = names.table(t).typeName();
        if (type == nullptr) continue;
        com::kest::base::KVector<geo::NameRestriction> list;
        list.emplace_back(type, pattern);
        const bool accepted = geo::mapHasMatchingNames(geo::NameFilter(&list, false), map);
        const std::int32_t number = (*base::NameTypeEntry::get(type))->tableByMap(map.mapIndex());
        check(number >= 0 && static_cast<std::uint32_t>(number) < names.tableCount());
        const base::NameTable& table = names.table(static_cast<std::uint32_t>(number));
        if (accepted && base::NameManager::nameKind(table) == base::nameKindText) check(anyNameMatches(table, *pattern.matcher));
    }
    com::kest::base::KVector<geo::NameRestriction> untyped;
    untyped.emplace_back(nullptr, pattern);
    const bool any = geo::mapHasMatchingNames(geo::NameFilter(&untyped, false), map);
    base::NameTypeEntry::clearAllQueryMarks();
    check(!geo::mapHasMatchingNames(geo::NameFilter(&untyped, true), map));  // no type is marked
    if (any) {
        bool found = false;
        for (std::uint32_t t = 0; t < names.tableCount() && !found; ++t) {
            const base::NameTable& table = names.table(t);
            found = base::NameManager::nameKind(table) == base::nameKindText && anyNameMatches(table, *pattern.matcher);
        }
        check(found);
    }
}

}  // namespace

VELMO_FUZZ_TARGET(data, size) {
    const auto parts = velmo::fuzz::splitParts(data, size, 3);
    if (parts[0].size() > kMaxQuery) return 0;
    const std::string query(parts[0]);
    const std::string options(parts[1]);
    velmo::fuzz::writeInput(inputPath(), reinterpret_cast<const std::uint8_t*>(parts[2].data()), parts[2].size());
    velmo::fuzz::forgetCachedBlocks();

    access::Database database(0);
    const std::int32_t index = database.addMap(inputPath().c_str());
    if (index < 0) return 0;
    access::NameRecordList list;
    const std::uint32_t count = access::searchNameIndex(&database, query, options.c_str(), list, nullptr);
    check(count >= list.size());
    checkResults(list);
    access::searchNameIndex(&database, query, ("strategy=PrecompiledUnique|" + options).c_str(), list, nullptr);
    checkResults(list);
    const base::Map* map = base::MapManager::instance().getMap(static_cast<std::uint32_t>(index));
    check(map != nullptr);
    checkMapTest(*map, query);
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    namespace ts = velmo::testsupport;
    ts::NameIndexMapSpec spec;
    spec.typeCodes = {{"41000001", 0, "Point", {"Ortsname", "Postleitzahl"}}, {"41000002", 1, "LineString", {"Strasse"}}};
    spec.tables = {{"Ortsname", ts::NameTableKind::text, {"Neustadt-Nord", "Neustadt-West", "Neuburg", "M\xC3\xBCller"}, true},
                   {"Postleitzahl", ts::NameTableKind::unsignedInteger, {}},
                   {"Strasse", ts::NameTableKind::text, ts::generateNames(60, 3)}};
    ts::NameSectionModel model;
    const std::vector<unsigned char> plain = [&] {
        ts::NameIndexMapSpec older = spec;
        older.compileTime = ts::plainFoldingTime;
        return ts::buildNameIndexMap(older, model);
    }();
    const std::vector<unsigned char> ascii = ts::buildNameIndexMap(spec, model);
    const std::string plainBytes(plain.begin(), plain.end());
    const std::string asciiBytes(ascii.begin(), ascii.end());
    for (const char* query : {"^Neu", "^Neustadt-Nor$<~1>", "", "^(", "^M\xC3", "Neu.*", "^#x"}) {
        for (const char* options : {"", "separator=-", "max-num=2|types=Ortsname", "shapes=Line|map-ids=0x0",
                                    "direct_access=true|max-different=1|ordered=false"}) {
            seeds.add(velmo::fuzz::joinParts({query, options, asciiBytes}));
        }
        seeds.add(velmo::fuzz::joinParts({query, "", plainBytes}));
    }
}
