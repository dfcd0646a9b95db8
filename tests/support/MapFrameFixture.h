#pragma once
// One end-to-end frame of the street map: a feature table (text, shared with the script that
// draws the expected image) written into a map file in a temporary directory, a feature database
// configured over that directory, and a street map renderable configured from a theme text that
// paints the frame into a given engine.
//
// The feature table has one feature a line: its type, then its points as x,y in map units
// (y up); a type starting with "area:" is an area (the ring closes by itself), every other
// feature of two or more points a line and of one point a point. A word "name=TEXT" among the
// points names the feature. "#" starts a comment line.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/RoadMapBuilder.h"
#include "support/SdfValues.h"
#include "support/SmdWriter.h"
#include "support/TemporaryDirectory.h"
#include "toolkit/feature/FeatureDatabase.h"
#include "toolkit/layout/street/StreetMapRenderable.h"
#include "toolkit/render/RenderContext.h"
#include "toolkit/render/RenderEngine.h"
#include "toolkit/util/locator/FileResourceLocator.h"

namespace velmo::test {

struct TableFeature {
    std::string type;
    std::string name;
    bool area = false;
    std::vector<std::pair<std::int32_t, std::int32_t>> points;
};

// Reads a feature table; a malformed line throws std::runtime_error naming it.
inline std::vector<TableFeature> readFeatureTable(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<TableFeature> out;
    std::string line;
    for (std::size_t number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        TableFeature f;
        words >> f.type;
        if (f.type.rfind("area:", 0) == 0) {
            f.area = true;
            f.type = f.type.substr(5);
        }
        std::string point;
        while (words >> point) {
            if (point.rfind("name=", 0) == 0) {
                f.name = point.substr(5);
                continue;
            }
            const std::size_t comma = point.find(',');
            if (comma == std::string::npos) throw std::runtime_error(path + ":" + std::to_string(number) + ": no x,y");
            f.points.emplace_back(std::stoi(point.substr(0, comma)), std::stoi(point.substr(comma + 1)));
        }
        if (f.type.empty() || f.points.empty() || (f.area && f.points.size() < 3)) {
            throw std::runtime_error(path + ":" + std::to_string(number) + ": too few points");
        }
        out.push_back(std::move(f));
    }
    return out;
}

class MapFrameFixture {
public:
    using StreetMapRenderablePtr = ::com::kest::map::tarnel::layout::street::StreetMapRenderablePtr;

    MapFrameFixture()
        : db(new ::com::kest::map::tarnel::feature::FeatureDatabase()),
          map(new ::com::kest::map::tarnel::layout::street::StreetMapRenderable()),
          context(new ::com::kest::map::tarnel::render::RenderContext()) {
        std::filesystem::create_directories(dir.path() / "maps");
    }
    ~MapFrameFixture() {
        if (!map->layers.isNull()) map->dispose();
        db->dispose();
    }
    MapFrameFixture(const MapFrameFixture&) = delete;
    MapFrameFixture& operator=(const MapFrameFixture&) = delete;

    // The table's features as maps/frame.smd, one unit of the file a map unit, all types in one
    // section, a feature's name as its "name" property (or, for a type in nameKeys, as the
    // property named there), for a source of type "smdFile".
    void writeSmd(const std::vector<TableFeature>& features,
                  const std::map<std::string, std::string>& nameKeys = {}) {
        constexpr std::uint8_t kPoint = 1, kLine = 2, kArea = 3, kContinue = 5;
        SmdWriter::FeatureFile file;
        file.precision = 1.0;
        file.propertyNames = {"name"};
        for (const auto& [type, key] : nameKeys) file.propertyNames.push_back(key);
        SmdWriter::ModelSection section;
        for (const TableFeature& f : features) {
            bool known = false;
            for (const std::string& t : file.typecodes) known = known || t == f.type;
            if (!known) {
                file.typecodes.push_back(f.type);
                section.types.push_back(f.type);
            }
            SmdWriter::ModelFeature m;
            m.type = f.type;
            if (!f.name.empty()) {
                const auto key = nameKeys.find(f.type);
                m.properties.emplace_back(key == nameKeys.end() ? "name" : key->second, f.name);
            }
            for (std::size_t i = 0; i < f.points.size(); ++i) {
                const std::uint8_t first = f.points.size() == 1 ? kPoint : f.area ? kArea : kLine;
                m.points.push_back({f.points[i].first, f.points[i].second, i == 0 ? first : kContinue});
            }
            file.features.push_back(std::move(m));
        }
        file.sections = {section};
        writeSmd(file);
    }

