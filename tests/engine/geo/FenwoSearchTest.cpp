// The structured entry's object: its search text, the context readers over hand-filled lists, and
// its life with the geocoder.
#include "engine/geo/FenwoSearch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/geo/Geocoder.h"
#include "support/RoadMapFixture.h"

namespace {

namespace geo = com::kest::quor::geo;
namespace ts = velmo::testsupport;
using com::kest::base::KString;

TEST(FenwoSearch, SearchTextJoinsEveryWord) {
    geo::QueryTerms terms;
    terms.groups.push_back({KString("main"), KString("street")});
    terms.groups.push_back({KString("12")});
    EXPECT_EQ(std::string(geo::FenwoSearch::buildSearchText(terms)), "mainstreet12");
    EXPECT_EQ(std::string(geo::FenwoSearch::buildSearchText(geo::QueryTerms())), "");
}

// An object (identity 1) with two countries, one state, two cities, one postcode and one street.
class FenwoContexts : public ::testing::Test {
protected:
    void SetUp() override {
        geo::FenwoSearch::create(holder);
        geo::FenwoSearch& f = *holder;
        for (const char* n : {"Deutschland", "Schweiz"}) {
            auto c = std::make_shared<geo::CountryCandidate>();
            c->name = n;
            f.countries.list.push_back(c);
        }
        auto s = std::make_shared<geo::StateCandidate>();
        s->name = "Bayern";
        f.states.list.push_back(s);
        for (const char* n : {"Neustadt", "Altdorf"}) {
            auto c = std::make_shared<geo::CityCandidate>();
            c->name = n;
            f.cities.list.push_back(c);
        }
        auto p = std::make_shared<geo::CityCandidate>();
        p->name = "12345";
        f.postcodes.list.push_back(p);
        geo::StreetCandidate street;
        street.name = "Hauptstrasse";
        f.streets.push_back(street);
    }
    void ask(const std::string& query) {
        holder->terms.clear();
        holder->terms.parse(query);
    }
    static std::string name(const std::shared_ptr<geo::StateCandidate>& c) { return c ? std::string(c->name) : "null"; }
    static std::string name(const std::shared_ptr<geo::CityCandidate>& c) { return c ? std::string(c->name) : "null"; }
    static std::string name(const geo::StreetCandidate* c) { return c ? std::string(c->name) : "null"; }

    geo::FenwoSearch::Holder holder;
};

TEST_F(FenwoContexts, ReadersAcceptTheirKindsOnly) {
    ASSERT_EQ(holder->identity(), 1u);
    struct Case {
        const char* query;
        const char* area;
        const char* place;
        const char* street;
    };
    const std::vector<Case> cases = {
        {"[context=1O4O0]", "null", "Neustadt", "null"},
        {"[context=1O4O1]", "null", "Altdorf", "null"},
        {"[context=1O4O2]", "null", "null", "null"},  // the list's size
        {"[context=1O4O0x]", "null", "null", "null"},
        {"[context=1o4o0]", "null", "null", "null"},
        {"[context=1O2O0]", "null", "null", "null"},
        {"[context=1O5O0]", "null", "null", "null"},
        {"[context=2O4O0]", "null", "null", "null"},
        {"[context=]", "null", "null", "null"},
        {"Neustadt", "null", "null", "null"},
        {"[context= 1O+4O 0]", "null", "Neustadt", "null"},
        {"[context=1O0O1]", "Schweiz", "null", "null"},
        {"[context=1O1O0]", "Bayern", "null", "null"},
        {"[context=1O1O1]", "null", "null", "null"},
        {"[context=1O3O0]", "null", "12345", "null"},
        {"[context=1O6O0]", "null", "null", "Hauptstrasse"},
        {"[context=1O6O1]", "null", "null", "null"},
        {"[context=1O6O-1]", "null", "null", "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        ask(c.query);
        EXPECT_EQ(name(holder->resolveContextArea()), c.area);
        EXPECT_EQ(name(holder->resolveContextPlace()), c.place);
        EXPECT_EQ(name(holder->resolveContextStreet()), c.street);
    }
}

TEST_F(FenwoContexts, AnotherObjectRejectsTheContexts) {
    geo::FenwoSearch::Holder second;
    geo::FenwoSearch::create(second);
    ASSERT_EQ(second->identity(), 2u);
    second->cities.list = holder->cities.list;
    second->terms.parse("[context=1O4O0]");
    EXPECT_EQ(second->resolveContextPlace(), nullptr);
    second->terms.clear();
    second->terms.parse("[context=2O4O0]");
    EXPECT_EQ(name(second->resolveContextPlace()), "Neustadt");
    // A level that ran again: the same position names the list as it is now.
    holder->cities.list.erase(holder->cities.list.begin());
    ask("[context=1O4O0]");
    EXPECT_EQ(name(holder->resolveContextPlace()), "Altdorf");
    ask("[context=1O4O1]");
    EXPECT_EQ(holder->resolveContextPlace(), nullptr);
    geo::FenwoSearch::release(second);
    EXPECT_EQ(second, nullptr);
}

class FenwoLife : public ts::RoadMapFixture {};

TEST_F(FenwoLife, TheFirstStructuredRunMakesTheObjectLaterRunsKeepIt) {
    geo::Geocoder geocoder;
    geo::SearchConfig config(&db);
    geo::Geocoder::Results results;
    EXPECT_EQ(geocoder.search(&results, KString("Neustadt"), &config), 0);
    EXPECT_EQ(geocoder.fenwo, nullptr);
    EXPECT_EQ(geocoder.search(&results, KString("Neustadt [strategy=fenwo]"), &config), 0);
    ASSERT_NE(geocoder.fenwo, nullptr);
    const geo::FenwoSearch* first = geocoder.fenwo.get();
    EXPECT_EQ(first->identity(), 1u);
    EXPECT_EQ(geocoder.search(&results, KString("Altdorf [strategy=fenwo]"), &config), 0);
    EXPECT_EQ(geocoder.fenwo.get(), first);
    geo::Geocoder other;
    geo::SearchConfig otherConfig(&db);
    otherConfig.strategy = geo::Fenwo;
    EXPECT_EQ(other.search(&results, KString("Neustadt"), &otherConfig), 0);
    ASSERT_NE(other.fenwo, nullptr);
    EXPECT_EQ(other.fenwo->identity(), 2u);
}

}  // namespace
