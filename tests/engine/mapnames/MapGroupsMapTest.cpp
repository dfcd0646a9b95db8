// Map groups arriving with loaded maps: lookups by map, group queries restricted by a database,
// and the listing pipeline that turns group entries into names.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "NameMapFixture.h"
#include "engine/access/Database.h"
#include "engine/access/InternedName.h"
#include "engine/access/NameRecord.h"
#include "engine/base/MapGroups.h"
#include "engine/base/MapManager.h"
#include "engine/base/NameTable.h"
#include "engine/base/NamedPools.h"

namespace mapnames {
namespace {

using namespace com::kest::quor::base;
using com::kest::base::KString;
using com::kest::quor::access::Database;
using com::kest::quor::access::InternedName;
using com::kest::quor::access::NameRecordList;

const char* key(const char* text) { return InternedName(true, text).get(); }


class GroupMaps : public NameMapFixture {
protected:
    Map* withGroups(const std::string& groups) {
        NameImage n(asciiFoldingTime, false, {{"Groups", groups}});
        return load(n);
    }
    static std::multiset<std::string> values(const MapGroupList& list) {
        std::multiset<std::string> out;
        for (const MapGroupEntry* e : list) out.insert(std::to_string(e->mapIndex) + ":" + e->value);
        return out;
    }
    std::string at(const Map* m, const char* value) { return std::to_string(m->mapIndex()) + ":" + value; }
};

TEST_F(GroupMaps, LookupsByMap) {
    Map* m = withGroups("country=Italien<de>|country=Italia|state=Lazio");
    Map* none = withGroups("");
    ASSERT_TRUE(m && none);
    MapGroupTable& table = mapGroupTable();
    EXPECT_STREQ(table.find(m, key("country"), localePool().intern("de")).value, "Italien");
    EXPECT_STREQ(table.find(m, key("country"), localePool().intern("en")).value, "Italia");
    EXPECT_EQ(&table.find(nullptr, key("country"), nullptr), &MapGroupTable::notFound());
    EXPECT_EQ(&table.find(none, key("country"), nullptr), &MapGroupTable::notFound());

    KString value("unchanged");
    EXPECT_TRUE(mapGroupValue(m, key("state"), nullptr, value));
    EXPECT_EQ(value, "Lazio");
    value = "unchanged";
    EXPECT_FALSE(mapGroupValue(none, key("state"), nullptr, value));
    EXPECT_FALSE(mapGroupValue(nullptr, key("state"), nullptr, value));
    EXPECT_EQ(value, "unchanged");

    MapGroupList list;
    table.entriesOf(m, key("country"), list);
    EXPECT_EQ(values(list), (std::multiset<std::string>{at(m, "Italia"), at(m, "Italien")}));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_STREQ(list[0]->value, "Italia");  // "DEFAULT" first
    list.clear();
    table.entriesOf(nullptr, key("country"), list);
    table.entriesOf(none, key("country"), list);
    EXPECT_TRUE(list.empty());
}

TEST_F(GroupMaps, EntriesOfAMapWhoseHeaderFailedStayWithItsIndex) {
    Map* first = withGroups("country=Erstes");
    ASSERT_NE(first, nullptr);
    // Its "Groups" entry is read, then its name section fails: the map is not loaded, while its
    // index lies beyond the map manager's slots.
    const std::uint32_t failedIndex = nextMapIndex();
    NameImage broken(asciiFoldingTime, false, {{"Groups", "country=Kaputt|state=Irgendwo"}});
    broken.names->text("A", {"a"}).overrides.kindWord = 0xFFFFFFFCu;
    EXPECT_EQ(load(broken), nullptr);
    EXPECT_GE(failedIndex, MapManager::instance().slotCount());
    Map* after = withGroups("country=Danach");
    ASSERT_NE(after, nullptr);
    MapGroupTable& table = mapGroupTable();
    EXPECT_STREQ(table.findForIndex(failedIndex, key("country"), nullptr).value, "Kaputt");
    EXPECT_STREQ(table.findForIndex(failedIndex, key("state"), nullptr).value, "Irgendwo");
    EXPECT_STREQ(table.find(after, key("country"), nullptr).value, "Danach");
    EXPECT_STREQ(table.find(first, key("country"), nullptr).value, "Erstes");
}

class GroupQueries : public GroupMaps {
protected:
    // Opened in the database, which chooses a and c by their states.
    Map* opened(const std::string& groups) {
        NameImage n(asciiFoldingTime, false, {{"Groups", groups}});
        const ts::PlacedMap placed = write(n.image.build());
        Map* m = load(placed);
        if (m == nullptr || db.addMapFile(placed.path.c_str(), placed.start, placed.end) != m->mapIndex()) return nullptr;
        return m;
    }
    void SetUp() override {
        a = opened("country=Deutschland|state=Bayern|Alpen");
        b = opened("country=Deutschland|state=Hessen|region=region Mitte");
        c = opened("country=\xC3\x96sterreich<de>|country=Austria|state=Tirol");
        ASSERT_TRUE(a && b && c);
        db.selectMaps("state=Bayern|state=Tirol");
        ASSERT_TRUE(db.isMapSelected(a->mapIndex()) && db.isMapSelected(c->mapIndex()));
        ASSERT_FALSE(db.isMapSelected(b->mapIndex()));
    }
    std::multiset<std::string> query(const char* text, const Database* database) {
        MapGroupList out;
        mapGroupsMatching(mapGroupTable(), out, database, text);
        return values(out);
    }

