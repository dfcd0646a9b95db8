#pragma once
// A test fixture that loads maps written by the test map writer through the map manager and
// releases every one it loaded, so the leak checker stays quiet.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Map.h"
#include "engine/base/MapManager.h"
#include "support/MapImageWriter.h"

namespace velmo::testsupport {

using Entries = std::vector<std::pair<std::string, std::string>>;

class MapFixture : public ::testing::Test {
protected:
    using Map = com::kest::quor::base::Map;
    using Manager = com::kest::quor::base::MapManager;

    ~MapFixture() override {
        for (Map*& m : loaded_) Manager::instance().release(m);
    }

    // The placed map's path is its identity; the file written holds its bytes.
    Map* load(const PlacedMap& placed) { return load(placed.path, placed.file, placed.start, placed.end); }
    // The path opened as the file itself.
    Map* load(const std::string& path, std::uint64_t start, std::uint64_t end) {
        return keep(Manager::instance().load(path.c_str(), start, end));
    }
    Map* load(const std::string& path, const std::string& file, std::uint64_t start, std::uint64_t end) {
        return keep(Manager::instance().load(path.c_str(), file.c_str(), start, end));
    }
    // A whole-file map of the image under a fresh name.
    PlacedMap write(const std::vector<unsigned char>& image) {
        return writeMapFile(dir_.file("m" + std::to_string(files_++) + ".kvdf"), image);
    }
    Map* loadImage(const std::vector<unsigned char>& image) { return load(write(image)); }
    Map* loadEntries(const Entries& entries, std::vector<unsigned char> tiles = {}) {
        auto image = MapImage::standard(entries, std::move(tiles));
        return loadImage(image.build());
    }
    void release(Map*& m) {
        for (Map*& k : loaded_) {
            if (k == m) k = nullptr;
        }
        Manager::instance().release(m);
    }

    TempDir dir_;

private:
    Map* keep(Map* m) {
        if (m != nullptr) loaded_.push_back(m);
        return m;
    }
    std::vector<Map*> loaded_;
    int files_ = 0;
};

}  // namespace velmo::testsupport
