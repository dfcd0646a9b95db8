#pragma once
// Maps of the road-map builder opened in one database, in the builder's order, so that map i of
// the model has index i; the map fixture releases them.
#include "engine/access/Database.h"
#include "support/MapFixture.h"
#include "support/RoadMapBuilder.h"

namespace velmo::testsupport {

class RoadMapFixture : public MapFixture {
protected:
    RoadMaps open(const RoadMapBuilder& builder) {
        RoadMaps maps = builder.write(dir_);
        for (RoadMapModel& m : maps.maps) {
            const std::int32_t index = db.addMap(m.path.c_str());
            EXPECT_GE(index, 0) << m.path;
            m.index = static_cast<std::uint16_t>(index);
        }
        return maps;
    }

    com::kest::quor::access::Database db{0};
};

}  // namespace velmo::testsupport
