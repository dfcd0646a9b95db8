#pragma once
// A named in-memory store of features: found by id and by type, selected by feature selectors
// into a buffer or lazily, trimmed to a level or a selection, and, while edit grants are set,
// edited with the added, modified and removed features tracked.
//
// Locking: the lock object (getLock) is fixed for the collection's life: the first database it
// joins, or the collection itself when the lock is asked for before it joins one. Detaching or
// moving it keeps that lock, so a worker still filling it and a requester filtering it never hold
// two different locks over the same tables. Storage, lookup, counting, retaining, the size text and every edit operation run inside
// its monitor; the selections and enumerations do not, their callers hold it. The database
// reference itself is guarded by a private leaf mutex under which nothing is called.
#include <cstdint>
#include <mutex>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/Integer.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/feature/DatabaseReferences.h"
#include "toolkit/feature/Feature.h"
#include "toolkit/feature/FeatureEnumeration.h"
#include "toolkit/feature/FeatureSelector.h"
#include "toolkit/feature/edit/EditGrantVector.h"
#include "toolkit/feature/loader/FeatureLoader.h"
#include "toolkit/feature/model/FeatureDescription.h"
#include "toolkit/feature/model/FeatureTypeModel.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/geo/BoundingRegion.h"
#include "toolkit/util/buffer/ObjectBuffer.h"
#include "toolkit/util/table/LOHashtable.h"
#include "toolkit/util/table/OOHashtable.h"

namespace com::kest::map::tarnel::feature {

class FeatureCollection : public java::lang::Extends<FeatureCollection, java::lang::Object> {
    TOLV_CLASS(FeatureCollection, "com.kest.map.tarnel.feature.FeatureCollection", None)
public:
    using Selectors = java::lang::TypedObjectArray<FeatureSelectorPtr>;
    using SelectorsPtr = java::lang::TypedObjectArrayPtr<FeatureSelectorPtr>;

    explicit FeatureCollection(const java::lang::StringPtr& collectionName);
    // Shallow: the copy shares every table, the scratch box and all references.
    FeatureCollection(const FeatureCollection& other);
    ~FeatureCollection() override;

    virtual loader::FeatureLoaderPtr getLoader();
    virtual void setFeatureDatabase(const FeatureDatabasePtr& db);
    // Drops the database, the loader and the type model.
    virtual void detach();
    // The first database set before the lock was first asked for, else this collection; the same
    // object for the rest of the collection's life.
    virtual java::lang::ObjectPtr getLock();
    virtual void setTypeModel(const model::FeatureTypeModelPtr& model);
    virtual model::FeatureTypeModelPtr getTypeModel();
    virtual java::lang::StringPtr getName();
    virtual void setClearable(bool on);
    virtual void setFrozen(bool on);
    // An Integer of v for v >= 0, else none.
    virtual void setVariation(std::int32_t v);
    virtual void setPpuRange(double min, double max);
    // n " features", " (" u " of onknown type)" when u shapes are unknown, ", > " bytes " bytes".
    virtual java::lang::StringPtr getSizeInfo();
    virtual void add(const FeaturePtr& feature);
    // Exception "feature '" id "' has no type" for a feature without type, before anything is
    // stored; nothing at all while frozen.
    virtual void addUnlocked(const FeaturePtr& feature);
    // Takes the id out of every per-type table first, so a changed type moves the feature.
    virtual void replace(const FeaturePtr& feature);
    virtual void removeById(std::int64_t id);
    virtual void remove(const FeaturePtr& feature);
    // The sizes of the per-type tables summed: a feature stored again under another type through
    // add counts twice.
    virtual std::int32_t getFeatureCount();
    virtual void getBoundingBox(const geo::BoundingBoxPtr& out);
    virtual FeaturePtr getFeature(std::int64_t id);
    virtual FeaturePtr getFeatureUnlocked(std::int64_t id);
    virtual void removeByIdUnlocked(std::int64_t id);
    virtual void clear();
    // Keeps the features shown at the level and those marked before the call.
    virtual void retainLevel(std::int32_t level);
    // Keeps the features the selectors select (no level test) and those marked before the call.
    virtual void retainSelected(const SelectorsPtr& selectors);
    virtual void retainSelected(const FeatureSelectorPtr& selector);
    virtual void query(const SelectorsPtr& selectors, const util::buffer::ObjectBufferPtr& out, std::int32_t level);
    virtual FeatureEnumerationPtr select(const SelectorsPtr& selectors, std::int32_t level);
    virtual FeatureEnumerationPtr select(const SelectorsPtr& selectors);
    virtual FeatureEnumerationPtr getFeatures();
    // The input array itself when every selector passes.
    virtual SelectorsPtr filterSelectors(const SelectorsPtr& selectors);
    // The selector when minPpu <= its ppu <= maxPpu, else null.
    virtual FeatureSelectorPtr acceptsSelector(const FeatureSelectorPtr& selector);
    virtual void appendQuery(const FeatureSelectorPtr& selector, const util::buffer::ObjectBufferPtr& out,
                             std::int32_t level);
    // A feature two selectors select is appended twice.
    virtual void appendQuery(const SelectorsPtr& selectors, const util::buffer::ObjectBufferPtr& out,
                             std::int32_t level);
    // Exception "feature collection '" name "' is not editable" without edit grants.
    virtual void checkEditable();
    // New empty tracking tables with grants, none without.
    virtual void setEditGrants(const edit::EditGrantVectorPtr& grants);
    virtual edit::EditGrantVectorPtr getEditGrants();
    virtual bool isEditable();
    virtual bool isAdded(std::int64_t id);
    virtual bool isModified(std::int64_t id);
    virtual bool isRemoved(std::int64_t id);
    virtual FeatureEnumerationPtr getAddedFeatures();
    virtual FeatureEnumerationPtr getModifiedFeatures();
    virtual FeatureEnumerationPtr getRemovedFeatures();
    // Every edit operation refuses, with Exception "feature '" id "' is not editable" and nothing
    // else changed, a feature the grants do not allow.
    virtual void addFeature(const FeaturePtr& feature);
    virtual void modifyFeature(const FeaturePtr& feature);
    virtual void removeFeature(const FeaturePtr& feature);
    virtual void clearChanges();
    // Made by the loader, or an empty editable one with the next new id (-1, -2, ...); not stored.
    virtual FeaturePtr newFeature(const model::FeatureDescriptionPtr& description);

