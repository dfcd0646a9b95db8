#include "toolkit/feature/vicinity/NearestFeatureTool.h"

#include <cmath>

#include "tolv/base/java/lang/MonitorGuard.h"
#include "toolkit/feature/FeatureCollection.h"
#include "toolkit/feature/FeatureDatabase.h"
#include "toolkit/feature/loader/FeatureLoadBlock.h"
#include "toolkit/feature/loader/FeatureLoadRequest.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/GeometryUtils.h"
#include "toolkit/geo/alg/BBClippingEngine.h"
#include "toolkit/util/buffer/ObjectBuffer.h"

namespace com::kest::map::tarnel::feature::vicinity {

namespace lang = ::tolv::base::java::lang;
using geo::DoubleGeometry;
using geo::DoubleGeometryPtr;
using geo::GeometryUtils;
using lang::MonitorGuard;
using loader::FeatureLoadBlock;
using loader::FeatureLoadRequest;
using loader::FeatureLoadRequestPtr;

namespace {

// A missing record or type array contributes no request.
std::int32_t typeCount(const NearestFeatureRecordPtr& record) {
    return record.isNull() || record->types.isNull() ? 0 : record->types->length;
}

}  // namespace

NearestFeatureTool::NearestFeatureTool(const FeatureDatabasePtr& db)
    : transformation(new layout::street::transform::LinearPointTransformation()), database(db) {}

NearestFeatureTool::~NearestFeatureTool() = default;

void NearestFeatureTool::findNearest(double x, double y, double radius, const RecordsPtr& records) {
    // r > 0 and finite: otherwise the output box is empty or NaN.
    if (!(radius > 0.0) || !std::isfinite(radius)) return;
    transformation->setPosition(x, y);
    transformation->setOutput(0.0, 0.0, 2.0 * radius, 2.0 * radius);
    transformation->setMetresPerPixel(1.0);
    transformation->setWorkGeometry(DoubleGeometryPtr(new DoubleGeometry()));
    transformation->setClippingEngine(geo::alg::BBClippingEnginePtr(new geo::alg::BBClippingEngine()));
    const geo::BoundingRegionPtr region = transformation->getSourceRegion();

    const std::int32_t recordCount = records.isNull() ? 0 : records->length;
    std::int32_t total = 0;
    for (std::int32_t i = 0; i < recordCount; ++i) total += typeCount((*records)[i]);
    const FeatureLoadBlock::RequestsPtr requests(new FeatureLoadBlock::Requests(total));
    std::int32_t made = 0;
    for (std::int32_t i = 0; i < recordCount; ++i) {
        for (std::int32_t t = 0; t < typeCount((*records)[i]); ++t) {
            const FeatureLoadRequestPtr request(new FeatureLoadRequest());
            request->type = (*(*records)[i]->types)[t];
            // The one region object, not a copy.
            request->boundingbox = region;
            (*requests)[made++] = request;
        }
    }
    database->load(loader::FeatureLoadBlockPtr(new FeatureLoadBlock(requests)));

    const util::buffer::ObjectBufferPtr found(new util::buffer::ObjectBuffer());
    const DoubleGeometryPtr geometry(new DoubleGeometry());
    MonitorGuard guard(database);
    std::int32_t offset = 0;
    for (std::int32_t i = 0; i < recordCount; ++i) {
        const NearestFeatureRecordPtr& record = (*records)[i];
        const std::int32_t n = typeCount(record);
        if (n == 0) continue;
        const FeatureCollection::SelectorsPtr group(new FeatureCollection::Selectors(n));
        for (std::int32_t k = 0; k < n; ++k) (*group)[k] = (*requests)[offset + k];
        offset += n;
        database->collectFeatures(group, found);
        for (std::int32_t k = 0; k < found->size; ++k) {
            const FeaturePtr feature((*found->array)[k]);
            if (feature.isNull() || feature->shape.isNull()) continue;
            transformation->transformShape(feature->shape, geometry);
            if (GeometryUtils::contains(geometry, radius, radius)) {
                insert(record, feature, 0.0);
                continue;
            }
            const double d = GeometryUtils::distanceToGeometry(geometry, radius, radius);
            if (d <= radius) insert(record, feature, d);
        }
    }
}

void NearestFeatureTool::insert(const NearestFeatureRecordPtr& record, const FeaturePtr& feature, double distance) {
    const std::int32_t capacity = record->features->length;
    std::int32_t i = 0;
    while (i < record->count && (*record->distances)[i] <= distance) ++i;
    if (i >= capacity) return;
    const std::int32_t last = record->count < capacity ? record->count : capacity - 1;
    for (std::int32_t j = last; j > i; --j) {
        (*record->features)[j] = (*record->features)[j - 1];
        (*record->distances)[j] = (*record->distances)[j - 1];
    }
    (*record->features)[i] = feature;
    (*record->distances)[i] = distance;
    record->count = last + 1;
}

TOLV_REGISTER_CLASS_AT_LOAD(NearestFeatureTool)

}  // namespace com::kest::map::tarnel::feature::vicinity