    // The table's features as a native map in native/, points in metres east and north of the
    // builder's anchor, types as the native loader's type codes: an area a room of the table's
    // type, a line straight segments of the street type with its name, a point a point of
    // interest with its place name; for a source of class "plinqo.FastKVDFFeatureLoader".
    void writeNative(const std::vector<TableFeature>& features) {
        ::velmo::testsupport::RoadMapBuilder b;
        for (std::size_t i = 0; i < features.size(); ++i) {
            const TableFeature& f = features[i];
            std::string nodes;
            for (std::size_t j = 0; j < f.points.size(); ++j) {
                const std::string node = "n" + std::to_string(i) + "_" + std::to_string(j);
                b.place(node, f.points[j].first, f.points[j].second);
                nodes += (j == 0 ? "" : "-") + node;
            }
            const std::string code = "tc=" + f.type;
            if (f.area) {
                b.room(nodes, f.name.empty() ? code : code + ";name:Ortsname=" + f.name);
            } else if (f.points.size() == 1) {
                b.poi(nodes, f.name.empty() ? code : code + ";name:Ortsname=" + f.name);
            } else {
                b.straight(nodes, f.name.empty() ? code : code + ";street=" + f.name);
            }
        }
        const TemporaryDirectory built;
        b.write(built);
        std::filesystem::create_directories(dir.path() / "native");
        std::filesystem::copy(built.file("main.kvdf"), dir.path() / "native" / "main.kvdf");
        configureDatabase(
            "featureSources = { native = { class = \"plinqo.FastKVDFFeatureLoader\" directory = \"native\" } }");
    }

    // A whole feature file as maps/frame.smd.
    void writeSmd(const SmdWriter::FeatureFile& file) {
        SmdWriter writer;
        writer.featureFile(file);
        writer.writeTo((dir.path() / "maps" / "frame.smd").string());
        configureDatabase("featureSources = { maps = { type = \"smdFile\" directory = \"maps\" } }");
    }

    void configureDatabase(const std::string& text) {
        db->init(parsedText(text), ::com::kest::map::tarnel::util::locator::StreamLocatorPtr(
                                       ::tolv::base::java::lang::ObjectPtr(new ::com::kest::map::tarnel::util::locator::FileResourceLocator(
                                           ::tolv::base::java::lang::String::fromUTF8(dir.path().string().c_str())))));
    }

    // The theme over the database, loading inside painting, through the kept frame image; the
    // theme's files (symbol drawings) are found under `resources` when it is given.
    void configureMap(const std::string& theme, const std::string& resources = std::string()) {
        map->setFeatureDatabase(db);
        map->init(parsedText(theme),
                  resources.empty()
                      ? ::com::kest::map::tarnel::util::locator::StreamLocatorPtr()
                      : ::com::kest::map::tarnel::util::locator::StreamLocatorPtr(::tolv::base::java::lang::ObjectPtr(
                            new ::com::kest::map::tarnel::util::locator::FileResourceLocator(
                                ::tolv::base::java::lang::String::fromUTF8(resources.c_str())))));
        map->setSynchronousLoad(true);
        map->setFrameImageEnabled(true);
    }

    void paint(const ::com::kest::map::tarnel::render::RenderEnginePtr& engine) { map->paint(context, engine); }

    TemporaryDirectory dir;
    const ::com::kest::map::tarnel::feature::FeatureDatabasePtr db;
    const StreetMapRenderablePtr map;
    const ::com::kest::map::tarnel::render::RenderContextPtr context;
};

}  // namespace velmo::test