    // The table a selector's candidates come from: its type's table (null when there is none) or
    // every feature.
    util::table::LOHashtablePtr candidatesOf(const FeatureSelectorPtr& selector);
    // The selection test of one candidate; box is scratch space for its shape's box.
    struct SelectionTest {
        std::int32_t flagMask = 0;
        bool levelCheck = false;
        std::int32_t level = 0;
        double minWidth = 0.0;
        double minHeight = 0.0;
        geo::BoundingRegion* region = nullptr;
        FeaturePattern::Conditions* properties = nullptr;
        std::int32_t propertyCount = 0;
    };
    static bool passes(const SelectionTest& test, Feature& feature, const geo::BoundingBoxPtr& box);

    FeatureDatabasePtr database;
    loader::FeatureLoaderPtr loader;
    model::FeatureTypeModelPtr typeModel;
    java::lang::StringPtr name;
    util::table::LOHashtablePtr features;
    util::table::OOHashtablePtr featuresByType;
    geo::BoundingBoxPtr boxBuffer;
    std::int8_t clearable = 1;
    java::lang::IntegerPtr variation;
    std::int8_t frozen = 0;
    edit::EditGrantVectorPtr editGrants;
    std::int32_t nextNewId = -1;
    util::table::LOHashtablePtr addedFeatures;
    util::table::LOHashtablePtr modifiedFeatures;
    util::table::LOHashtablePtr removedFeatures;
    double minPpu = 0.0;
    double maxPpu;
    java::lang::StringPtr lastType;
    util::table::LOHashtablePtr lastTypeTable;

private:
    // Marks what qualifies, drops the unmarked entries of every table, clears the marks.
    template <class Mark>
    void retain(Mark mark);
    void removeFromTypeTables(std::int64_t id);
    FeatureEnumerationPtr trackedFeatures(const util::table::LOHashtablePtr& table);
    static bool holds(const util::table::LOHashtablePtr& table, std::int64_t id);
    [[noreturn]] static void refuse(std::int64_t id, const char* what);

    // Guards database, lockObject and ownLock only.
    std::mutex databaseGuard;
    // The database whose monitor is this collection's lock, once fixed.
    java::lang::ObjectPtr lockObject;
    // The lock is fixed to this collection's own monitor (a flag: a reference would hold itself).
    bool ownLock = false;
};

}  // namespace com::kest::map::tarnel::feature
