#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "LoadingFixtures.h"
#include "support/CapturingLogWriter.h"
#include "support/Failures.h"
#include "tolv/base/java/io/IOException.h"
#include "toolkit/feature/smd/SMDFeatureLoader.h"
#include "toolkit/feature/smd/ShapePart.h"
#include "toolkit/feature/vicinity/EmptyVicinityFeatureEnumeration.h"
#include "toolkit/feature/vicinity/VicinityMeasure.h"
#include "toolkit/feature/names/EmptyNameEnumeration.h"
#include "toolkit/geo/shape/DoubleGeometryShape.h"
#include "toolkit/util/holder/DoubleHolder.h"

namespace {

namespace lang = ::tolv::base::java::lang;
namespace feature = ::com::kest::map::tarnel::feature;
namespace geo = ::com::kest::map::tarnel::geo;
namespace util = ::com::kest::map::tarnel::util;
using namespace velmo::test::smd;
using feature::smd::SMDFeatureLoader;
using feature::smd::SMDFeatureLoaderPtr;
using velmo::test::SmdWriter;

// Type a: a line; type c: shape part 7 (a section of its own). Extra types of no feature are
// listed in the table only.
SmdWriter::FeatureFile partModel(std::vector<std::string> typecodes = {"a", "c"}, std::int32_t shift = 0) {
    SmdWriter::FeatureFile f;
    f.typecodes = std::move(typecodes);
    f.propertyNames = {"x"};
    f.sections = {{{"a"}, {}}, {{"c"}, {}}};
    f.features = {modelFeature("a", {{10 + shift, 10, kLine}, {20 + shift, 20, kContinue}}, {{"x", "1"}}),
                  modelFeature("c", {{30 + shift, 30, kLine}, {40 + shift, 40, kContinue}})};
    f.features[1].partId = 7;
    f.features[1].pointIds = {0, 2};
    return f;
}

class SMDFeatureLoaderTest : public ::testing::Test {
protected:
    // Disposed at the end: that closes the files and ends the loader's cycles with them.
    ~SMDFeatureLoaderTest() override {
        for (const SMDFeatureLoaderPtr& l : made_) l->dispose();
    }
    SMDFeatureLoaderPtr loaderNamed(const char* name) {
        const SMDFeatureLoaderPtr l(new SMDFeatureLoader());
        l->setName(str(name));
        made_.push_back(l);
        return l;
    }
    std::vector<SMDFeatureLoaderPtr> made_;
    OpenedFile attach(const SMDFeatureLoaderPtr& l, const SmdWriter::FeatureFile& model, std::int32_t fileIndex) {
        OpenedFile o = openModel(files_, model);
        o.loader->setFileIndex(fileIndex);
        l->attachMapFile(o.loader);
        return o;
    }

