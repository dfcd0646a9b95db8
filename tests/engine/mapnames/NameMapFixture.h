#pragma once
// Maps with name sections from the test writer, loaded through the map manager and released at
// the end of each test.
#include <gtest/gtest.h>

#include <cstdint>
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

using ts::asciiFoldingTime;
using ts::NameImage;
using ts::plainFoldingTime;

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
