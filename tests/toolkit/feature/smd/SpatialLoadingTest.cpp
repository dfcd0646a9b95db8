#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "LoadingFixtures.h"
#include "support/CapturingLogWriter.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/Integer.h"
#include "toolkit/feature/loader/WorkerThreadFeatureLoader.h"
#include "toolkit/feature/vicinity/EmptyVicinityFeatureEnumeration.h"
#include "toolkit/feature/vicinity/VicinityMeasure.h"
#include "toolkit/feature/smd/ShapePart.h"
#include "toolkit/feature/smd/SMDLoadRequestComparator.h"
#include "toolkit/geo/shape/DoubleGeometryShape.h"
#include "toolkit/util/holder/DoubleHolder.h"

namespace {

namespace lang = ::tolv::base::java::lang;
namespace feature = ::com::kest::map::tarnel::feature;
namespace geo = ::com::kest::map::tarnel::geo;
namespace util = ::com::kest::map::tarnel::util;
using namespace velmo::test::smd;
using feature::smd::SMDLoadRequestPtr;
using velmo::test::SmdWriter;

constexpr double kPrecision = 0.5;

// Types a, b (one section), c (a section of its own, refined at threshold 5) and d (no section);
// properties x and y. Feature 3 is shape part 7 with point ids 0 and 4; the refinement adds
// point id 2 between them.
SmdWriter::FeatureFile baseModel() {
    SmdWriter::FeatureFile f;
    f.precision = kPrecision;
    f.typecodes = {"a", "b", "c", "d"};
    f.propertyNames = {"x", "y"};
    SmdWriter::ModelSection ab;
    ab.types = {"a", "b"};
    SmdWriter::ModelSection c;
    c.types = {"c"};
    SmdWriter::ModelRefinement refine;
    refine.threshold = 5.0;
    SmdWriter::ShapePartData extra;
    extra.partId = 7;
    extra.list.points = {{305, 305, kContinue}};
    extra.pointIds = {2};
    refine.parts = {extra};
    c.refinements = {refine};
    f.sections = {ab, c};
    f.features = {
        modelFeature("a", {{100, 100, kLine}, {104, 99, kContinue}, {110, 104, kContinue}}, {{"x", "1"}, {"y", "2"}}),
        modelFeature("b", {{200, 200, kArea}, {210, 200, kContinue}, {210, 210, kContinue}, {200, 200, kContinue}},
                     {{"x", "bx"}}),
        modelFeature("a", {{150, 150, kPoint}}, {{"y", "p"}}),
        modelFeature("c", {{300, 300, kLine}, {310, 310, kContinue}}, {{"x", "c"}}),
    };
    f.features[3].partId = 7;
    f.features[3].pointIds = {0, 4};
    return f;
}

std::string classOf(const FeaturePtr& f) { return text(f->shape.objectPtr()->getClass()->getName()); }

class SpatialLoadingTest : public ::testing::Test {
protected:
    OpenedFile open(const SmdWriter::FeatureFile& model = baseModel()) {
        OpenedFile o = openModel(files_, model);
        o.loader->setCollection(collection_);
        return o;
    }
    FeaturePtr byModelIndex(const OpenedFile& o, std::size_t i, std::int64_t fileIndex = 0) {
        return collection_->getFeature(o.layout.records[i].id(fileIndex));
    }

