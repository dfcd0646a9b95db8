#include "engine/geo/SearchConfig.h"

#include <memory>

#include "engine/access/Database.h"
#include "engine/access/IntersectionRegion.h"
#include "engine/access/InternedName.h"
#include "engine/access/Position.h"
#include "engine/access/Region.h"
#include "engine/base/NamedPools.h"
#include "engine/base/PropertyMap.h"

namespace com::kest::quor::geo {

using access::Region;
using com::kest::base::KString;
using com::kest::base::KVector;

SearchConfig::SearchConfig(access::Database* database_)
    : database(database_), locale(access::Database::getLocale(database_)) {}

SearchConfig::~SearchConfig() = default;

namespace {

// Applies a sphere or bbox value of exactly `count` numbers through make; false marks the value
// invalid.
template <typename Make>
bool addRegionOption(SearchConfig& config, const base::PropertyMap& options, std::string_view key,
                     std::size_t count, Make make) {
    KVector<double> numbers;
    if (!options.getDoubleList(key, numbers, ",") || numbers.size() != count) return false;
    config.addRegion(make(numbers));
    return !config.filter.region->isEmpty();
}

}  // namespace

const SearchConfig::KeyList& SearchConfig::moreKeyList() const {
    static const KeyList none;
    return moreKeys ? *moreKeys : none;
}

void SearchConfig::parse(std::string_view text) {
    base::PropertyMap options;
    const KString copy(text);
    options.parse(copy.c_str());
    KString value;

    if (!options.getInt("max-num", maxNum)) options.getInt("limit", maxNum);

    bool automatic = false;
    if (options.getBool("auto", automatic) && automatic) strategy = Auto;

    if (options.getString("strategy", value)) {
        if (value == "auto") {
            strategy = Auto;
        } else if (value == "grep") {
            strategy = Grep;
        } else if (value == "brudix") {
            strategy = Brudix;
        } else if (value == "fenwo") {
            strategy = Fenwo;
        } else {
            strategy = PrecompiledUnique;
        }
    }

    if (options.getString("index", value) && !options.getInt("index", index)) index = -2;

    const auto sphere = [](const KVector<double>& n) {
        return access::SphereRegion(access::lonLatToEngine(n[0], n[1]), n[2]);
    };
    if (options.getString("sphere", value)) {
        if (!addRegionOption(*this, options, "sphere", 3, sphere)) index = -2;
    } else if (options.getString("circle", value)) {
        if (!addRegionOption(*this, options, "circle", 3, sphere)) index = -2;
    }

    if (options.getString("bbox", value)) {
        const auto box = [](const KVector<double>& n) { return access::BoundingBoxRegion(n[0], n[1], n[2], n[3]); };
        if (!addRegionOption(*this, options, "bbox", 4, box)) index = -2;
    }

    if (options.getString("category", value)) {
        hasCategories = true;
        base::Config::parseMembers(categories, value);
        base::Config::normalizeGroup(categories);
    }

    if (options.getString("locale", value)) {
        const char* found = base::localePool().find(value.c_str(), static_cast<std::uint32_t>(value.size()));
        if (found != nullptr) locale = found;
    }

    KVector<KString> keys;
    if (options.getList("more", keys, ",")) {
        for (const KString& key : keys) {
            const access::InternedName name(false, key.c_str(), static_cast<std::uint32_t>(key.size()));
            if (!name) continue;
            if (!moreKeys) moreKeys = std::make_unique<KeyList>();
            moreKeys->push_back(name.get());
        }
    }
}

void SearchConfig::addRegion(const Region& r) { addRegionTo(filter, r); }

void addRegionTo(access::ExternFilter& filter, const Region& r) {
    const Region& current = *filter.region;
    if (current.kind() == Region::kDummy) {
        filter.setRegion(r);
        return;
    }
    access::IntersectionRegion next;
    const auto* intersection = dynamic_cast<const access::IntersectionRegion*>(&current);
    if (intersection != nullptr) {
        next = *intersection;
    } else {
        next.add(current);
    }
    next.add(r);
    filter.setRegion(next);
}

}  // namespace com::kest::quor::geo
