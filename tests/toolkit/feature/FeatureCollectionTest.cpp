#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "CollectionSamples.h"
#include "support/Failures.h"
#include "support/RuntimeText.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/Integer.h"
#include "toolkit/feature/FeatureCollection.h"
#include "toolkit/feature/loader/FeatureLoader.h"
#include "toolkit/feature/model/FeatureDescription.h"
#include "toolkit/feature/props/ArrayPropertySet.h"
#include "toolkit/feature/props/EmptyPropertySet.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/geo/shape/CompressedShape.h"
#include "toolkit/geo/shape/DoubleGeometryShape.h"
#include "toolkit/geo/shape/DoublePointBufferShape.h"
#include "toolkit/geo/shape/DoublePointShape.h"
#include "toolkit/geo/shape/DoubleRefGeometryShape.h"

namespace lang = tolv::base::java::lang;
using namespace com::kest::map::tarnel;
using feature::Feature;
using feature::FeatureCollection;
using feature::FeatureCollectionPtr;
using feature::FeaturePtr;
using velmo::test::failureOf;
using velmo::test::str;
using velmo::test::utf8;
using velmo::test::collection::featureAt;
using velmo::test::collection::grantsFor;
using velmo::test::collection::idsOf;

namespace {

using Ids = std::multiset<std::int64_t>;

FeatureCollectionPtr collectionNamed(const char* name) { return FeatureCollectionPtr(new FeatureCollection(str(name))); }

std::string failure(const std::function<void()>& fn) { return failureOf<lang::ExceptionPtr>(fn); }

// Records the edit notices it gets; answers made for createFeature when set.
TOLV_DECLARE_PTR(RecordingLoader, feature::loader::FeatureLoaderPtr);
class RecordingLoader : public lang::Extends<RecordingLoader, feature::loader::FeatureLoader> {
    TOLV_CLASS(RecordingLoader, "velmo.test.RecordingLoader", None)
public:
    RecordingLoader() = default;
    RecordingLoader(const RecordingLoader&) = default;

    void featureAdded(const FeaturePtr& f) override {
        FeatureLoader::featureAdded(f);
        calls.push_back("added " + std::to_string(f->id));
    }
    void featureModified(const FeaturePtr& f) override {
        FeatureLoader::featureModified(f);
        calls.push_back("modified " + std::to_string(f->id));
    }
    void featureRemoved(const FeaturePtr& f) override {
        FeatureLoader::featureRemoved(f);
        calls.push_back("removed " + std::to_string(f->id));
    }
    FeaturePtr createFeature(const feature::model::FeatureDescriptionPtr& d) override {
        calls.push_back("create " + utf8(d->getType()));
        return made.isNull() ? FeatureLoader::createFeature(d) : made;
    }

    std::vector<std::string> calls;
    FeaturePtr made;
};

// A loader with the base's behaviour only.
TOLV_DECLARE_PTR(PlainLoader, feature::loader::FeatureLoaderPtr);
class PlainLoader : public lang::Extends<PlainLoader, feature::loader::FeatureLoader> {
    TOLV_CLASS(PlainLoader, "velmo.test.PlainLoader", None)
public:
    PlainLoader() = default;
    PlainLoader(const PlainLoader&) = default;
};

feature::model::FeatureDescriptionPtr describing(const char* type) {
    const feature::model::FeatureDescriptionPtr d(new feature::model::FeatureDescription());
    d->type = str(type);
    return d;
}

}  // namespace

TEST(FeatureCollectionTest, NewCollectionIsEmpty) {
    const FeatureCollectionPtr c = collectionNamed("roads");
    EXPECT_EQ(utf8(c->getName()), "roads");
    EXPECT_EQ(c->getFeatureCount(), 0);
    EXPECT_TRUE(c->getFeatures()->nextFeature().isNull());
    EXPECT_EQ(utf8(c->getSizeInfo()), "0 features, > 0 bytes");
    EXPECT_FALSE(c->isEditable());
    EXPECT_FALSE(c->isAdded(1));
    EXPECT_FALSE(c->isModified(1));
    EXPECT_FALSE(c->isRemoved(1));
    EXPECT_TRUE(c->getAddedFeatures()->nextFeature().isNull());
    EXPECT_TRUE(c->getRemovedFeatures()->nextFeature().isNull());
    EXPECT_TRUE(c->getFeature(1).isNull());
    // Not held by a database: the collection is its own lock.
    EXPECT_EQ(c->getLock().get(), static_cast<lang::Object*>(c.get()));
    const geo::BoundingBoxPtr box(new geo::BoundingBox(1, 2, 3, 4));
    c->getBoundingBox(box);
    EXPECT_TRUE(box->isEmpty());
}

