#pragma once
// The handler's engine-side state over one engine database: the records and searches of its
// base, the request list of the current call, the two point converters between engine positions
// and the toolkit's coordinates, the interned key "Level" with its scratch list, and the
// point table of the shape being built.
//
// Every operation here touches the engine and runs under the C interface's mutex.
#include <atomic>

#include "engine/access/InternedName.h"
#include "engine/access/PointConverter.h"
#include "engine/base/MapGroups.h"
#include "toolkit/feature/kvdf/PointTable.h"
#include "toolkit/feature/kvdf/TypeCodeQuery.h"
#include "toolkit/feature/loader/FeatureLoadBlock.h"

namespace com::kest::quor::access {
class Database;
}

namespace com::kest::map::tarnel::feature::kvdf {

class FastKVDFQuery : public TypeCodeQuery {
public:
    explicit FastKVDFQuery(com::kest::quor::access::Database* db);

    // Fills the records, the filter and the union from the requests; false when nothing is to
    // be loaded (no database, no request, no request of a code some loaded map defines).
    bool prepare(const loader::FeatureLoadBlock::RequestsPtr& list);
    // Both converters back to WGS84, then the text (a table name or a definition) as the toolkit's
    // projection unless it is empty. False when a converter refused the text (it stays on WGS84).
    bool setProjection(const char* text);
    // An engine position in the toolkit's coordinates.
    void toOutput(const com::kest::quor::access::Position& p, double& x, double& y);
    // Toolkit coordinates in WGS84 degrees; false when the transform fails.
    bool toDegrees(double x, double y, double& longitude, double& latitude);

    // Null once the owning loader took the database away.
    std::atomic<com::kest::quor::access::Database*> database;
    loader::FeatureLoadBlock::RequestsPtr requests;
    com::kest::quor::access::PointConverter outputConverter;
    com::kest::quor::access::EnginePoint outputPoint;
    com::kest::quor::access::ProjectedPoint inputConverter;
    com::kest::quor::access::InternedName levelKey;
    com::kest::quor::base::MapGroupList levelValues;
    // Scratch of the shape being built.
    PointTable points;

private:
    void addRequest(const loader::FeatureLoadRequestPtr& request);
};

}  // namespace com::kest::map::tarnel::feature::kvdf
