#pragma once
// Databases, loaders and load blocks for the feature database tests.
#include <cstdint>
#include <string>
#include <vector>

#include "support/RuntimeText.h"
#include "support/SdfValues.h"
#include "support/TestFeatureLoader.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "toolkit/feature/FeatureDatabase.h"
#include "toolkit/feature/loader/FeatureLoadBlock.h"
#include "toolkit/feature/loader/FeatureLoadRequest.h"
#include "toolkit/geo/BoundingRegion.h"
#include "toolkit/util/ObjectEnumeration.h"

namespace velmo::test::database {

namespace feature = ::com::kest::map::tarnel::feature;
namespace lang = ::tolv::base::java::lang;

// A request of the type (none for null) at the ppu over the box (x, y, w, h).
inline feature::loader::FeatureLoadRequestPtr requestOf(const char* type, double ppu, double x = 0.0, double y = 0.0,
                                                        double w = 1.0, double h = 1.0) {
    const feature::loader::FeatureLoadRequestPtr r(new feature::loader::FeatureLoadRequest());
    if (type != nullptr) r->type = str(type);
    r->ppu = ppu;
    r->setBoundingBox(::com::kest::map::tarnel::geo::BoundingRegionPtr(
        new ::com::kest::map::tarnel::geo::BoundingRegion(x, y, w, h)));
    return r;
}

inline feature::loader::FeatureLoadBlockPtr blockOf(std::vector<feature::loader::FeatureLoadRequestPtr> requests) {
    const feature::loader::FeatureLoadBlock::RequestsPtr array(
        new feature::loader::FeatureLoadBlock::Requests(static_cast<std::int32_t>(requests.size())));
    for (std::size_t i = 0; i < requests.size(); ++i) (*array)[static_cast<std::int32_t>(i)] = requests[i];
    return feature::loader::FeatureLoadBlockPtr(new feature::loader::FeatureLoadBlock(array));
}

// One request of type "road" at ppu 1 over the unit box.
inline feature::loader::FeatureLoadBlockPtr roadBlock() { return blockOf({requestOf("road", 1.0)}); }

inline TestFeatureLoaderPtr loaderNamed(const std::string& name) { return TestFeatureLoaderPtr(new TestFeatureLoader(name)); }

// The texts an enumeration hands out (names, or the names of loaders or collections).
inline std::vector<std::string> textsOf(const ::com::kest::map::tarnel::util::ObjectEnumerationPtr& e) {
    std::vector<std::string> out;
    for (lang::ObjectPtr o = e->nextElement(); !o.isNull(); o = e->nextElement()) out.push_back(utf8(o->toString()));
    return out;
}

// The names of the loaders in load order.
inline std::vector<std::string> orderOf(const feature::FeatureDatabasePtr& db) {
    std::vector<std::string> out;
    for (std::int32_t i = 0; i < db->orderedLoaders->size(); ++i) {
        out.push_back(utf8(feature::loader::FeatureLoaderPtr(db->orderedLoaders->elementAt(i))->getName()));
    }
    return out;
}

// A database that is disposed (and so freed of its cycles) when the test ends.
class DatabaseHolder {
public:
    DatabaseHolder() : db(new feature::FeatureDatabase()) {}
    ~DatabaseHolder() { db->dispose(); }
    DatabaseHolder(const DatabaseHolder&) = delete;
    DatabaseHolder& operator=(const DatabaseHolder&) = delete;
    const feature::FeatureDatabasePtr db;
};

}  // namespace velmo::test::database