TEST(FeatureCollectionTest, StoresFeaturesByIdAndType) {
    const FeatureCollectionPtr c = collectionNamed("c");
    const FeaturePtr a = featureAt(1, "A", 0, 0, 1, 1);
    c->add(a);
    c->add(featureAt(2, "A", 5, 5, 2, 3));
    EXPECT_EQ(utf8(a->auxText), "c");  // the source is the collection's name
    EXPECT_EQ(c->getFeature(1).get(), a.get());
    EXPECT_EQ(c->getFeatureCount(), 2);
    const geo::BoundingBoxPtr box(new geo::BoundingBox());
    c->getBoundingBox(box);
    EXPECT_EQ(box->x, 0.0);
    EXPECT_EQ(box->y, 0.0);
    EXPECT_EQ(box->width, 7.0);
    EXPECT_EQ(box->height, 8.0);

    // The same id again under the same type replaces it; under another type the old one stays
    // in its type's table and is counted too.
    const FeaturePtr sameType = featureAt(1, "A");
    c->add(sameType);
    EXPECT_EQ(c->getFeatureCount(), 2);
    const FeaturePtr otherType = featureAt(1, "B");
    c->add(otherType);
    EXPECT_EQ(c->getFeature(1).get(), otherType.get());
    EXPECT_EQ(c->getFeatureCount(), 3);
    EXPECT_EQ(idsOf(c->select(velmo::test::collection::selectorsOf({velmo::test::collection::selectorOf("type = A")}))),
              (Ids{1, 2}));

    // replace takes the id out of every type table first: the feature moves.
    c->replace(featureAt(1, "C"));
    EXPECT_EQ(c->getFeatureCount(), 2);
    EXPECT_EQ(idsOf(c->select(velmo::test::collection::selectorsOf({velmo::test::collection::selectorOf("type = A")}))),
              (Ids{2}));
    EXPECT_EQ(utf8(c->getFeature(1)->type), "C");

    c->remove(c->getFeature(2));
    EXPECT_TRUE(c->getFeature(2).isNull());
    EXPECT_EQ(c->getFeatureCount(), 1);
    c->clear();
    EXPECT_EQ(c->getFeatureCount(), 0);
    EXPECT_TRUE(c->getFeatures()->nextFeature().isNull());
    // The type cache was dropped with the tables.
    c->add(featureAt(7, "C"));
    EXPECT_EQ(c->getFeatureCount(), 1);
}

// Equal type texts in different objects land in one table: the cache compares by identity and
// falls back to the lookup by text.
TEST(FeatureCollectionTest, TypeCacheNeverChangesTheResult) {
    const FeatureCollectionPtr c = collectionNamed("c");
    for (std::int64_t id = 0; id < 6; ++id) c->add(featureAt(id, id % 3 == 2 ? "B" : "A"));
    EXPECT_EQ(c->featuresByType->size(), 2);
    EXPECT_EQ(idsOf(c->select(velmo::test::collection::selectorsOf({velmo::test::collection::selectorOf("type = A")}))),
              (Ids{0, 1, 3, 4}));
}

TEST(FeatureCollectionTest, NegativeAndExtremeIdsAreOrdinary) {
    const FeatureCollectionPtr c = collectionNamed("c");
    const std::int64_t ids[] = {-1, -2, -3, INT64_MIN, 0, INT64_MAX};
    for (std::int64_t id : ids) c->add(featureAt(id, "A"));
    for (std::int64_t id : ids) EXPECT_EQ(c->getFeature(id)->id, id);
    EXPECT_EQ(idsOf(c->getFeatures()), (Ids{-1, -2, -3, INT64_MIN, 0, INT64_MAX}));
    // Level-bound features of another level go, the others stay.
    c->getFeature(-2)->setLevel(5, true);
    c->getFeature(INT64_MAX)->setLevel(5, true);
    c->retainLevel(4);
    EXPECT_EQ(idsOf(c->getFeatures()), (Ids{-1, -3, INT64_MIN, 0}));
    EXPECT_EQ(c->getFeatureCount(), 4);
    for (std::int64_t id : {INT64_MIN, std::int64_t{-1}, std::int64_t{-3}}) c->removeById(id);
    EXPECT_EQ(idsOf(c->getFeatures()), (Ids{0}));
    EXPECT_EQ(c->getFeatureCount(), 1);
}