    SmdFiles files_;
    FeatureCollectionPtr collection_ = collectionNamed("c");
};

TEST_F(SpatialLoadingTest, TypelessLoadGivesEveryFeatureOfTheModel) {
    const OpenedFile o = open();
    o.loader->load(block({everywhere(nullptr)}));
    EXPECT_EQ(collection_->getFeatureCount(), 4);
    const char* classes[] = {"com.kest.map.tarnel.geo.shape.DoubleGeometryShape", "com.kest.map.tarnel.geo.shape.DoubleGeometryShape",
                             "com.kest.map.tarnel.geo.shape.DoublePointShape", "com.kest.map.tarnel.feature.smd.ShapePart"};
    for (std::size_t i = 0; i < 3; ++i) {
        const FeaturePtr f = byModelIndex(o, i);
        ASSERT_FALSE(f.isNull()) << i;
        EXPECT_EQ(f->id, static_cast<std::int64_t>(o.layout.records[i].offset));
        EXPECT_EQ(f->flags, 0);
        EXPECT_EQ(classOf(f), classes[i]);
        expectModel(f, o.model.features[i], kPrecision, {"x", "y"});
    }
    // The shape part with the refinement's point merged in by id: 0, 2, 4.
    const FeaturePtr part = byModelIndex(o, 3);
    ASSERT_FALSE(part.isNull());
    EXPECT_EQ(classOf(part), classes[3]);
    SmdWriter::ModelFeature merged = o.model.features[3];
    merged.points = {{300, 300, kLine}, {305, 305, kContinue}, {310, 310, kContinue}};
    expectModel(part, merged, kPrecision, {"x"});
    // A plain shape's box is the entry rectangle.
    const geo::BoundingBoxPtr box(new geo::BoundingBox());
    byModelIndex(o, 0)->shape->getBoundingBox(box);
    EXPECT_DOUBLE_EQ(box->x, 50.0);
    EXPECT_DOUBLE_EQ(box->y, 49.5);
    EXPECT_DOUBLE_EQ(box->width, 5.0);
    EXPECT_DOUBLE_EQ(box->height, 2.5);
}

TEST_F(SpatialLoadingTest, AnEditableCollectionGetsChangeableFeatures) {
    collection_ = collectionNamed("e", true);
    const OpenedFile o = open();
    o.loader->load(block({everywhere("a")}));
    ASSERT_EQ(collection_->getFeatureCount(), 2);
    for (const FeaturePtr& f : featuresOf(collection_)) EXPECT_EQ(f->flags, 1);
}

// Pads the first record with a long property until the second lands at the offset.
SmdWriter::FeatureFile modelWithRecordAt(std::size_t offset) {
    for (std::size_t pad = 0; pad < offset; ++pad) {
        SmdWriter::FeatureFile f;
        f.typecodes = {"a"};
        f.propertyNames = {"x"};
        f.sections = {{{"a"}, {}}};
        f.features = {modelFeature("a", {{0, 0, kPoint}}, {{"x", std::string(pad, 'p')}}),
                      modelFeature("a", {{10, 10, kPoint}})};
        SmdWriter w;
        if (w.featureFile(f).records[1].offset == offset) return f;
    }
    ADD_FAILURE() << "no padding reaches " << offset;
    return {};
}

TEST_F(SpatialLoadingTest, IdsOfTheSameOffsetInFilesZeroAndOne) {
    const SmdWriter::FeatureFile model = modelWithRecordAt(4000);
    const OpenedFile first = open(model);
    const OpenedFile second = open(model);
    second.loader->setFileIndex(1);
    first.loader->load(block({everywhere("a")}));
    second.loader->load(block({everywhere("a")}));
    EXPECT_EQ(first.layout.records[1].offset, 4000u);
    EXPECT_FALSE(collection_->getFeature(4000).isNull());
    EXPECT_FALSE(collection_->getFeature(4294971295LL).isNull());
    EXPECT_EQ(collection_->getFeatureCount(), 4);
}

// What prepareRequest marked: the sections' active flags, wanted types and properties.
struct Folded {
    std::vector<bool> active;
    std::set<std::string> types;
    std::set<std::string> properties;
    bool operator==(const Folded& o) const { return active == o.active && types == o.types && properties == o.properties; }
};

Folded foldedOf(const SMDLoaderPtr& l) {
    Folded out;
    for (std::int32_t i = 0; i < l->loadRequests->length; ++i) out.active.push_back((*l->loadRequests)[i]->active);
    for (std::int32_t i = 0; i < l->typecodeInfos->length; ++i) {
        if ((*l->typecodeInfos)[i]->wanted) out.types.insert(text((*l->typecodeInfos)[i]->typecode));
    }
    for (std::int32_t i = 0; i < l->propertyInfos->length; ++i) {
        if ((*l->propertyInfos)[i]->wanted) out.properties.insert(text((*l->propertyInfos)[i]->name));
    }
    return out;
}

lang::LongArrayPtr longs(std::initializer_list<std::int64_t> v) {
    const lang::LongArrayPtr a(new lang::LongArray(static_cast<std::int32_t>(v.size())));
    std::int32_t i = 0;
    for (std::int64_t x : v) a->data[i++] = x;
    return a;
}

FeatureLoadRequestPtr withProperties(FeatureLoadRequestPtr r, std::initializer_list<const char*> names) {
    r->load_properties = FeatureLoadRequest::NamesPtr(new FeatureLoadRequest::Names(static_cast<std::int32_t>(names.size())));
    std::int32_t i = 0;
    for (const char* n : names) (*r->load_properties)[i++] = str(n);
    return r;
}

TEST_F(SpatialLoadingTest, FoldingRequestsMarksSectionsTypesAndProperties) {
    struct Case {
        const char* name;
        std::function<FeatureLoadRequestPtr()> request;
        std::int32_t fileIndex;
        lang::LongArrayPtr ids;
        Folded want;
    };
    const auto noRegion = [] {
        FeatureLoadRequestPtr r = everywhere("a");
        r->boundingbox = geo::BoundingRegionPtr();
        return r;
    };
    // The section of a and b is given the data range 120 .. 800 for the id cases.
    const Case cases[] = {
        {"typeless as a, b and c", [] { return everywhere(nullptr); }, 0, {}, {{true, true}, {"a", "b", "c"}, {"x", "y"}}},
        {"type a", [] { return everywhere("a"); }, 0, {}, {{true, false}, {"a"}, {"x", "y"}}},
        {"unknown type", [] { return everywhere("zz"); }, 0, {}, {{false, false}, {}, {}}},
        {"type of no section", [] { return everywhere("d"); }, 0, {}, {{false, false}, {}, {}}},
        {"no region", noRegion, 0, {}, {{false, false}, {}, {}}},
        {"region off the file", [] { return request("a", 1000, 1000, 10, 10); }, 0, {}, {{false, false}, {}, {}}},
        {"region touching the file's corner", [] { return request("a", 155, 155, 10, 10); }, 0, {}, {{true, false}, {"a"}, {"x", "y"}}},
        {"properties [x]", [] { return withProperties(everywhere("a"), {"x"}); }, 0, {}, {{true, false}, {"a"}, {"x"}}},
        {"properties [nosuch]", [] { return withProperties(everywhere("a"), {"nosuch"}); }, 0, {}, {{true, false}, {"a"}, {}}},
        {"ids 100 and 900 outside 120..800", [] { return everywhere("a"); }, 0, longs({100, 900}), {{false, false}, {}, {}}},
        {"ids 100 and 500", [] { return everywhere("a"); }, 0, longs({100, 500}), {{true, false}, {"a"}, {"x", "y"}}},
        {"id 500 of file 1", [] { return everywhere("a"); }, 1, longs({4294967295LL + 500}), {{true, false}, {"a"}, {"x", "y"}}},
        {"offset 500 given to file 1", [] { return everywhere("a"); }, 1, longs({500}), {{false, false}, {}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OpenedFile o = open();
        o.loader->setFileIndex(c.fileIndex);
        o.loader->readSections();
        (*o.loader->loadRequests)[0]->dataStart = 120;
        (*o.loader->loadRequests)[0]->dataEnd = 800;
        o.loader->resetRequests();
        o.loader->prepareRequest(c.request(), c.ids);
        EXPECT_TRUE(foldedOf(o.loader) == c.want);
    }
}

TEST_F(SpatialLoadingTest, FoldingKeepsTheSmallestMinimumAndTheLargestPrecision) {
    const OpenedFile o = open();
    o.loader->readSections();
    o.loader->resetRequests();
    const SMDLoadRequestPtr s = (*o.loader->loadRequests)[0];
    EXPECT_EQ(s->minWidth, lang::Integer::MAX_VALUE);
    FeatureLoadRequestPtr wide = everywhere("a");
    wide->min_bb_width = 10;
    wide->min_bb_height = 3;
    wide->precision = 3;
    FeatureLoadRequestPtr narrow = request("b", 60, 60, 10, 10);
    narrow->min_bb_width = 4;
    narrow->min_bb_height = 7;
    narrow->precision = 7;
    o.loader->prepareRequest(wide, {});
    o.loader->prepareRequest(narrow, {});
    // 4 map units at precision 0.5 are 8 file units; 3 are 6.
    EXPECT_EQ(s->minWidth, 8);
    EXPECT_EQ(s->minHeight, 6);
    EXPECT_DOUBLE_EQ(s->maxPrecision, 7.0);
    // Both regions folded in.
    EXPECT_TRUE(s->region->intersects(geo::BoundingBoxPtr(new geo::BoundingBox(-1e300, -1e300, 1, 1))));
    EXPECT_TRUE(s->region->intersects(geo::BoundingBoxPtr(new geo::BoundingBox(65, 65, 1, 1))));
    o.loader->resetRequests();
    EXPECT_EQ(s->minWidth, lang::Integer::MAX_VALUE);
    EXPECT_EQ(s->region->getSize(), 0);
}

TEST_F(SpatialLoadingTest, RefinementBlocksAreUsedUpToTheRequestedPrecision) {
    struct Case {
        double precision;
        std::size_t points;
    };
    const Case cases[] = {{4.9, 2}, {5.0, 3}, {lang::Double::MAX_VALUE, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.precision);
        collection_ = collectionNamed("r");
        const OpenedFile o = open();
        FeatureLoadRequestPtr r = everywhere("c");
        r->precision = c.precision;
        o.loader->load(block({r}));
        const FeaturePtr f = byModelIndex(o, 3);
        ASSERT_FALSE(f.isNull());
        const geo::DoubleGeometryPtr g(new geo::DoubleGeometry());
        f->shape->getGeometry(g);
        EXPECT_EQ(static_cast<std::size_t>(g->size), c.points);
    }
}

TEST_F(SpatialLoadingTest, ASecondIdenticalLoadAddsNothing) {
    const OpenedFile o = open();
    o.loader->load(block({everywhere(nullptr)}));
    std::vector<FeaturePtr> before;
    for (std::size_t i = 0; i < 4; ++i) before.push_back(byModelIndex(o, i));
    o.loader->load(block({everywhere(nullptr)}));
    EXPECT_EQ(collection_->getFeatureCount(), 4);
    // The held features stay the same objects: no record was decoded again.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(byModelIndex(o, i).get(), before[i].get()) << i;
}

TEST_F(SpatialLoadingTest, ObjectIdsLoadOnlyTheirFeatures) {
    const OpenedFile o = open();
    const FeatureLoadBlockPtr b = block({everywhere(nullptr)});
    b->objectIds = longs({o.layout.records[1].id(0), o.layout.records[3].id(0)});
    o.loader->load(b);
    EXPECT_EQ(collection_->getFeatureCount(), 2);
    EXPECT_FALSE(byModelIndex(o, 1).isNull());
    EXPECT_FALSE(byModelIndex(o, 3).isNull());
}

TEST_F(SpatialLoadingTest, ObjectIdsOfTheSecondFileOfASharedSet) {
    const OpenedFile first = open();
    const OpenedFile second = open();
    second.loader->setFileIndex(1);
    const FeatureLoadBlockPtr b = block({everywhere(nullptr)});
    b->objectIds = longs({second.layout.records[0].id(1)});
    first.loader->load(b);
    second.loader->load(b);
    EXPECT_EQ(collection_->getFeatureCount(), 1);
    EXPECT_FALSE(byModelIndex(second, 0, 1).isNull());
}

// A worker loader whose abort flag turns on at its k-th poll.
class AbortingLoader;
using AbortingLoaderPtr = lang::TypedPtr<AbortingLoader, feature::loader::WorkerThreadFeatureLoaderPtr>;
class AbortingLoader : public lang::Extends<AbortingLoader, feature::loader::WorkerThreadFeatureLoader> {
    TOLV_CLASS(AbortingLoader, "velmo.test.AbortingLoader", None)
public:
    explicit AbortingLoader(int k) : abortAt(k) {}
    bool isAborted() override { return ++polls >= abortAt; }
    int abortAt;
    int polls = 0;
};

TEST_F(SpatialLoadingTest, AnAbortDuringASectionLeavesTheCollectionUnchanged) {
    const OpenedFile o = open();
    const AbortingLoaderPtr aborting(new AbortingLoader(2));
    o.loader->setLoader(feature::loader::WorkerThreadFeatureLoaderPtr(aborting.get()));
    o.loader->load(block({everywhere("a")}));
    EXPECT_EQ(collection_->getFeatureCount(), 0);
    EXPECT_EQ(o.loader->loadedFeatures->size, 1);
    EXPECT_EQ(aborting->polls, 3);
    // The next completed section load hands the kept feature over with its own.
    aborting->abortAt = 1000;
    o.loader->load(block({everywhere("c")}));
    EXPECT_EQ(collection_->getFeatureCount(), 2);
    EXPECT_FALSE(byModelIndex(o, 0).isNull());
    EXPECT_FALSE(byModelIndex(o, 3).isNull());
    EXPECT_EQ(o.loader->loadedFeatures->size, 0);
}

TEST_F(SpatialLoadingTest, ABlockMissingTheFileTakesOneCacheStepOnly) {
    const OpenedFile o = open();
    o.loader->load(block({request("a", 1000, 1000, 5, 5)}));
    // The sections were not even located.
    EXPECT_TRUE(o.loader->loadRequests.isNull());
    o.loader->load(block({everywhere(nullptr)}));
    const auto tree = (*o.loader->loadRequests)[0]->tree;
    const std::int32_t requests = tree->getRequestCount();
    EXPECT_GT(o.loader->nodeCache->current->size(), 0);
    o.loader->load(block({request(nullptr, 1000, 1000, 5, 5)}));
    EXPECT_EQ(tree->getRequestCount(), requests);
    // One generation on, then the previous one dropped: the cache is empty.
    EXPECT_EQ(o.loader->nodeCache->current->size(), 0);
    EXPECT_EQ(o.loader->nodeCache->previous->size(), 0);
}

TEST_F(SpatialLoadingTest, RefinementPartsReachFeaturesOfAnEarlierLoadUntilTheCollectionChanges) {
    // Shape part 9 of a c feature near (300, 300); its refinement part lies at (500, 500), near a point.
    SmdWriter::FeatureFile f = baseModel();
    f.sections[1].refinements[0].parts = {{9, {{{500, 500, kContinue}}, {}, {}}, {2}}};
    f.features[3].partId = 9;
    f.features.push_back(modelFeature("c", {{520, 520, kPoint}}));
    for (const bool changeCollection : {false, true}) {
        SCOPED_TRACE(changeCollection);
        collection_ = collectionNamed("m");
        const OpenedFile o = open(f);
        o.loader->load(block({request("c", 149, 149, 6, 6)}));
        ASSERT_FALSE(byModelIndex(o, 3).isNull());
        if (changeCollection) o.loader->setCollection(collection_);
        o.loader->load(block({request("c", 249, 249, 12, 12)}));
        EXPECT_FALSE(byModelIndex(o, 4).isNull());
        const geo::DoubleGeometryPtr g(new geo::DoubleGeometry());
        byModelIndex(o, 3)->shape->getGeometry(g);
        ASSERT_EQ(g->size, changeCollection ? 2 : 3);
        if (!changeCollection) {
            EXPECT_DOUBLE_EQ(g->x->data[1], 250.0);
        }
    }
}

// The distance from a point to a rectangle, in map units.
class PointMeasure;
using PointMeasurePtr = lang::TypedPtr<PointMeasure, lang::ObjectPtr>;
class PointMeasure : public lang::Extends<PointMeasure, lang::Object, feature::vicinity::VicinityMeasure> {
    TOLV_CLASS(PointMeasure, "velmo.test.PointMeasure", None)
public:
    PointMeasure(double px, double py) : x(px), y(py) {}
    double distance(double minX, double minY, double maxX, double maxY) override {
        const double dx = std::max({minX - x, 0.0, x - maxX});
        const double dy = std::max({minY - y, 0.0, y - maxY});
        return std::sqrt(dx * dx + dy * dy);
    }
    double x;
    double y;
};

feature::vicinity::VicinityMeasurePtr measureAt(double x, double y) {
    return feature::vicinity::VicinityMeasurePtr(new PointMeasure(x, y));
}

lang::StringArrayPtr strings(std::initializer_list<const char*> v) {
    const lang::StringArrayPtr a(new lang::StringArray(static_cast<std::int32_t>(v.size())));
    std::int32_t i = 0;
    for (const char* s : v) (*a)[i++] = str(s);
    return a;
}

TEST_F(SpatialLoadingTest, VicinityQueriesSearchTheSectionOfTheFirstTypeOnly) {
    const OpenedFile o = open();
    const auto none = feature::vicinity::EmptyVicinityFeatureEnumeration::instance();
    EXPECT_EQ(o.loader->getVicinityFeatures(strings({}), measureAt(0, 0)).getObject(),
              feature::vicinity::VicinityFeatureEnumerationPtr(none).getObject());
    EXPECT_EQ(o.loader->getVicinityFeatures(strings({"zz", "a"}), measureAt(0, 0)).getObject(),
              feature::vicinity::VicinityFeatureEnumerationPtr(none).getObject());
    EXPECT_EQ(o.loader->getVicinityFeatures(strings({"d"}), measureAt(0, 0)).getObject(),
              feature::vicinity::VicinityFeatureEnumerationPtr(none).getObject());
    // [c, a]: the section of c, its one feature with its distance to the entry box (150..155).
    const auto near = o.loader->getVicinityFeatures(strings({"c", "a"}), measureAt(0, 150));
    const util::holder::DoubleHolderPtr d(new util::holder::DoubleHolder());
    const FeaturePtr f = near->nextFeature(d);
    ASSERT_FALSE(f.isNull());
    EXPECT_EQ(text(f->type), "c");
    EXPECT_EQ(f->id, -1);
    EXPECT_DOUBLE_EQ(d->value, 150.0);
    EXPECT_TRUE(near->nextFeature(d).isNull());
    // [a]: the section of a and b, nearest first, every property, no changeable flag.
    const auto ab = o.loader->getVicinityFeatures(strings({"a"}), measureAt(0, 0));
    std::vector<std::string> types;
    double last = 0;
    for (FeaturePtr g = ab->nextFeature(d); !g.isNull(); g = ab->nextFeature(d)) {
        types.push_back(text(g->type));
        EXPECT_GE(d->value, last);
        last = d->value;
        EXPECT_EQ(g->flags, 0);
    }
    EXPECT_EQ(types, (std::vector<std::string>{"a", "a", "b"}));
}

TEST(SMDLoadRequestComparatorTest, OrdersByDataStart) {
    const feature::smd::SMDLoadRequestComparatorPtr c(new feature::smd::SMDLoadRequestComparator());
    const auto at = [](std::int32_t start) {
        return lang::ObjectPtr(SMDLoadRequestPtr(new feature::smd::SMDLoadRequest({}, start, start + 1)).get());
    };
    EXPECT_EQ(c->compare(at(5), at(9)), -1);
    EXPECT_EQ(c->compare(at(9), at(9)), 0);
    EXPECT_EQ(c->compare(at(9), at(-3)), 1);
}

// A malformed record is skipped with one logged error, the others load; the nearest-first
// enumeration logs it the same way and ends there.
TEST(MalformedRecordTest, EachCorruptionIsSkippedWithOneLoggedError) {
    struct Case {
        const char* name;
        std::function<void(SmdWriter::MainRecord&)> corrupt;
    };
    const Case cases[] = {
        {"point count beyond the bytes", [](SmdWriter::MainRecord& r) { r.list.declaredCount = 1000; }},
        {"type index at the table's size", [](SmdWriter::MainRecord& r) { r.typeIndex = 4; }},
        {"property index at the table's size", [](SmdWriter::MainRecord& r) { r.properties[0].index = 2; }},
        {"string past the record", [](SmdWriter::MainRecord& r) { r.properties[0].declaredLength = 500; }},
        {"property count past the record", [](SmdWriter::MainRecord& r) { r.propertyCount = 9; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmdFiles files;
        SmdWriter::FeatureFile model = baseModel();
        // Feature 1 (b, nearest to the origin once moved there) is the broken one.
        model.features[1].points = {{2, 2, kLine}, {4, 4, kContinue}};
        model.features[1].corrupt = c.corrupt;
        const velmo::test::CapturingLogWriterPtr log = velmo::test::CapturingLogWriter::install();
        OpenedFile o = openModel(files, model);
        const FeatureCollectionPtr collection = collectionNamed("m");
        o.loader->setCollection(collection);
        o.loader->load(block({everywhere(nullptr)}));
        EXPECT_EQ(collection->getFeatureCount(), 3);
        EXPECT_TRUE(collection->getFeature(o.layout.records[1].id(0)).isNull());
        const std::string message = "skipping malformed smd record at offset " + std::to_string(o.layout.records[1].offset) +
                                    " of " + text(o.loader->getName());
        ASSERT_EQ(log->entries().size(), 1u);
        EXPECT_EQ(log->entries()[0].message, message);
        EXPECT_FALSE(log->entries()[0].throwable.isNull());
        log->clear();
        const auto near = o.loader->getVicinityFeatures(strings({"a"}), measureAt(0, 0));
        const util::holder::DoubleHolderPtr d(new util::holder::DoubleHolder());
        EXPECT_TRUE(near->nextFeature(d).isNull());
        EXPECT_TRUE(near->nextFeature(d).isNull());
        ASSERT_EQ(log->entries().size(), 1u);
        EXPECT_EQ(log->entries()[0].message, message);
        ::com::kest::debug::Debug::setLogWriter({});
    }
}

}  // namespace

namespace {

TEST(MalformedRecordTest, ABrokenRefinementPartIsSkippedWithOneLoggedError) {
    SmdFiles files;
    SmdWriter::FeatureFile model = baseModel();
    model.sections[1].refinements[0].parts[0].list.declaredCount = 1000;
    const velmo::test::CapturingLogWriterPtr log = velmo::test::CapturingLogWriter::install();
    OpenedFile o = openModel(files, model);
    const FeatureCollectionPtr collection = collectionNamed("m");
    o.loader->setCollection(collection);
    o.loader->load(block({everywhere("c")}));
    const FeaturePtr f = collection->getFeature(o.layout.records[3].id(0));
    ASSERT_FALSE(f.isNull());
    const geo::DoubleGeometryPtr g(new geo::DoubleGeometry());
    f->shape->getGeometry(g);
    EXPECT_EQ(g->size, 2);
    ASSERT_EQ(log->entries().size(), 1u);
    EXPECT_EQ(log->entries()[0].message, "skipping malformed smd record at offset " +
                                             std::to_string(o.layout.sections[1].refinementTrees[0].blockOffsets[0]) + " of " +
                                             text(o.loader->getName()));
    ::com::kest::debug::Debug::setLogWriter({});
}

// The writer's layout points at the records it wrote: the bytes there are the record encoders'.
TEST(SmdWriterFeatureFileTest, LayoutGivesEveryRecordsOffsetLengthAndBox) {
    const SmdWriter::FeatureFile model = baseModel();
    SmdWriter w;
    const SmdWriter::FeatureFileLayout layout = w.featureFile(model);
    ASSERT_EQ(layout.records.size(), model.features.size());
    for (std::size_t i = 0; i < model.features.size(); ++i) {
        SCOPED_TRACE(i);
        const SmdWriter::ModelFeature& m = model.features[i];
        const SmdWriter::ModelRecord& r = layout.records[i];
        SmdWriter::MainRecord record;
        if (m.type == "a" || m.type == "b") record.typeIndex = m.type == "a" ? 0 : 1;
        if (m.partId) {
            record.flags = 1;
            record.part = {*m.partId, {m.points, {}, {}}, m.pointIds};
        } else {
            record.list.points = m.points;
        }
        for (const auto& [name, value] : m.properties) record.properties.push_back({name == "x" ? std::uint8_t{0} : std::uint8_t{1}, value, {}});
        const SmdWriter::Bytes bytes = SmdWriter::mainRecord03(record, r.entry);
        ASSERT_EQ(r.length, bytes.size());
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), w.bytes().begin() + static_cast<std::ptrdiff_t>(r.offset)));
        EXPECT_EQ(r.id(1), 4294967295LL + static_cast<std::int64_t>(r.offset));
    }
    // Entry boxes by hand: the points' extremes.
    EXPECT_EQ(layout.records[0].entry.x1, 100);
    EXPECT_EQ(layout.records[0].entry.y1, 99);
    EXPECT_EQ(layout.records[0].entry.x2, 110);
    EXPECT_EQ(layout.records[0].entry.y2, 104);
    EXPECT_EQ(layout.records[1].section, 0u);
    EXPECT_EQ(layout.records[3].section, 1u);
    EXPECT_EQ(layout.bounds.x1, 100);
    EXPECT_EQ(layout.bounds.y2, 310);
}

}  // namespace

namespace {

// Opens the model and loads all of it into a collection, failing on any logged error or missing
// feature.
FeatureCollectionPtr loadWhole(SmdFiles& files, const SmdWriter::FeatureFile& model, OpenedFile& o) {
    const velmo::test::CapturingLogWriterPtr log = velmo::test::CapturingLogWriter::install();
    o = openModel(files, model);
    const FeatureCollectionPtr collection = collectionNamed("g");
    o.loader->setCollection(collection);
    o.loader->load(block({everywhere(nullptr)}));
    ::com::kest::debug::Debug::setLogWriter({});
    for (const auto& e : log->entries()) ADD_FAILURE() << "logged: " << e.message;
    EXPECT_EQ(collection->getFeatureCount(), static_cast<std::int32_t>(model.features.size()));
    return collection;
}

// The benchmark generator's files load whole and without a logged error, with shape parts and
// without them; each feature is the model's, a shape part with its refinement's point merged in.
TEST(GeneratedFileTest, LoadsWholeWithAndWithoutShapeParts) {
    for (const std::size_t partEvery : {std::size_t{0}, std::size_t{10}}) {
        SCOPED_TRACE(partEvery);
        SmdWriter::Generated g;
        g.seed = 65;
        g.records = 600;
        g.extent = 20000;
        g.maxPoints = 12;
        g.partEvery = partEvery;
        SmdWriter::FeatureFile model = SmdWriter::generatedFile(g);
        model.precision = 0.004;
        SmdFiles files;
        OpenedFile o;
        const FeatureCollectionPtr collection = loadWhole(files, model, o);
        for (std::size_t i = 0; i < model.features.size(); ++i) {
            SCOPED_TRACE(i);
            const FeaturePtr f = collection->getFeature(o.layout.records[i].id(0));
            ASSERT_FALSE(f.isNull());
            const SmdWriter::ModelFeature& m = model.features[i];
            if (!m.partId) {
                expectModel(f, m, model.precision, {"p0", "p1"});
                continue;
            }
            // Point ids 0, 2, 4, ... and the refinement's id 1 at the first point's place.
            SmdWriter::ModelFeature merged = m;
            merged.points.insert(merged.points.begin() + 1, {m.points[0].x, m.points[0].y, kContinue});
            expectModel(f, merged, model.precision, {"p0", "p1"});
        }
    }
}

// The benchmark map's mix: sixteen types, every eighth feature a point of type "pt", lines on
// three levels. Feature i is a point when i % 8 == 7, else of type t(i % 16); a line's level is
// (i / 16) % 3. Areas are drawn by a coin, or with four area types are the features of t12 .. t15;
// with names every fifth feature, a line i with i % 5 == 0 is named "street i" and is straight
// (every step its first, but at the border); steps stay within the step bound and, with a bound
// of 1000, some exceed the default 200. The file loads whole, each feature as modelled.
TEST(GeneratedFileTest, TypesPointsAndLevels) {
    struct Case {
        std::size_t areaTypes;
        std::size_t nameEvery;
        std::int32_t step;
    };
    for (const Case c : {Case{0, 0, 200}, Case{4, 5, 1000}}) {
        SCOPED_TRACE(testing::Message() << "areaTypes " << c.areaTypes << " nameEvery " << c.nameEvery);
        SmdWriter::Generated g;
        g.seed = 65;
        g.records = 96;
        g.extent = 20000;
        g.maxPoints = 12;
        g.typeCount = 16;
        g.pointEvery = 8;
        g.levels = 3;
        g.areaTypes = c.areaTypes;
        g.nameEvery = c.nameEvery;
        g.step = c.step;
        SmdWriter::FeatureFile model = SmdWriter::generatedFile(g);
        model.precision = 0.004;
        std::vector<std::string> types;
        for (int t = 0; t < 16; ++t) types.push_back("t" + std::to_string(t));
        types.push_back("pt");
        EXPECT_EQ(model.typecodes, types);
        std::vector<std::string> properties{"p0", "p1", "level"};
        if (c.nameEvery != 0) properties.push_back("name");
        EXPECT_EQ(model.propertyNames, properties);
        ASSERT_EQ(model.features.size(), g.records);
        std::size_t lines = 0, areas = 0, named = 0;
        std::int32_t widest = 0;
        const auto onBorder = [&g](const SmdWriter::RecordPoint& p) {
            return p.x == 0 || p.y == 0 || p.x == g.extent - 1 || p.y == g.extent - 1;
        };
        for (std::size_t i = 0; i < model.features.size(); ++i) {
            SCOPED_TRACE(i);
            const SmdWriter::ModelFeature& m = model.features[i];
            std::optional<std::string> level, name;
            for (const auto& [key, value] : m.properties) {
                if (key == "level") level = value;
                if (key == "name") name = value;
            }
            EXPECT_EQ(m.properties[0], (std::pair<std::string, std::string>{"p0", "name " + std::to_string(i)}));
            if (i % 8 == 7) {
                EXPECT_EQ(m.type, "pt");
                EXPECT_EQ(m.points.size(), 1u);
                EXPECT_FALSE(m.partId);
                EXPECT_FALSE(level);
                EXPECT_FALSE(name);
                continue;
            }
            EXPECT_EQ(m.type, "t" + std::to_string(i % 16));
            ASSERT_GE(m.points.size(), 2u);
            const bool line = m.points[0].kind == 2;
            if (c.areaTypes != 0) {
                EXPECT_EQ(line, i % 16 < 12);
            }
            if (line) {
                ++lines;
                EXPECT_EQ(level, std::to_string((i / 16) % 3));
            } else {
                ++areas;
                EXPECT_FALSE(level);
            }
            for (std::size_t k = 1; k < m.points.size(); ++k) {
                const std::int32_t dx = m.points[k].x - m.points[k - 1].x, dy = m.points[k].y - m.points[k - 1].y;
                EXPECT_LE(std::abs(dx), c.step);
                EXPECT_LE(std::abs(dy), c.step);
                widest = std::max({widest, std::abs(dx), std::abs(dy)});
            }
            if (line && c.nameEvery != 0 && i % c.nameEvery == 0) {
                ++named;
                EXPECT_EQ(name, "street " + std::to_string(i));
                for (std::size_t k = 1; k < m.points.size(); ++k) {
                    if (onBorder(m.points[k])) break;
                    if (k == 1) continue;
                    EXPECT_EQ(m.points[k].x - m.points[k - 1].x, m.points[1].x - m.points[0].x) << k;
                    EXPECT_EQ(m.points[k].y - m.points[k - 1].y, m.points[1].y - m.points[0].y) << k;
                }
            } else {
                EXPECT_FALSE(name);
            }
        }
        EXPECT_GT(lines, 0u);
        EXPECT_GT(areas, 0u);
        EXPECT_EQ(named > 0, c.nameEvery != 0);
        EXPECT_EQ(widest > 200, c.step > 200);

        SmdFiles files;
        OpenedFile o;
        const FeatureCollectionPtr collection = loadWhole(files, model, o);
        for (std::size_t i = 0; i < model.features.size(); ++i) {
            const SmdWriter::ModelFeature& m = model.features[i];
            if (m.partId) continue;  // merged with its refinement, as the test above checks
            SCOPED_TRACE(i);
            expectModel(collection->getFeature(o.layout.records[i].id(0)), m, model.precision, properties);
        }
    }
}

}  // namespace
