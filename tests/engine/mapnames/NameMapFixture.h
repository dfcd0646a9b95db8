#pragma once
// Maps with name sections from the test writer, loaded through the map manager and released at
// the end of each test.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/access/NameRecord.h"
#include "engine/base/Map.h"
#include "engine/base/MapManager.h"
#include "support/MapFixture.h"
#include "support/MapImageWriter.h"
#include "support/NameSectionWriter.h"

namespace mapnames {

using com::kest::quor::base::Map;
using com::kest::quor::base::MapManager;
namespace ts = velmo::testsupport;

// Compile times on either side of the switch to the ASCII folding.
constexpr std::uint32_t plainFoldingTime = 1280447999u;
constexpr std::uint32_t asciiFoldingTime = 1280448000u;

// An image under construction: header entries, then the name section.
struct NameImage {
    ts::MapImage image;
    ts::HeaderSection* header;
    ts::NameSection* names;

    explicit NameImage(std::uint32_t compileTime = asciiFoldingTime, bool featureIndex = false,
                       std::vector<std::pair<std::string, std::string>> entries = {}) {
        image.add<ts::LeadingBytes>();
        header = &image.add<ts::HeaderSection>();
        header->add("Public.Time.Compile", std::to_string(compileTime));
        header->add("Block.NameFeatureIndex", featureIndex ? "true" : "false");
        for (auto& [k, v] : entries) header->add(k, v);
        names = &image.add<ts::NameSection>(compileTime, featureIndex);
    }
};

// The element numbers of a name's list in the name-feature index, at most 1000.
inline std::vector<std::uint32_t> walk(const com::kest::quor::access::NameRecord& record) {
    std::vector<std::uint32_t> out;
    com::kest::quor::access::NameFeatureCursor it = record.featuresBegin();
    const com::kest::quor::access::NameFeatureCursor end = record.featuresEnd();
    while (!(it == end) && out.size() < 1000) out.push_back(it.next());
    return out;
}

class NameMapFixture : public ts::MapFixture {
protected:
    using MapFixture::load;
    Map* load(NameImage& n) { return loadImage(n.image.build()); }
};

}  // namespace mapnames