TEST(FeatureCollectionTest, FeatureWithoutTypeIsRefused) {
    const FeatureCollectionPtr c = collectionNamed("c");
    const FeaturePtr untyped = featureAt(7, nullptr);
    EXPECT_EQ(failure([&] { c->add(untyped); }), "feature '7' has no type");
    EXPECT_EQ(failure([&] { c->addUnlocked(featureAt(-9, nullptr)); }), "feature '-9' has no type");
    EXPECT_TRUE(c->getFeature(7).isNull());
    EXPECT_TRUE(untyped->auxText.isNull());
    EXPECT_EQ(utf8(c->getSizeInfo()), "0 features, > 0 bytes");

    c->setEditGrants(feature::edit::EditGrantVector::defaultGrants());
    EXPECT_EQ(failure([&] { c->addFeature(untyped); }), "feature '7' has no type");
    EXPECT_FALSE(c->isAdded(7));
}

TEST(FeatureCollectionTest, VariationIsWrittenIntoAddedFeatures) {
    const FeaturePtr own = featureAt(1, "A");
    own->properties = feature::props::PropertySetPtr(new feature::props::ArrayPropertySet());
    const FeaturePtr shared(new Feature());  // the shared empty property set
    shared->id = 2;
    shared->type = str("A");
    const FeatureCollectionPtr c = collectionNamed("c");
    c->setVariation(2);
    c->add(own);
    c->add(shared);
    const lang::StringPtr key = str(".variation");
    for (const FeaturePtr& f : {own, shared}) {
        const lang::ObjectPtr v = f->properties->getProperty(key);
        ASSERT_TRUE(lang::Integer::classInfo()->isInstance(v)) << f->id;
        EXPECT_EQ(lang::IntegerPtr(v)->intValue(), 2);
    }
    EXPECT_NE(shared->properties.get(), feature::props::EmptyPropertySet::instance().get());
    EXPECT_EQ(feature::props::EmptyPropertySet::instance()->size(), 0);
    EXPECT_EQ(c->getFeature(2).get(), shared.get());

    c->setVariation(-1);
    const FeaturePtr later = featureAt(3, "A");
    later->properties = feature::props::PropertySetPtr(new feature::props::ArrayPropertySet());
    c->add(later);
    EXPECT_TRUE(later->properties->getProperty(key).isNull());
}

// One feature of each size row: the bytes are worked from the capacities set here.
TEST(FeatureCollectionTest, SizeInfoEstimatesShapeMemory) {
    const FeatureCollectionPtr c = collectionNamed("c");

    const geo::shape::DoubleGeometryShapePtr geometry(new geo::shape::DoubleGeometryShape());
    geometry->setCapacity(5);
    geometry->addPoint(geo::DoubleGeometry::KIND_POINT, 1.0, 2.0);
    ASSERT_EQ(geometry->x->length, 5);
    ASSERT_EQ(geometry->kinds->length, 5);
    const geo::shape::DoublePointBufferShapePtr points(new geo::shape::DoublePointBufferShape(2));
    points->setCapacity(3);
    ASSERT_EQ(points->y->length, 3);
    const geo::shape::CompressedShapePtr compressed(new geo::shape::CompressedShape());
    compressed->data = new lang::ByteArray(12);
    compressed->size = 12;

    const struct {
        std::int64_t id;
        geo::shape::ShapePtr shape;
    } rows[] = {
        {1, geo::shape::ShapePtr(geometry)},                             // 64 + 8 * 5 + 8 * 5 + 5 = 149
        {2, geo::shape::ShapePtr(points)},                               // 32 + 8 * 3 + 8 * 3 = 80
        {3, geo::shape::ShapePtr(compressed)},                           // 8 + 12 = 20
        {4, geo::shape::ShapePtr(new geo::shape::DoublePointShape(1, 2))},  // 16
        {5, featureAt(0, "A")->shape},                                   // a region: unknown
    };
    for (const auto& r : rows) {
        const FeaturePtr f = featureAt(r.id, "A");
        f->shape = r.shape;
        c->add(f);
    }
    EXPECT_EQ(utf8(c->getSizeInfo()), "5 features (1 of onknown type), > 265 bytes");
}

