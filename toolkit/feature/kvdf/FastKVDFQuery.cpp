#include "toolkit/feature/kvdf/FastKVDFQuery.h"

#include <algorithm>

#include "engine/access/Database.h"
#include "engine/base/NameTypeEntry.h"
#include "engine/base/NamedPools.h"
#include "engine/base/TypeCode.h"
#include "engine/routing/TypeCodeEntry.h"

namespace com::kest::map::tarnel::feature::kvdf {

namespace access = com::kest::quor::access;
namespace lang = ::tolv::base::java::lang;
using com::kest::quor::base::NameTypeEntry;
using com::kest::quor::routing::TypeCodeEntry;

FastKVDFQuery::FastKVDFQuery(access::Database* db) : database(db), levelKey(true, "Level") {}

bool FastKVDFQuery::setProjection(const char* text) {
    outputConverter.setInputProjection(nullptr);
    outputConverter.setOutputProjection(nullptr);
    inputConverter.converter.setInputProjection(nullptr);
    inputConverter.converter.setOutputProjection(nullptr);
    if (text == nullptr || *text == '\0') return true;
    const bool out = outputConverter.setOutputProjection(text);
    const bool in = inputConverter.converter.setInputProjection(text);
    return out && in;
}

void FastKVDFQuery::toOutput(const access::Position& p, double& x, double& y) {
    outputPoint.position = p;
    outputPoint.z = 0.0;
    outputConverter.toOutput(outputPoint);
    x = outputConverter.x();
    y = outputConverter.y();
}

bool FastKVDFQuery::toDegrees(double x, double y, double& longitude, double& latitude) {
    if (!inputConverter.fromInput(x, y, 0.0)) return false;
    if (inputConverter.converter.toOutput(inputConverter.point) != 0) return false;
    longitude = inputConverter.converter.x();
    latitude = inputConverter.converter.y();
    return true;
}

void FastKVDFQuery::addRequest(const loader::FeatureLoadRequestPtr& request) {
    // Without a type the features would have no toolkit type to carry.
    if (request.isNull() || request->type.isNull()) return;
    const char* code = com::kest::quor::base::TypeCode::lookup(false, request->type->toUTF8());
    if (code == nullptr) return;
    const TypeCodeEntry* entry = TypeCodeEntry::existing(code);
    if (entry == nullptr || entry->definitionCount == 0) return;

    TypeCodeInfo& r = infos.getOrInsert(code);
    r.toolkitType = request->type;
    r.loadShapes = true;
    r.minBBWidth = request->min_bb_width;
    r.minBBHeight = request->min_bb_height;
    r.minBB = request->min_bb_width < request->min_bb_height ? request->min_bb_width : request->min_bb_height;
    r.pixelPerUnit = request->ppu;
    r.precision = request->precision;

    if (request->load_properties.isNull()) {
        // All properties: every name type of the code, each under its own text.
        for (const char* nameType : entry->nameTypes) {
            if (nameType != nullptr) r.properties[nameType] = lang::String::fromUTF8(nameType);
        }
    } else {
        const auto& names = request->load_properties;
        for (std::int32_t i = 0; i < names->length; ++i) {
            const lang::StringPtr name = (*names)[i];
            if (name.isNull()) continue;
            const char* nameType = com::kest::quor::base::internNameType(name->toUTF8(), 0, false);
            if (nameType == nullptr) continue;
            const NameTypeEntry* known = *NameTypeEntry::get(nameType);
            if (known == nullptr || known->totalTables <= 0 || !TypeCodeEntry::hasNameType(code, nameType)) continue;
            r.properties[nameType] = name;
        }
    }

    if (request->boundingbox.isNull()) {
        // No spatial condition: the whole world.
        r.region.add(access::DummyRegion::shared());
        return;
    }
    const std::int32_t n = request->boundingbox->getSize();
    for (std::int32_t i = 0; i < n; ++i) {
        const geo::BoundingBoxPtr b = request->boundingbox->getBox(i);
        double lon1 = 0, lat1 = 0, lon2 = 0, lat2 = 0;
        if (!toDegrees(b->x, b->y, lon1, lat1) || !toDegrees(b->x + b->width, b->y + b->height, lon2, lat2)) continue;
        r.region.add(access::BoundingBoxRegion(std::min(lon1, lon2), std::min(lat1, lat2), std::max(lon1, lon2),
                                               std::max(lat1, lat2)));
    }
}

bool FastKVDFQuery::prepare(const loader::FeatureLoadBlock::RequestsPtr& list) {
    requests = list;
    if (database.load() == nullptr || list.isNull() || list->length <= 0) return false;
    infos.resetAll();
    for (std::int32_t i = 0; i < list->length; ++i) addRequest((*list)[i]);
    filter.clear();
    filter.useCoordinateUnits();
    bool any = false;
    for (const auto& r : infos.records()) {
        if (!r->active()) continue;
        filter.addTypeCode(r->typeCode, r->minBB);
        any = true;
    }
    if (!any) return false;
    infos.update();
    filter.setRegion(*infos.unionRegion());
    return true;
}

}  // namespace com::kest::map::tarnel::feature::kvdf
