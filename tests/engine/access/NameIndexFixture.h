#pragma once
// Name-index maps from the test writer opened in one database, and the expected answers worked
// out from the writer's model by folding every name and comparing bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/access/Database.h"
#include "engine/access/NameRecord.h"
#include "engine/base/Map.h"
#include "engine/base/MapManager.h"
#include "engine/base/NameMatching.h"
#include "support/MapFixture.h"
#include "support/NameIndexMaps.h"

namespace nameindex {

namespace ts = velmo::testsupport;
using com::kest::quor::access::Database;
using com::kest::quor::base::Map;
using com::kest::quor::base::MapManager;

inline std::string folded(const std::string& text, std::uint32_t variant) {
    com::kest::base::KString out;
    com::kest::quor::base::foldText(text, out, variant);
    return std::string(out);
}

// Table models are in stored order: the names whose folded text begins with the folded prefix,
// as first and last number (they lie together in a sorted table).
inline std::optional<std::pair<std::uint32_t, std::uint32_t>> bruteForceRange(const ts::NameTableModel& table,
                                                                               std::uint32_t variant,
                                                                               const std::string& prefix) {
    const std::string key = folded(prefix, variant);
    std::optional<std::pair<std::uint32_t, std::uint32_t>> range;
    for (std::uint32_t i = 0; i < table.names.size(); ++i) {
        const std::string f = folded(table.names[i], variant);
        if (f.empty() || f.compare(0, key.size(), key) != 0) continue;
        if (!range) {
            range = std::make_pair(i, i);
            continue;
        }
        EXPECT_EQ(range->second + 1, i) << "not together: " << table.names[i];
        range->second = i;
    }
    return range;
}

inline std::vector<std::string> texts(const com::kest::quor::access::NameRecordList& list) {
    std::vector<std::string> out;
    for (std::uint32_t i = 0; i < list.size(); ++i) out.emplace_back(list[i].text);
    return out;
}

// A name type carried by a type code of the given shapes.
inline ts::TypeCodeDeclaration carrying(std::string code, unsigned local, std::string shapes,
                                        std::vector<std::string> nameTypes) {
    return ts::TypeCodeDeclaration{std::move(code), local, std::move(shapes), std::move(nameTypes)};
}

class NameIndexFixture : public ts::MapFixture {
protected:
    // Writes the maps and opens them in the database in order, after those opened before.
    void open(const std::vector<ts::NameIndexMapSpec>& specs) {
        const std::vector<ts::NameIndexMapModel> added = ts::writeNameIndexMaps(dir_, specs, models.size());
        models.insert(models.end(), added.begin(), added.end());
        for (const ts::NameIndexMapModel& m : added) {
            const std::int32_t index = db.addMap(m.path.c_str());
            ASSERT_GE(index, 0) << m.path;
            indexes.push_back(static_cast<std::uint16_t>(index));
        }
    }
    Map& map(std::size_t i) { return *MapManager::instance().getMap(indexes.at(i)); }

    Database db{0};
    std::vector<ts::NameIndexMapModel> models;
    std::vector<std::uint16_t> indexes;
};

}  // namespace nameindex
