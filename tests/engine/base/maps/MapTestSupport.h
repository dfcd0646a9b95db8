#pragma once
// Loading maps written by the test map writer.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Map.h"
#include "engine/base/MapManager.h"
#include "support/MapImageWriter.h"

namespace maptest {

using com::kest::quor::base::Map;
using com::kest::quor::base::MapManager;
using Entries = std::vector<std::pair<std::string, std::string>>;
namespace ts = velmo::testsupport;

// Releases every map it loaded, so the leak checker stays quiet.
class MapFixture : public ::testing::Test {
protected:
    ~MapFixture() override {
        for (Map*& m : loaded_) MapManager::instance().release(m);
    }

    Map* load(const ts::PlacedMap& placed) { return keep(MapManager::instance().load(placed.path.c_str(), placed.start, placed.end)); }
    Map* load(const std::string& path, std::uint32_t start, std::uint32_t end) {
        return keep(MapManager::instance().load(path.c_str(), start, end));
    }
    // A whole-file map of the image under a fresh name.
    ts::PlacedMap write(const std::vector<unsigned char>& image) {
        return ts::writeMapFile(dir_.file("m" + std::to_string(files_++) + ".kvdf"), image);
    }
    Map* loadImage(const std::vector<unsigned char>& image) { return load(write(image)); }
    Map* loadEntries(const Entries& entries, std::vector<unsigned char> tiles = {}) {
        auto image = ts::MapImage::standard(entries, std::move(tiles));
        return loadImage(image.build());
    }
    void release(Map*& m) {
        for (Map*& k : loaded_) {
            if (k == m) k = nullptr;
        }
        MapManager::instance().release(m);
    }

    ts::TempDir dir_;

private:
    Map* keep(Map* m) {
        if (m != nullptr) loaded_.push_back(m);
        return m;
    }
    std::vector<Map*> loaded_;
    int files_ = 0;
};

}  // namespace maptest
