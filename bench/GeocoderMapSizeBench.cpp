// Default-strategy geocoding against the number of names the maps hold: the converted extract
// together with maps of generated street names, 1, 10 and 100 times as many as the extract has
// (in maps of at most ten times each), inside the extract's box. Queries are the extract's "<street> <number>, <city>" in turn. Each
// size is measured against a reference that scans every name of both maps, folded beforehand,
// for the folded street: the reference grows linearly with the names, so a ratio falling with
// the size shows the engine's time growing less than linearly.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "capi/src/HostEntries.h"
#include "engine/access/Database.h"
#include "engine/base/NameMatching.h"
#include "engine/geo/Geocoder.h"
#include "engine/geo/SearchConfig.h"
#include "support/MapImageWriter.h"
#include "support/NameIndexMaps.h"
#include "support/OsmExtract.h"

namespace {

namespace ts = velmo::testsupport;
using namespace com::kest::quor;

std::string fold(const std::string& s) {
    com::kest::base::KString folded;
    base::foldText(s, folded, 0xFFFFFFFFu);
    return std::string(folded);
}

// The extract's queries and names, read once.
struct Extract {
    std::vector<std::string> queries;       // "<street> <number>, <city>"
    std::vector<std::string> queryStreets;  // folded
    std::vector<std::string> names;         // every distinct name, folded

    Extract() {
        const ts::OsmExtract extract = ts::readOsmExtract(VELMO_OSM_EXTRACT);
        std::set<std::string> all;
        auto take = [&](const ts::OsmTags& tags) {
            const std::string& street = ts::OsmExtract::tag(tags, "addr:street");
            const std::string& number = ts::OsmExtract::tag(tags, "addr:housenumber");
            const std::string& city = ts::OsmExtract::tag(tags, "addr:city");
            if (!street.empty() && !number.empty()) {
                queries.push_back(street + " " + number + (city.empty() ? "" : ", " + city));
                queryStreets.push_back(fold(street));
            }
            for (const auto& [k, v] : tags) {
                if (k == "name" || k == "addr:street") all.insert(v);
            }
        };
        for (const auto& [id, node] : extract.nodes) take(node.tags);
        for (const ts::OsmWay& w : extract.ways) take(w.tags);
        for (const std::string& s : all) names.push_back(fold(s));
    }
};

const Extract& extract() {
    static const Extract e;
    return e;
}

// Generated name maps of factor times the extract's names, written once per factor, and the
// folded names of the extract and of these maps for the reference.
struct NameMaps {
    std::vector<std::string> paths;
    std::vector<std::string> names;
    bool written = false;
};

ts::TempDir& directory() {
    static ts::TempDir dir;
    return dir;
}

const NameMaps& nameMaps(std::size_t factor) {
    static std::map<std::size_t, NameMaps> all;
    NameMaps& m = all[factor];
    if (m.written || !m.paths.empty()) return m;
    const Extract& e = extract();
    try {
        m.names = e.names;
        // In maps of at most ten times the extract's names each: the map writer builds a file in
        // the pool.
        for (std::size_t done = 0; done < factor; done += 10) {
            const std::size_t part = std::min<std::size_t>(10, factor - done);
            ts::NameIndexMapSpec spec;
            spec.minX = 9.45;
            spec.minY = 47.03;
            spec.maxX = 9.65;
            spec.maxY = 47.28;
            spec.typeCodes = {{"31011070", 0, "LineString", {"Strassenname"}}};
            spec.tables = {{"Strassenname", ts::NameTableKind::text,
                            ts::generateNames(part * e.names.size(), 77 + static_cast<std::uint32_t>(done)), true}};
            ts::NameSectionModel model;
            m.paths.push_back(directory().file("names" + std::to_string(factor) + "-" + std::to_string(done) + ".kvdf"));
            ts::writeMapFile(m.paths.back(), ts::buildNameIndexMap(std::move(spec), model));
            for (const std::string& n : model.tables[0].names) m.names.push_back(fold(n));
        }
        m.written = true;
    } catch (const std::bad_alloc&) {
        m.written = false;
    }
    return m;
}

// One database at a time, the extract and the factor's name maps: the pool holds the largest
// alone. Null when they do not fit.
access::Database* database(std::size_t factor) {
    static access::Database* db = nullptr;
    static std::size_t current = 0;
    if (db != nullptr && current == factor) return db;
    if (db != nullptr) capi::freeDatabase(db);
    db = nullptr;
    current = factor;
    const NameMaps& m = nameMaps(factor);
    if (!m.written) return nullptr;
    // A small tile cache: the pool is to hold the name maps beside the extract.
    db = capi::createDatabase(1 << 21);
    bool ready = db != nullptr && db->addMap(VELMO_REAL_MAP) >= 0;
    for (const std::string& path : m.paths) ready = ready && db->addMap(path.c_str()) >= 0;
    if (!ready && db != nullptr) {
        capi::freeDatabase(db);
        db = nullptr;
    }
    return db;
}

void BM_MapSize_Engine(benchmark::State& state) {
    const std::size_t factor = static_cast<std::size_t>(state.range(0));
    access::Database* db = database(factor);
    if (db == nullptr) {
        state.SkipWithError("the maps do not fit the pool");
        return;
    }
    const Extract& e = extract();
    geo::Geocoder geocoder;
    geo::Geocoder::Results results;
    std::size_t q = 0, found = 0;
    for (auto _ : state) {
        geo::SearchConfig config(db);
        found += geocoder.search(&results, com::kest::base::KString(e.queries[q].c_str()), &config) > 0 ? 1 : 0;
        q = (q + 1) % e.queries.size();
    }
    if (found == 0) state.SkipWithError("no query found anything");
    state.counters["names"] = static_cast<double>(nameMaps(factor).names.size());
}
BENCHMARK(BM_MapSize_Engine)->ArgName("factor")->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_MapSize_Reference(benchmark::State& state) {
    const NameMaps& m = nameMaps(static_cast<std::size_t>(state.range(0)));
    if (!m.written) {
        state.SkipWithError("the maps do not fit the pool");
        return;
    }
    const Extract& e = extract();
    std::size_t q = 0, hits = 0;
    for (auto _ : state) {
        const std::string& street = e.queryStreets[q];
        for (const std::string& name : m.names) hits += name.find(street) != std::string::npos ? 1 : 0;
        q = (q + 1) % e.queries.size();
    }
    benchmark::DoNotOptimize(hits);
    state.counters["names"] = static_cast<double>(m.names.size());
}
BENCHMARK(BM_MapSize_Reference)->ArgName("factor")->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    velmo_bench::RatioReporter reporter("Engine", "Reference");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