    Map* a = nullptr;
    Map* b = nullptr;
    Map* c = nullptr;
    Database db{0};
};

TEST_F(GroupQueries, MatchingWithAndWithoutDatabase) {
    using S = std::multiset<std::string>;
    const S allCountries{at(a, "Deutschland"), at(b, "Deutschland"), at(c, "\xC3\x96sterreich"), at(c, "Austria")};
    EXPECT_EQ(query("country=*", nullptr), allCountries);
    EXPECT_EQ(query("^country=.*", nullptr), allCountries);
    EXPECT_EQ(query("country=*", &db), (S{at(a, "Deutschland"), at(c, "\xC3\x96sterreich"), at(c, "Austria")}));
    // An empty pattern honours the database too.
    EXPECT_EQ(query("country=", &db), (S{at(a, "Deutschland"), at(c, "\xC3\x96sterreich"), at(c, "Austria")}));
    EXPECT_EQ(query("country=", nullptr), allCountries);
    // Anchored: narrowed by the folded prefix; "#" ends it.
    EXPECT_EQ(query("^country=Deu", nullptr), (S{at(a, "Deutschland"), at(b, "Deutschland")}));
    EXPECT_EQ(query("^country=Deu", &db), (S{at(a, "Deutschland")}));
    EXPECT_EQ(query("^country=\xC3\x96st", nullptr), (S{at(c, "\xC3\x96sterreich")}));
    EXPECT_EQ(query("^country=A#.*a", nullptr), (S{at(c, "Austria")}));
    EXPECT_EQ(query("^country=Bay", nullptr), S{});
    // Parts joined by "|"; a leading "!" is dropped; "&" is an ordinary character.
    EXPECT_EQ(query("state=Bayern|!state=Tirol", nullptr), (S{at(a, "Bayern"), at(c, "Tirol")}));
    EXPECT_EQ(query("state=Bayern&Hessen", nullptr), S{});
    EXPECT_EQ(query("state=Bayern|Hessen", nullptr), (S{at(a, "Bayern")}));
    // Without "=": entries written without a key, and the values of a key of that name.
    EXPECT_EQ(query("Alp", nullptr), (S{at(a, "Alpen")}));
    EXPECT_EQ(query("region", nullptr), (S{at(b, "region Mitte")}));
    // Unseen keys, rejected patterns and empty queries give nothing.
    EXPECT_EQ(query("nokey=*", nullptr), S{});
    EXPECT_EQ(query("country=(", nullptr), S{});
    EXPECT_EQ(query("", nullptr), S{});
}

TEST_F(GroupQueries, PipelineToNames) {
    MapGroupList list;
    mapGroupsMatching(mapGroupTable(), list, nullptr, "country=*");
    mapGroupsFilter(list, localePool().intern("de"));
    mapGroupsDistinct(list);
    NameRecordList names;
    names.push_back(com::kest::quor::access::NameRecord(9, 9, 9, 9));
    EXPECT_EQ(mapGroupsToNames(list, names), 3u);
    // Two maps with the same country give one name; the localised Austrian name replaces the other.
    std::set<std::string> texts;
    for (std::uint32_t i = 1; i < names.count; ++i) {
        const auto& r = names[i];
        texts.insert(std::string(r.text));
        EXPECT_EQ(r.nameType, 0xFFFFFFFFu);
        EXPECT_EQ(r.nameNumber, 0xFFFFFFFFu);
        EXPECT_EQ(r.extra, 0u);
        EXPECT_EQ(r.resolved, 1);
        ASSERT_NE(r.table, nullptr);
        EXPECT_EQ(r.typeName(), internNameType("country"));
        if (r.text == "Deutschland") {
            EXPECT_TRUE(r.mapIndex == a->mapIndex() || r.mapIndex == b->mapIndex());
            EXPECT_EQ(r.extraText, "DEFAULT");
            EXPECT_EQ(r.folded, "deutschland");
        } else {
            EXPECT_EQ(r.mapIndex, c->mapIndex());
            EXPECT_EQ(r.extraText, "de");
            EXPECT_EQ(r.folded, "osterreich");
        }
    }
    EXPECT_EQ(texts, (std::set<std::string>{"Deutschland", "\xC3\x96sterreich"}));
    // One pseudo table per key.
    EXPECT_EQ(names[1].table, names[2].table);

    MapGroupList states;
    mapGroupsMatching(mapGroupTable(), states, &db, "state=*");
    mapGroupsFilter(states, localePool().intern("de"));
    mapGroupsSortByValue(states);
    ASSERT_EQ(states.size(), 2u);
    EXPECT_STREQ(states[0]->value, "Bayern");
    EXPECT_STREQ(states[1]->value, "Tirol");
}

TEST_F(GroupMaps, SelectionBeforeAndAfterAMapBringsItsKey) {
    MapSelection selection;
    ASSERT_TRUE(mapSelectionParse(selection, "valley=Inn|country=Nowhere"));
    Map* m = withGroups("valley=Inn");
    ASSERT_NE(m, nullptr);
    // The term with the key then unseen stays ineffective until the selection is parsed again.
    EXPECT_FALSE(mapGroupTable().isSelected(selection, m->mapIndex()));
    ASSERT_TRUE(mapSelectionParse(selection, selection.text));
    EXPECT_TRUE(mapGroupTable().isSelected(selection, m->mapIndex()));
}

}  // namespace
}  // namespace mapnames
