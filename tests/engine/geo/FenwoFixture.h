#pragma once
// The structured entry on the town: one geocoder kept across runs, so that contexts of one run
// resolve in the next, and readers of the results' levels and contexts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/geo/Geocoder.h"
#include "engine/geo/SearchConfig.h"
#include "support/GeocodingTownFixture.h"

namespace velmo::testsupport {

class FenwoFixture : public GeocodingTownFixture {
protected:
    using Results = com::kest::quor::geo::Geocoder::Results;
    using Address = com::kest::quor::geo::Address;

    void SetUp() override { town = openTown(withMapC()); }
    // Map C holds the places of the city level.
    virtual bool withMapC() const { return false; }

    Results run(com::kest::quor::geo::Geocoder& g, const std::string& query, std::int32_t maxNum = 10) {
        com::kest::quor::geo::SearchConfig config(&db);
        config.strategy = com::kest::quor::geo::Fenwo;
        config.maxNum = maxNum;
        Results results;
        const std::int32_t count = g.search(&results, com::kest::base::KString(query), &config);
        EXPECT_EQ(count, static_cast<std::int32_t>(results.size()));
        return results;
    }
    Results run(const std::string& query, std::int32_t maxNum = 10) { return run(geocoder, query, maxNum); }

    static std::string field(const Address& a, const char* key) {
        const auto it = a.extraFields.find(com::kest::base::KString(key));
        return it == a.extraFields.end() ? std::string() : std::string(it->second);
    }
    static std::string slot(const Address& a, std::uint32_t s) { return std::string(a.slotValues[s]); }
    // "[context=...]" of a result.
    static std::string contextOf(const Address& a) { return "[context=" + field(a, "context") + "]"; }
    // The level of each result by its context kind: "country", "state", "zip", "city", "street";
    // "-" without a context.
    static std::vector<std::string> levels(const Results& r) {
        std::vector<std::string> out;
        for (const Address& a : r) {
            const std::string c = field(a, "context");
            const std::size_t o = c.find('O');
            const std::string kind = o == std::string::npos ? "" : c.substr(o + 1, c.find('O', o + 1) - o - 1);
            out.push_back(kind == "0"   ? "country"
                          : kind == "1" ? "state"
                          : kind == "3" ? "zip"
                          : kind == "4" ? "city"
                          : kind == "6" ? "street"
                                        : "-");
        }
        return out;
    }
    // The name each result carries in its level's slot.
    static std::vector<std::string> names(const Results& r, std::uint32_t s) {
        std::vector<std::string> out;
        for (const Address& a : r) out.push_back(slot(a, s));
        return out;
    }

    // The context of the one result a step gives; empty, with a failure, otherwise.
    std::string onlyContext(const std::string& query) {
        const Results r = run(query);
        EXPECT_EQ(r.size(), 1u) << query;
        return r.size() == 1 ? contextOf(r[0]) : std::string();
    }
    std::string countryContext() { return onlyContext("[output=country]"); }
    std::string cityContext(const std::string& name) { return onlyContext(name + " [output=city]" + countryContext()); }
    std::string streetContext(const std::string& name, const std::string& city) {
        return onlyContext(name + " [output=street]" + city);
    }
    // A node of any of the town's maps.
    com::kest::quor::access::Position node(const std::string& name) const {
        for (const RoadMapModel& m : town.maps.maps) {
            const auto it = m.nodes.find(name);
            if (it != m.nodes.end()) return com::kest::quor::access::Position{it->second.x, it->second.y};
        }
        ADD_FAILURE() << name;
        return com::kest::quor::access::Position::invalid;
    }
    com::kest::quor::access::Position plan(double east, double north) const {
        const TilePoint p = town.onPlan(east, north);
        return com::kest::quor::access::Position{p.x, p.y};
    }
    // Metres between a position and a place on the plan, by the builder's units.
    double metresTo(const com::kest::quor::access::Position& a, double east, double north) const {
        const TilePoint b = town.onPlan(east, north);
        const double dx = (static_cast<double>(a.x) - b.x) / town.unitsXPerMetre;
        const double dy = (static_cast<double>(a.y) - b.y) / kRoadUnitsYPerMetre;
        return std::sqrt(dx * dx + dy * dy);
    }

    GeocodingTown town;
    com::kest::quor::geo::Geocoder geocoder;
};

}  // namespace velmo::testsupport
