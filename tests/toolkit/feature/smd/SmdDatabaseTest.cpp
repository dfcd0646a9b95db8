// The map-file loaders inside a feature database configured from text, and under concurrent use.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "LoadingFixtures.h"
// The database first: the recording listeners use its complete types.
#include "toolkit/feature/FeatureDatabase.h"
#include "toolkit/feature/loader/FeatureLoader.h"
#include "support/RecordingFeatureListeners.h"
#include "support/RuntimeThreads.h"
#include "support/SdfValues.h"
#include "support/TemporaryDirectory.h"
#include "support/WaitFor.h"
#include "support/Watchdog.h"
#include "toolkit/feature/FeatureDatabase.h"
#include "toolkit/feature/loader/RequestEvent.h"
#include "toolkit/feature/names/Name.h"
#include "toolkit/feature/names/NameQuery.h"
#include "toolkit/feature/smd/SMDFeatureLoader.h"
#include "toolkit/feature/vicinity/WGS84VicinityMeasure.h"
#include "toolkit/util/holder/DoubleHolder.h"
#include "toolkit/util/locator/FileResourceLocator.h"

namespace {

namespace lang = ::tolv::base::java::lang;
namespace feature = ::com::kest::map::tarnel::feature;
namespace util = ::com::kest::map::tarnel::util;
using namespace velmo::test::smd;
using feature::loader::RequestEvent;
using feature::smd::SMDFeatureLoaderPtr;
using velmo::test::RecordingRequestListener;
using velmo::test::RecordingRequestListenerPtr;
using velmo::test::SmdWriter;

constexpr double kDegrees = 1e-5;

using velmo::test::Watchdog;

// Great-circle metres by the haversine formula on the sphere of radius 6371009 m.
double haversine(double lon1, double lat1, double lon2, double lat2) {
    const double r = 6371009.0;
    const double rad = M_PI / 180.0;
    const double dlat = (lat2 - lat1) * rad;
    const double dlon = (lon2 - lon1) * rad;
    const double a = std::sin(dlat / 2) * std::sin(dlat / 2) +
                     std::cos(lat1 * rad) * std::cos(lat2 * rad) * std::sin(dlon / 2) * std::sin(dlon / 2);
    return 2 * r * std::asin(std::sqrt(a));
}

// Points of type poi and lines of type road around 10..10.1 E, 50..50.1 N, named "P<i>".
SmdWriter::FeatureFile cityModel(std::int32_t shift) {
    SmdWriter::FeatureFile f;
    f.precision = kDegrees;
    f.typecodes = {"poi", "road"};
    f.propertyNames = {"name"};
    f.sections = {{{"poi"}, {}}, {{"road"}, {}}};
    for (std::int32_t i = 0; i < 12; ++i) {
        const std::int32_t x = 1000000 + shift + i * 731;
        const std::int32_t y = 5000000 + (i * 389) % 5000;
        f.features.push_back(modelFeature("poi", {{x, y, kPoint}}, {{"name", "P" + std::to_string(i)}}));
        f.features.push_back(modelFeature("road", {{x, y, kLine}, {x + 50, y + 20, kContinue}}, {{"name", "R" + std::to_string(i)}}));
    }
    return f;
}

std::string sources(const std::string& extra = "") {
    return "featureSources = { maps = { type = \"smdFile\" directory = \"maps\" " + extra + "} }";
}

FeatureLoadRequestPtr view(double x, double y, double w, double h) { return request(nullptr, x, y, w, h); }

class SmdDatabaseTest : public ::testing::Test {
protected:
    feature::FeatureDatabasePtr configured(const std::string& text) {
        db_->init(velmo::test::parsedText(text), util::locator::StreamLocatorPtr(lang::ObjectPtr(
                                                    new util::locator::FileResourceLocator(str(dir_.path().string())))));
        return db_;
    }
    SMDFeatureLoaderPtr loader() { return SMDFeatureLoaderPtr(db_->getLoader(str("maps"))); }
    RecordingRequestListenerPtr loadAsync(const FeatureLoadBlockPtr& b) {
        const RecordingRequestListenerPtr r(new RecordingRequestListener());
        db_->loadAsync(b, r->asListener());
        return r;
    }
    static bool ended(const RecordingRequestListenerPtr& r) {
        for (std::int32_t k : r->kinds()) {
            if (k == RequestEvent::REQUESTS_DONE || k == RequestEvent::REQUESTS_ABORTED || k == RequestEvent::REQUESTS_ERROR) return true;
        }
        return false;
    }
    static int countOf(const RecordingRequestListenerPtr& r, std::int32_t kind) {
        int n = 0;
        for (std::int32_t k : r->kinds()) n += k == kind ? 1 : 0;
        return n;
    }

