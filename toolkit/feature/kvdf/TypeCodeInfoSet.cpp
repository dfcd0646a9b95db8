#include "toolkit/feature/kvdf/TypeCodeInfoSet.h"

#include <algorithm>
#include <cstring>

#include "engine/access/Position.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/Integer.h"
#include "toolkit/feature/kvdf/EngineText.h"

namespace com::kest::map::tarnel::feature::kvdf {

namespace lang = ::tolv::base::java::lang;
using com::kest::quor::access::DummyRegion;
using com::kest::quor::access::Region;
using com::kest::quor::access::UnionRegion;

const double TypeCodeInfoSet::kMetersPerDegree = com::kest::quor::access::metersPerGlobe / 360.0;

void TypeCodeInfoSet::resetAll() {
    for (const auto& r : infos_) r->reset();
}

TypeCodeInfoSet::Records::const_iterator TypeCodeInfoSet::lowerBound(const char* typeCode) const {
    return std::lower_bound(infos_.begin(), infos_.end(), typeCode, [](const std::unique_ptr<TypeCodeInfo>& r, const char* c) {
        return std::strcmp(r->typeCode, c) < 0;
    });
}

TypeCodeInfo& TypeCodeInfoSet::getOrInsert(const char* typeCode) {
    dirty_ = true;
    auto at = lowerBound(typeCode);
    if (at != infos_.end() && (*at)->typeCode == typeCode) return **at;
    auto record = std::make_unique<TypeCodeInfo>();
    record->typeCode = typeCode;
    return **infos_.insert(at, std::move(record));
}

const TypeCodeInfo& TypeCodeInfoSet::find(const char* typeCode) const {
    static const TypeCodeInfo none;
    if (typeCode == nullptr) return none;
    const auto at = lowerBound(typeCode);
    return at != infos_.end() && (*at)->typeCode == typeCode ? **at : none;
}

void TypeCodeInfoSet::update() {
    if (!dirty_) return;
    auto merged = std::make_shared<UnionRegion>();
    const auto isWorld = [](const UnionRegion& u) {
        return !u.members().empty() && u.members().front()->kind() == Region::kDummy;
    };
    for (const auto& r : infos_) {
        if (!r->active() || r->region.isEmpty()) continue;
        if (isWorld(*merged)) break;
        if (isWorld(r->region)) {
            merged = std::make_shared<UnionRegion>();
            merged->add(DummyRegion::shared());
            break;
        }
        // Members equal to one already present are left out.
        for (const auto& m : r->region.members()) merged->add(*m);
    }
    union_ = merged;
    bounds_ = merged->boundingBox();
    metersPerDegree_ = kMetersPerDegree;
    dirty_ = false;
}

lang::StringPtr TypeCodeInfoSet::toString() {
    update();
    lang::StringPtr text = lang::String::fromUTF8("Type Code Infos: \n") + "region:     " +
                           (union_ != nullptr && !union_->isEmpty() ? regionText(*union_) : lang::String::fromUTF8("<no region>")) +
                           "\n" + "meter per degree: " + lang::Double::toString(metersPerDegree_) + "\n" + "type codes: " +
                           static_cast<std::int32_t>(infos_.size()) + "\n";
    for (const auto& r : infos_) {
        if (r->active()) text = text + "  " + r->toString();
    }
    return text;
}

}  // namespace com::kest::map::tarnel::feature::kvdf