    SmdFiles files_;
};

TEST_F(SMDFeatureLoaderTest, EqualOffsetsOfTwoFilesGetTheirOwnIdsAndRegistries) {
    const SMDFeatureLoaderPtr l = loaderNamed("shared");
    const OpenedFile first = attach(l, partModel(), 0);
    const OpenedFile second = attach(l, partModel(), 1);
    l->loadFilteredBlock(block({everywhere(nullptr)}));
    const FeatureCollectionPtr c = l->getCollection(str("anything"));
    EXPECT_EQ(text(c->getName()), "shared.shared");
    EXPECT_EQ(c->getFeatureCount(), 4);
    const std::int64_t offset = static_cast<std::int64_t>(first.layout.records[1].offset);
    EXPECT_EQ(second.layout.records[1].offset, first.layout.records[1].offset);
    const FeaturePtr inFirst = c->getFeature(offset);
    const FeaturePtr inSecond = c->getFeature(offset + 4294967295LL);
    ASSERT_FALSE(inFirst.isNull());
    ASSERT_FALSE(inSecond.isNull());
    // An edited feature (negative id) and one of an id naming no attached file are left out.
    const FeaturePtr edited(new feature::Feature());
    edited->id = -5;
    edited->type = str("c");
    const feature::smd::ShapePartPtr editedPart(new feature::smd::ShapePart());
    editedPart->partId = 7;
    edited->shape = editedPart;
    c->add(edited);
    const FeaturePtr foreign(new feature::Feature());
    foreign->id = 3 * 4294967295LL + 10;
    foreign->type = str("c");
    const feature::smd::ShapePartPtr foreignPart(new feature::smd::ShapePart());
    foreignPart->partId = 7;
    foreign->shape = foreignPart;
    c->add(foreign);
    first.loader->clearPartRegistry();
    second.loader->clearPartRegistry();
    l->setActiveRequests(block({everywhere(nullptr)})->requests);
    EXPECT_EQ(lang::ObjectPtr(first.loader->partRegistry->get(7)).get(), lang::ObjectPtr(inFirst).get());
    EXPECT_EQ(lang::ObjectPtr(second.loader->partRegistry->get(7)).get(), lang::ObjectPtr(inSecond).get());
}

TEST_F(SMDFeatureLoaderTest, UnsharedFilesFillCollectionsNamedAfterThem) {
    const SMDFeatureLoaderPtr l = loaderNamed("own");
    l->sharedCollection = false;
    const OpenedFile first = attach(l, partModel(), 0);
    const OpenedFile second = attach(l, partModel(), 0);
    l->loadFilteredBlock(block({everywhere(nullptr)}));
    EXPECT_EQ(text(first.loader->getCollection()->getName()), "own." + text(first.loader->getName()));
    EXPECT_EQ(first.loader->getCollection()->getFeatureCount(), 2);
    EXPECT_EQ(second.loader->getCollection()->getFeatureCount(), 2);
    EXPECT_NE(first.loader->getCollection().get(), second.loader->getCollection().get());
    // The rebuild finds each file's part in its own collection.
    first.loader->clearPartRegistry();
    l->setActiveRequests(block({everywhere(nullptr)})->requests);
    EXPECT_FALSE(lang::ObjectPtr(first.loader->partRegistry->get(7)).isNull());
    // After useSharedCollection a new file goes to the loader's collection.
    l->useSharedCollection();
    const OpenedFile third = attach(l, partModel(), 0);
    EXPECT_EQ(text(third.loader->getCollection()->getName()), "own.own");
}

TEST_F(SMDFeatureLoaderTest, TheExtentIncludesEveryAttachedFile) {
    const SMDFeatureLoaderPtr l = loaderNamed("extent");
    const geo::BoundingBoxPtr box(new geo::BoundingBox());
    EXPECT_TRUE(l->getDataBoundingBox(box));
    EXPECT_TRUE(box->isEmpty());
    attach(l, partModel({"a", "c"}, 0), 0);
    attach(l, partModel({"a", "c"}, 100), 1);
    l->getDataBoundingBox(box);
    EXPECT_DOUBLE_EQ(box->x, 10);
    EXPECT_DOUBLE_EQ(box->width, 130);
    attach(l, partModel({"a", "c"}, 1000), 2);
    l->getDataBoundingBox(box);
    EXPECT_DOUBLE_EQ(box->x, 10);
    EXPECT_DOUBLE_EQ(box->width, 1030);
    EXPECT_DOUBLE_EQ(box->height, 30);
}

TOLV_DECLARE_PTR(OriginMeasure, lang::ObjectPtr);
class OriginMeasure : public lang::Extends<OriginMeasure, lang::Object, feature::vicinity::VicinityMeasure> {
    TOLV_CLASS(OriginMeasure, "velmo.test.OriginMeasure", None)
public:
    double distance(double minX, double minY, double, double) override { return minX + minY; }
};

bool isEmptyAnswer(const feature::vicinity::VicinityFeatureEnumerationPtr& e) {
    return e.getObject() ==
           feature::vicinity::VicinityFeatureEnumerationPtr(feature::vicinity::EmptyVicinityFeatureEnumeration::instance()).getObject();
}

TEST_F(SMDFeatureLoaderTest, QueriesReachTheFirstFileOnly) {
    const SMDFeatureLoaderPtr l = loaderNamed("q");
    const feature::vicinity::VicinityMeasurePtr m(lang::ObjectPtr(new OriginMeasure()));
    const lang::StringArrayPtr z(new lang::StringArray(1));
    (*z)[0] = str("z");
    const lang::StringArrayPtr a(new lang::StringArray(1));
    (*a)[0] = str("a");
    EXPECT_TRUE(isEmptyAnswer(l->findNearestFeatures(a, m)));
    EXPECT_EQ(l->findNames(feature::names::NameQueryPtr()).getObject(),
              feature::names::NameEnumerationPtr(feature::names::EmptyNameEnumeration::instance()).getObject());
    attach(l, partModel({"a", "c"}), 0);
    SmdWriter::FeatureFile withZ = partModel({"a", "c", "z"});
    withZ.sections.push_back({{"z"}, {}});
    withZ.features.push_back(modelFeature("z", {{5, 5, kPoint}}));
    attach(l, withZ, 1);
    EXPECT_TRUE(isEmptyAnswer(l->findNearestFeatures(z, m)));
    const util::holder::DoubleHolderPtr d(new util::holder::DoubleHolder());
    const feature::vicinity::VicinityFeatureEnumerationPtr found = l->findNearestFeatures(a, m);
    ASSERT_FALSE(isEmptyAnswer(found));
    EXPECT_EQ(text(found->nextFeature(d)->type), "a");
    EXPECT_DOUBLE_EQ(d->value, 20.0);
    // No name index in the first file.
    EXPECT_EQ(l->findNames(feature::names::NameQueryPtr()).getObject(),
              feature::names::NameEnumerationPtr(feature::names::EmptyNameEnumeration::instance()).getObject());
    l->setVicinityEnabled(false);
    EXPECT_TRUE(isEmptyAnswer(l->findNearestFeatures(a, m)));
}

TEST_F(SMDFeatureLoaderTest, AFileThatFailsIsLoggedAndTheOthersLoad) {
    const velmo::test::CapturingLogWriterPtr log = velmo::test::CapturingLogWriter::install();
    const SMDFeatureLoaderPtr l = loaderNamed("broken");
    // The first file is cut short: its section runs past the end.
    SmdWriter w;
    w.featureFile(partModel());
    w.truncate(w.size() - 2);
    const SMDLoaderPtr cut = files_.open(w);
    l->attachMapFile(cut);
    const OpenedFile good = attach(l, partModel({"a", "c"}, 50), 1);
    l->loadFilteredBlock(block({everywhere(nullptr)}));
    const FeatureCollectionPtr c = l->getCollection(str("broken"));
    EXPECT_FALSE(c->getFeature(good.layout.records[0].id(1)).isNull());
    EXPECT_FALSE(c->getFeature(good.layout.records[1].id(1)).isNull());
    ASSERT_FALSE(log->entries().empty());
    EXPECT_EQ(log->entries().back().message, "error when loading features from " + text(cut->getName()));
    ASSERT_FALSE(log->entries().back().throwable.isNull());
    EXPECT_EQ(text(log->entries().back().throwable->getMessage()).rfind("malformed smd file: section end", 0), 0u);
    ::com::kest::debug::Debug::setLogWriter({});
}

TEST_F(SMDFeatureLoaderTest, FreeMemoryKeepsTheFilesAndRemoveAllClosesThem) {
    const SMDFeatureLoaderPtr l = loaderNamed("mem");
    const OpenedFile o = attach(l, partModel(), 0);
    l->loadFilteredBlock(block({everywhere(nullptr)}));
    const FeatureCollectionPtr c = l->getCollection(str("mem"));
    EXPECT_EQ(c->getFeatureCount(), 2);
    l->freeMemory();
    EXPECT_EQ(c->getFeatureCount(), 0);
    EXPECT_EQ(l->mapFiles->size, 1);
    EXPECT_EQ(o.loader->nodeCache->current->size() + o.loader->nodeCache->previous->size(), 0);
    l->loadFilteredBlock(block({everywhere(nullptr)}));
    EXPECT_EQ(c->getFeatureCount(), 2);
    l->removeAllMapFiles();
    EXPECT_EQ(l->mapFiles->size, 0);
    EXPECT_EQ(c->getFeatureCount(), 0);
    EXPECT_EQ(velmo::test::failureOf<::tolv::base::java::io::IOExceptionPtr>([&] { o.loader->getReader()->seek(0); }),
              "invalid file descriptor");
    l->loadFilteredBlock(block({everywhere(nullptr)}));
    EXPECT_EQ(c->getFeatureCount(), 0);
}

TEST_F(SMDFeatureLoaderTest, ARefusedBlockFlushesTheCachesAndADefaultCollectionReachesEveryFile) {
    const SMDFeatureLoaderPtr l = loaderNamed("flush");
    const OpenedFile first = attach(l, partModel(), 0);
    const OpenedFile second = attach(l, partModel(), 1);
    l->loadFilteredBlock(block({everywhere(nullptr)}));
    EXPECT_GT(first.loader->nodeCache->current->size(), 0);
    l->blockRefused();
    for (const OpenedFile* o : {&first, &second}) {
        EXPECT_EQ(o->loader->nodeCache->current->size() + o->loader->nodeCache->previous->size(), 0);
    }
    const FeatureCollectionPtr given = collectionNamed("given");
    EXPECT_TRUE(l->setDefaultCollection(given));
    EXPECT_EQ(first.loader->getCollection().get(), given.get());
    EXPECT_EQ(second.loader->getCollection().get(), given.get());
    l->loadFilteredBlock(block({everywhere(nullptr)}));
    EXPECT_EQ(given->getFeatureCount(), 4);
}

TEST_F(SMDFeatureLoaderTest, DisposeClosesTheFilesAndLaterCallsFindNone) {
    const SMDFeatureLoaderPtr l = loaderNamed("gone");
    const OpenedFile o = attach(l, partModel(), 0);
    l->dispose();
    EXPECT_EQ(l->mapFiles->size, 0);
    EXPECT_TRUE(o.loader->getCollection().isNull());
    EXPECT_EQ(velmo::test::failureOf<::tolv::base::java::io::IOExceptionPtr>([&] { o.loader->getReader()->seek(0); }),
              "invalid file descriptor");
    l->loadFilteredBlock(block({everywhere(nullptr)}));
    const lang::StringArrayPtr a(new lang::StringArray(1));
    (*a)[0] = str("a");
    EXPECT_TRUE(isEmptyAnswer(l->findNearestFeatures(a, feature::vicinity::VicinityMeasurePtr(lang::ObjectPtr(new OriginMeasure())))));
}

}  // namespace
