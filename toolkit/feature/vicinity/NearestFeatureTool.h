#pragma once
// The nearest features of groups of types around a position, over what the feature database
// can load: everything within a radius is loaded synchronously, each feature is transformed into
// a local metric frame around the position and measured there, and each record keeps its
// nearest few.
//
// Locking (see FeatureDatabase.h): the load runs with no database lock held; the features are
// then walked under the database monitor, because loaders change them in place under it, and the
// view transformation's monitor comes after it.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "toolkit/feature/DatabaseReferences.h"
#include "toolkit/feature/Feature.h"
#include "toolkit/feature/vicinity/NearestFeatureRecord.h"
#include "toolkit/layout/street/transform/LinearPointTransformation.h"

namespace com::kest::map::tarnel::feature::vicinity {

TOLV_DECLARE_PTR(NearestFeatureTool, java::lang::ObjectPtr);
class NearestFeatureTool : public java::lang::Extends<NearestFeatureTool, java::lang::Object> {
    TOLV_CLASS(NearestFeatureTool, "com.kest.map.tarnel.feature.vicinity.NearestFeatureTool", None)
public:
    using Records = java::lang::TypedObjectArray<NearestFeatureRecordPtr>;
    using RecordsPtr = java::lang::TypedObjectArrayPtr<NearestFeatureRecordPtr>;

    explicit NearestFeatureTool(const FeatureDatabasePtr& db);
    // Shares the transformation and the database.
    NearestFeatureTool(const NearestFeatureTool&) = default;
    ~NearestFeatureTool() override;

    // x, y in degrees, radius in metres. Records are added to, not emptied. A radius that is not
    // greater than 0 or not finite loads nothing and leaves the records as they are.
    virtual void findNearest(double x, double y, double radius, const RecordsPtr& records);
    // Enters one candidate after the entries of equal or smaller distance; a full record drops
    // its last entry, a candidate past the capacity is dropped.
    virtual void insert(const NearestFeatureRecordPtr& record, const FeaturePtr& feature, double distance);

    layout::street::transform::LinearPointTransformationPtr transformation;
    FeatureDatabasePtr database;
};

}  // namespace com::kest::map::tarnel::feature::vicinity