// Added, modified and removed through a whole editing session: the state after each step.
TEST(FeatureCollectionTest, EditTrackingTransitions) {
    const FeatureCollectionPtr c = collectionNamed("c");
    c->add(featureAt(10, "A"));  // loaded, not an edit
    c->setEditGrants(feature::edit::EditGrantVector::defaultGrants());
    const FeaturePtr fresh = c->newFeature(describing("A"));
    ASSERT_EQ(fresh->id, -1);

    struct Step {
        const char* what;
        std::function<void()> op;
        const char* failure;
        Ids added, modified, removed, stored;
    };
    const std::vector<Step> steps = {
        {"add new", [&] { c->addFeature(fresh); }, nullptr, {-1}, {}, {}, {-1, 10}},
        {"modify new", [&] { c->modifyFeature(featureAt(-1, "A")); }, nullptr, {-1}, {}, {}, {-1, 10}},
        {"modify loaded", [&] { c->modifyFeature(featureAt(10, "A")); }, nullptr, {-1}, {10}, {}, {-1, 10}},
        {"modify again", [&] { c->modifyFeature(featureAt(10, "A")); }, nullptr, {-1}, {10}, {}, {-1, 10}},
        {"remove loaded", [&] { c->removeFeature(c->getFeature(10)); }, nullptr, {-1}, {}, {10}, {-1}},
        {"add removed id", [&] { c->addFeature(featureAt(10, "A")); }, "feature '10' already exists", {-1}, {},
         {10}, {-1}},
        {"add stored id", [&] { c->addFeature(featureAt(-1, "A")); }, "feature '-1' already exists", {-1}, {}, {10},
         {-1}},
        {"modify unknown", [&] { c->modifyFeature(featureAt(99, "A")); }, "feature '99' does not exist", {-1}, {},
         {10}, {-1}},
        {"remove new", [&] { c->removeFeature(c->getFeature(-1)); }, nullptr, {}, {}, {10}, {}},
        {"clear changes", [&] { c->clearChanges(); }, nullptr, {}, {}, {}, {}},
        {"add again", [&] { c->addFeature(featureAt(10, "A")); }, nullptr, {10}, {}, {}, {10}},
        {"new grants", [&] { c->setEditGrants(feature::edit::EditGrantVector::defaultGrants()); }, nullptr, {}, {},
         {}, {10}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(failure(s.op), s.failure == nullptr ? "<no exception>" : s.failure);
        EXPECT_EQ(idsOf(c->getAddedFeatures()), s.added);
        EXPECT_EQ(idsOf(c->getModifiedFeatures()), s.modified);
        EXPECT_EQ(idsOf(c->getRemovedFeatures()), s.removed);
        EXPECT_EQ(idsOf(c->getFeatures()), s.stored);
        for (std::int64_t id : {std::int64_t{-1}, std::int64_t{10}, std::int64_t{99}}) {
            EXPECT_EQ(c->isAdded(id), s.added.count(id) == 1) << id;
            EXPECT_EQ(c->isModified(id), s.modified.count(id) == 1) << id;
            EXPECT_EQ(c->isRemoved(id), s.removed.count(id) == 1) << id;
        }
    }
    c->setEditGrants(feature::edit::EditGrantVectorPtr());
    EXPECT_FALSE(c->isAdded(10));
    EXPECT_TRUE(c->addedFeatures.isNull());
    EXPECT_TRUE(c->getAddedFeatures()->nextFeature().isNull());
}

TEST(FeatureCollectionTest, EditingNeedsGrants) {
    const FeatureCollectionPtr c = collectionNamed("plain");
    c->add(featureAt(1, "A"));
    const std::string refused = "feature collection 'plain' is not editable";
    EXPECT_EQ(failure([&] { c->addFeature(featureAt(2, "A")); }), refused);
    EXPECT_EQ(failure([&] { c->modifyFeature(featureAt(1, "A")); }), refused);
    EXPECT_EQ(failure([&] { c->removeFeature(c->getFeature(1)); }), refused);
    EXPECT_EQ(failure([&] { c->clearChanges(); }), refused);
    EXPECT_EQ(failure([&] { c->newFeature(describing("A")); }), refused);
    EXPECT_EQ(failure([&] { c->checkEditable(); }), refused);
    EXPECT_EQ(idsOf(c->getFeatures()), (Ids{1}));
    EXPECT_EQ(c->nextNewId, -1);
}

// A grant for type A only: every edit of a type-B feature is refused with nothing changed.
TEST(FeatureCollectionTest, EditGrantsAreEnforced) {
    const FeatureCollectionPtr c = collectionNamed("c");
    c->setEditGrants(grantsFor("type = A"));
    c->add(featureAt(1, "A"));
    c->add(featureAt(2, "B"));
    const auto unchanged = [&] {
        EXPECT_EQ(idsOf(c->getAddedFeatures()), Ids{});
        EXPECT_EQ(idsOf(c->getModifiedFeatures()), Ids{});
        EXPECT_EQ(idsOf(c->getRemovedFeatures()), Ids{});
        EXPECT_EQ(idsOf(c->getFeatures()), (Ids{1, 2}));
    };
    // The loads were handed to the grants too.
    EXPECT_EQ(c->getFeature(1)->flags & Feature::isChangable, Feature::isChangable);
    EXPECT_EQ(c->getFeature(2)->flags & Feature::isChangable, 0);

    EXPECT_EQ(failure([&] { c->addFeature(featureAt(3, "B")); }), "feature '3' is not editable");
    unchanged();
    EXPECT_EQ(failure([&] { c->modifyFeature(featureAt(2, "B")); }), "feature '2' is not editable");
    // A stored A may not become a B, nor a B an A.
    EXPECT_EQ(failure([&] { c->modifyFeature(featureAt(1, "B")); }), "feature '1' is not editable");
    EXPECT_EQ(failure([&] { c->modifyFeature(featureAt(2, "A")); }), "feature '2' is not editable");
    unchanged();
    EXPECT_EQ(failure([&] { c->removeFeature(featureAt(2, "A")); }), "feature '2' is not editable");
    EXPECT_EQ(failure([&] { c->removeFeature(featureAt(8, "B")); }), "feature '8' is not editable");
    unchanged();
    EXPECT_EQ(utf8(c->getFeature(2)->type), "B");

    EXPECT_EQ(failure([&] { c->addFeature(featureAt(3, "A")); }), "<no exception>");
    EXPECT_EQ(failure([&] { c->modifyFeature(featureAt(1, "A")); }), "<no exception>");
    EXPECT_EQ(failure([&] { c->removeFeature(featureAt(3, "A")); }), "<no exception>");
    EXPECT_EQ(idsOf(c->getModifiedFeatures()), (Ids{1}));
    EXPECT_EQ(idsOf(c->getFeatures()), (Ids{1, 2}));

    // The default grants accept every feature.
    c->setEditGrants(feature::edit::EditGrantVector::defaultGrants());
    EXPECT_EQ(failure([&] { c->modifyFeature(featureAt(2, "B")); }), "<no exception>");
    EXPECT_EQ(failure([&] { c->addFeature(featureAt(4, "B")); }), "<no exception>");
    EXPECT_EQ(failure([&] { c->removeFeature(c->getFeature(4)); }), "<no exception>");
}

TEST(FeatureCollectionTest, NewFeaturesCountDown) {
    const FeatureCollectionPtr c = collectionNamed("dyn");
    c->setEditGrants(feature::edit::EditGrantVector::defaultGrants());
    const FeaturePtr first = c->newFeature(describing("Pin"));
    const FeaturePtr second = c->newFeature(describing("Pin"));
    EXPECT_EQ(first->id, -1);
    EXPECT_EQ(second->id, -2);
    for (const FeaturePtr& f : {first, second}) {
        EXPECT_EQ(utf8(f->auxText), "dyn");
        EXPECT_EQ(utf8(f->type), "Pin");
        EXPECT_TRUE(feature::props::ArrayPropertySet::classInfo()->isInstance(f->properties));
        EXPECT_EQ(f->properties->size(), 0);
        EXPECT_TRUE(geo::shape::DoubleRefGeometryShape::classInfo()->isInstance(f->shape.objectPtr()));
    }
    EXPECT_NE(first->shape.get(), second->shape.get());
    EXPECT_EQ(c->getFeatureCount(), 0);  // not stored
    // Ids are never reused, also after the feature went.
    c->addFeature(first);
    c->removeFeature(first);
    EXPECT_EQ(c->newFeature(describing("Pin"))->id, -3);
}

TEST(FeatureCollectionTest, LoaderIsToldOfEditsAndMakesNewFeatures) {
    const FeatureCollectionPtr c = collectionNamed("c");
    const RecordingLoaderPtr loader(new RecordingLoader());
    c->loader = loader;
    EXPECT_EQ(c->getLoader().get(), loader.get());
    c->setEditGrants(feature::edit::EditGrantVector::defaultGrants());

    EXPECT_EQ(c->newFeature(describing("A"))->id, -1);  // the base answers null
    const FeaturePtr made = featureAt(500, "A");
    loader->made = made;
    const FeaturePtr given = c->newFeature(describing("A"));
    EXPECT_EQ(given.get(), made.get());
    EXPECT_EQ(utf8(given->auxText), "c");
    EXPECT_EQ(c->nextNewId, -2);  // the loader's feature used no id

    c->add(featureAt(1, "A"));
    EXPECT_FALSE(loader->modified);  // loading is no edit
    c->addFeature(made);
    EXPECT_TRUE(loader->modified);
    c->modifyFeature(featureAt(1, "A"));
    c->removeFeature(c->getFeature(500));
    EXPECT_EQ(loader->calls, (std::vector<std::string>{"create A", "create A", "added 500", "modified 1", "removed 500"}));

    // The base class alone marks itself modified and makes nothing.
    const PlainLoaderPtr plain(new PlainLoader());
    EXPECT_TRUE(plain->createFeature(describing("A")).isNull());
    EXPECT_FALSE(plain->modified);
    plain->featureRemoved(made);
    EXPECT_TRUE(plain->modified);
    c->loader = plain;
    c->detach();
    EXPECT_TRUE(c->getLoader().isNull());
    EXPECT_TRUE(c->getTypeModel().isNull());
}

TEST(FeatureCollectionTest, FrozenCollectionStoresNothing) {
    const FeatureCollectionPtr c = collectionNamed("c");
    c->add(featureAt(1, "A"));
    const RecordingLoaderPtr loader(new RecordingLoader());
    c->loader = loader;
    c->setEditGrants(feature::edit::EditGrantVector::defaultGrants());
    c->setFrozen(true);
    c->add(featureAt(2, "A"));
    EXPECT_TRUE(c->getFeature(2).isNull());
    // The storing step of an edit is dropped, the tracking and the notice are not.
    c->addFeature(featureAt(3, "A"));
    EXPECT_TRUE(c->getFeature(3).isNull());
    EXPECT_TRUE(c->isAdded(3));
    EXPECT_EQ(loader->calls, std::vector<std::string>{"added 3"});
    // replace still takes the id out of the type tables.
    c->replace(featureAt(1, "A"));
    EXPECT_EQ(c->getFeatureCount(), 0);
    c->setFrozen(false);
    c->add(featureAt(2, "A"));
    EXPECT_EQ(c->getFeatureCount(), 1);
}

TEST(FeatureCollectionTest, SettingsAndShallowCopy) {
    const FeatureCollectionPtr c = collectionNamed("c");
    const feature::model::FeatureTypeModelPtr model(new feature::model::FeatureTypeModel());
    c->setTypeModel(model);
    EXPECT_EQ(c->getTypeModel().get(), model.get());
    c->add(featureAt(1, "A"));
    const FeatureCollectionPtr copy(new FeatureCollection(*c));
    EXPECT_EQ(copy->features.get(), c->features.get());
    EXPECT_EQ(copy->featuresByType.get(), c->featuresByType.get());
    EXPECT_EQ(copy->boxBuffer.get(), c->boxBuffer.get());
    EXPECT_EQ(copy->getTypeModel().get(), model.get());
    copy->add(featureAt(2, "A"));
    EXPECT_EQ(c->getFeature(2)->id, 2);
    EXPECT_EQ(copy->getLock().get(), static_cast<lang::Object*>(copy.get()));

    // Without clearable, clear and the retains do nothing.
    c->setClearable(false);
    c->clear();
    c->retainLevel(3);
    c->retainSelected(velmo::test::collection::selectorOf("type = B"));
    EXPECT_EQ(c->getFeatureCount(), 2);
    c->setClearable(true);
    c->retainSelected(velmo::test::collection::selectorOf("type = B"));
    EXPECT_EQ(c->getFeatureCount(), 0);
}