    velmo::test::TemporaryDirectory dir_;
    const feature::FeatureDatabasePtr db_{new feature::FeatureDatabase()};
    struct Disposer {
        feature::FeatureDatabasePtr db;
        ~Disposer() { db->dispose(); }
    } disposer_{db_};
};

TEST_F(SmdDatabaseTest, ASourceOfTypeSmdFileLoadsBothFilesOfItsDirectory) {
    std::filesystem::create_directories(dir_.path() / "maps");
    SmdWriter one;
    const SmdWriter::FeatureFile firstModel = cityModel(0);
    const SmdWriter::FeatureFileLayout first = one.featureFile(firstModel);
    // The first file's name index: "P3" names its third point, by record offset.
    SmdWriter::NameNode root;
    root.children = {{"P3", {static_cast<std::int64_t>(first.records[6].offset)}, {}, {}, {}, {}}};
    one.nameIndexSection({{"/default", 1, root, {}}});
    one.writeTo((dir_.path() / "maps/a.smd").string());
    SmdWriter two;
    const SmdWriter::FeatureFile secondModel = cityModel(300000);
    const SmdWriter::FeatureFileLayout second = two.featureFile(secondModel);
    two.writeTo((dir_.path() / "maps/b.smd").string());
    configured(sources());
    ASSERT_FALSE(loader().isNull());
    ASSERT_EQ(loader()->mapFiles->size, 2);

    const auto loadAll = [&] {
        const RecordingRequestListenerPtr r = loadAsync(block({view(9, 49, 5, 3)}));
        EXPECT_TRUE(velmo::test::waitFor([&] { return ended(r); }));
        EXPECT_EQ(countOf(r, RequestEvent::REQUESTS_STARTED), 1);
        EXPECT_EQ(countOf(r, RequestEvent::REQUESTS_DONE), 1);
        const FeatureCollectionPtr c = loader()->getCollection(loader()->getName());
        EXPECT_EQ(c->getFeatureCount(), 48);
        for (std::int64_t fileIndex : {0, 1}) {
            const SmdWriter::FeatureFile& model = fileIndex == 0 ? firstModel : secondModel;
            const SmdWriter::FeatureFileLayout& layout = fileIndex == 0 ? first : second;
            for (std::size_t i = 0; i < model.features.size(); ++i) {
                const FeaturePtr f = c->getFeature(layout.records[i].id(fileIndex));
                ASSERT_FALSE(f.isNull()) << fileIndex << " " << i;
                expectModel(f, model.features[i], kDegrees, {"name"});
                // Editable collection of the file-set loader: changeable features.
                EXPECT_EQ(f->flags, 1);
            }
        }
    };
    loadAll();

    const feature::names::NameQueryPtr q(new feature::names::NameQuery(lang::StringPtr(), str("P3")));
    const feature::names::NameEnumerationPtr names = db_->findNames(q);
    const feature::names::NamePtr name(new feature::names::Name());
    ASSERT_TRUE(names->next(name));
    EXPECT_EQ(text(name->name), "P3");
    ASSERT_EQ(name->fidCount, 1);
    EXPECT_EQ(name->fids->data[0], static_cast<std::int64_t>(first.records[6].offset));
    EXPECT_FALSE(names->next(name));

    // Nearest first from a point west of the first file's points: only the first file answers.
    const double qx = 9.9;
    const double qy = 50.01;
    const lang::StringArrayPtr poi(new lang::StringArray(1));
    (*poi)[0] = str("poi");
    const auto near = db_->findNearestFeatures(
        poi, feature::vicinity::VicinityMeasurePtr(lang::ObjectPtr(new feature::vicinity::WGS84VicinityMeasure(qx, qy))));
    const util::holder::DoubleHolderPtr d(new util::holder::DoubleHolder());
    std::vector<double> distances;
    std::map<std::string, double> expected;
    for (std::size_t i = 0; i < firstModel.features.size(); i += 2) {
        const auto& p = firstModel.features[i].points[0];
        expected[firstModel.features[i].properties[0].second] = haversine(qx, qy, p.x * kDegrees, p.y * kDegrees);
    }
    for (FeaturePtr f = near->nextFeature(d); !f.isNull(); f = near->nextFeature(d)) {
        const std::string n = property(f, "name");
        ASSERT_EQ(expected.count(n), 1u) << n;
        EXPECT_NEAR(d->value, expected[n], 1e-6 * expected[n] + 1e-3) << n;
        if (!distances.empty()) {
            EXPECT_GE(d->value, distances.back());
        }
        distances.push_back(d->value);
    }
    EXPECT_EQ(distances.size(), 12u);

    db_->clearAll();
    EXPECT_EQ(loader()->getCollection(loader()->getName())->getFeatureCount(), 0);
    loadAll();
}

// A generated file of many records in one directory.
void writeLargeFile(const velmo::test::TemporaryDirectory& dir, std::size_t records) {
    std::filesystem::create_directories(dir.path() / "maps");
    SmdWriter::Generated g;
    g.seed = 7;
    g.records = records;
    g.extent = 100000;
    g.maxPoints = 12;
    SmdWriter::FeatureFile f = SmdWriter::generatedFile(g);
    f.precision = kDegrees;
    SmdWriter w;
    w.featureFile(f);
    SmdWriter::NameNode root;
    root.children = {{"name", {1, 2, 3}, {}, {}, {}, {}}};
    w.nameIndexSection({{"/default", 1, root, {}}});
    w.writeTo((dir.path() / "maps/large.smd").string());
}

TEST_F(SmdDatabaseTest, RequestsQueriesAndClearsRaceWithLoadingSafely) {
    writeLargeFile(dir_, 6000);
    configured(sources());
    ASSERT_EQ(loader()->mapFiles->size, 1);
    const Watchdog watchdog(std::chrono::seconds(240));
    std::mutex listenersMutex;
    std::vector<RecordingRequestListenerPtr> listeners;
    const auto track = [&](const RecordingRequestListenerPtr& r) {
        std::lock_guard<std::mutex> lock(listenersMutex);
        listeners.push_back(r);
    };
    // Runtime threads: the listeners ask for the current thread. 0 loads views, 1 is the
    // requester, 2 steps the queries' enumerations.
    velmo::test::onRuntimeThreads(3, [&](int t) {
        if (t == 0) {
            for (int i = 0; i < 20; ++i) track(loadAsync(block({view((i % 4) * 0.25, 0, 0.5, 1.0)})));
        } else if (t == 1) {
            for (int i = 0; i < 30; ++i) {
                const double x = (i % 5) * 0.2;
                const FeatureLoadBlockPtr b = block({view(x, x, 0.3, 0.3)});
                track(loadAsync(b));
                db_->clearAll();
                db_->setActiveRequests(b->requests);
                const geo::BoundingBoxPtr box(new geo::BoundingBox());
                db_->getBoundingBox(box);
                if (i % 3 == 0) db_->abort(b);
            }
        } else {
            const lang::StringArrayPtr types(new lang::StringArray(1));
            (*types)[0] = str("t1");
            const util::holder::DoubleHolderPtr d(new util::holder::DoubleHolder());
            for (int i = 0; i < 20; ++i) {
                const auto near = db_->findNearestFeatures(
                    types, feature::vicinity::VicinityMeasurePtr(lang::ObjectPtr(new feature::vicinity::WGS84VicinityMeasure(0.5, 0.5))));
                for (int k = 0; k < 50 && !near->nextFeature(d).isNull(); ++k) {
                }
                const auto names =
                    db_->findNames(feature::names::NameQueryPtr(new feature::names::NameQuery(lang::StringPtr(), str("na"))));
                const feature::names::NamePtr n(new feature::names::Name());
                while (names->next(n)) {
                }
            }
        }
    });
    std::vector<RecordingRequestListenerPtr> all;
    {
        std::lock_guard<std::mutex> lock(listenersMutex);
        all = listeners;
    }
    for (const RecordingRequestListenerPtr& r : all) {
        ASSERT_TRUE(velmo::test::waitFor([&] { return ended(r); }, std::chrono::seconds(200)));
    }
    // Let late events arrive, then each request has ended exactly once, without an error.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    for (const RecordingRequestListenerPtr& r : all) {
        EXPECT_EQ(countOf(r, RequestEvent::REQUESTS_DONE) + countOf(r, RequestEvent::REQUESTS_ABORTED), 1);
        EXPECT_EQ(countOf(r, RequestEvent::REQUESTS_ERROR), 0);
        EXPECT_LE(countOf(r, RequestEvent::REQUESTS_STARTED), 1);
    }
}

TEST_F(SmdDatabaseTest, ALoaderRemovedAndDisposedWhileLoadingClosesItsFilesAfterTheBlock) {
    writeLargeFile(dir_, 6000);
    configured(sources());
    const SMDFeatureLoaderPtr l = loader();
    const SMDLoaderPtr file(l->mapFiles->array->data[0]);
    const Watchdog watchdog(std::chrono::seconds(240));
    const RecordingRequestListenerPtr r = loadAsync(block({view(-1, -1, 3, 3)}));
    ASSERT_TRUE(velmo::test::waitFor([&] { return countOf(r, RequestEvent::REQUESTS_STARTED) == 1; }));
    db_->removeLoader(str("maps"));
    l->dispose();
    EXPECT_EQ(l->mapFiles->size, 0);
    EXPECT_TRUE(file->getCollection().isNull());
    ASSERT_TRUE(velmo::test::waitFor([&] { return ended(r); }, std::chrono::seconds(200)));
    // Nothing reads the closed file afterwards: a direct load finds no file.
    l->loadFilteredBlock(block({view(-1, -1, 3, 3)}));
    EXPECT_EQ(l->mapFiles->size, 0);
}

}  // namespace
