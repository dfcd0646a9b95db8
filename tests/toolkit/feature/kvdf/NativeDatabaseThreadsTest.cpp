// The native map-file loader inside a feature database under concurrent use: loading threads,
// a requester, a painter walking the features under the database monitor through a native
// projection view, a host calling the C interface on the loader's engine database, and a thread
// that replaces the native source while it loads. An SMD and an SDF source load beside it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The database first: the recording listeners use its complete types.
#include "toolkit/feature/FeatureDatabase.h"
#include "AdapterFixture.h"
#include "capi/include/velmosdkqt/quor.h"
#include "capi/src/ApiLock.h"
#include "capi/src/HostEntries.h"
#include "support/NativeFeatureMap.h"
#include "support/RecordingFeatureListeners.h"
#include "support/RuntimeThreads.h"
#include "support/SdfValues.h"
#include "support/SmdWriter.h"
#include "support/WaitFor.h"
#include "support/Watchdog.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "toolkit/feature/FeatureEnumeration.h"
#include "toolkit/feature/kvdf/FastKVDFFeatureLoader.h"
#include "toolkit/feature/loader/FeatureLoadBlock.h"
#include "toolkit/feature/loader/RequestEvent.h"
#include "toolkit/feature/sdf/SDFFeatureLoader.h"
#include "toolkit/geo/DoublePoint.h"
#include "toolkit/geo/ProjectionProj4.h"
#include "toolkit/layout/street/transform/Proj4NativeTransformation.h"
#include "toolkit/util/locator/FileResourceLocator.h"

namespace {

namespace feature = ::com::kest::map::tarnel::feature;
namespace geo = ::com::kest::map::tarnel::geo;
namespace lang = ::tolv::base::java::lang;
namespace util = ::com::kest::map::tarnel::util;
using com::kest::quor::capi::ApiLock;
using com::kest::quor::capi::apiMutex;
using feature::loader::RequestEvent;
using plinqo::FastKVDFFeatureLoader;
using plinqo::FastKVDFFeatureLoaderPtr;
using velmo::test::RecordingRequestListener;
using velmo::test::RecordingRequestListenerPtr;
using velmo::test::str;
using velmo::test::kvdf::request;
using velmo::test::kvdf::requests;
using velmo::testsupport::NativeFeatureMap;

feature::loader::FeatureLoadBlockPtr view(double x, double y, double w, double h) {
    return feature::loader::FeatureLoadBlockPtr(new feature::loader::FeatureLoadBlock(
        requests({request(NativeFeatureMap::kAreaCode, {{x, y, w, h}}), request(NativeFeatureMap::kRoadCode, {{x, y, w, h}}),
                  request(NativeFeatureMap::kPoiCode, {{x, y, w, h}}), request("t1", {{x, y, w, h}}),
                  request("sdfpoi", {{x, y, w, h}})})));
}

int countOf(const RecordingRequestListenerPtr& r, std::int32_t kind) {
    int n = 0;
    for (std::int32_t k : r->kinds()) n += k == kind ? 1 : 0;
    return n;
}
bool ended(const RecordingRequestListenerPtr& r) {
    return countOf(r, RequestEvent::REQUESTS_DONE) + countOf(r, RequestEvent::REQUESTS_ABORTED) +
               countOf(r, RequestEvent::REQUESTS_ERROR) > 0;
}

TEST(NativeDatabaseThreads, LoadingPaintingHostCallsAndReplacingTheSourceRaceSafely) {
    velmo::testsupport::TempDir dir;
    std::filesystem::create_directories(dir.path() / "native");
    std::filesystem::create_directories(dir.path() / "native2");
    std::filesystem::create_directories(dir.path() / "maps");
    velmo::testsupport::TempDir nativeDir;
    NativeFeatureMap::builder().write(nativeDir);
    std::filesystem::copy(nativeDir.file("main.kvdf"), dir.path() / "native" / "main.kvdf");
    std::filesystem::copy(nativeDir.file("main.kvdf"), dir.path() / "native2" / "other.kvdf");
    velmo::test::SmdWriter::Generated g;
    g.seed = 3;
    g.records = 400;
    g.maxPoints = 8;
    velmo::test::SmdWriter smd;
    smd.featureFile(velmo::test::SmdWriter::generatedFile(g));
    smd.writeTo((dir.path() / "maps/city.smd").string());

    const util::locator::StreamLocatorPtr locator(
        lang::ObjectPtr(new util::locator::FileResourceLocator(str(dir.path().string().c_str()))));
    const feature::FeatureDatabasePtr db(new feature::FeatureDatabase());
    db->init(velmo::test::parsedText("featureSources = { native = { class = \"plinqo.FastKVDFFeatureLoader\" directory = "
                                     "\"native\" } maps = { type = \"smdFile\" directory = \"maps\" } "
                                     "inline = { class = \"com.kest.map.tarnel.feature.sdf.SDFFeatureLoader\" features = [ "
                                     "{ type = \"sdfpoi\" point = \"0.001 33.75\" name = \"a\" } "
                                     "{ type = \"sdfpoi\" point = \"0.002 33.751\" } "
                                     "{ type = \"sdfroad\" polyline = \"(0,33.74) (0.01,33.75)\" } ] } }"),
             locator);
    const FastKVDFFeatureLoaderPtr first(db->getLoader(str("native")));
    ASSERT_FALSE(first.isNull());
    ASSERT_NE(first->getDatabase(), nullptr);
    std::atomic<bool> replaced{false};

    const velmo::test::Watchdog watchdog(std::chrono::seconds(60));
    std::mutex listenersMutex;
    std::vector<RecordingRequestListenerPtr> listeners;
    const auto loadAsync = [&](const feature::loader::FeatureLoadBlockPtr& b) {
        const RecordingRequestListenerPtr r(new RecordingRequestListener());
        db->loadAsync(b, r->asListener());
        std::lock_guard<std::mutex> lock(listenersMutex);
        listeners.push_back(r);
    };
    const geo::ProjectionPtr gk = geo::ProjectionProj4::gaussKrueger3();
    velmo::test::onRuntimeThreads(5, [&](int t) {
        if (t == 0) {
            for (int i = 0; i < 20; ++i) loadAsync(view(-0.01 + (i % 4) * 0.002, 33.74, 0.02, 0.02));
        } else if (t == 1) {
            for (int i = 0; i < 16; ++i) {
                const feature::loader::FeatureLoadBlockPtr b = view(-0.01, 33.74, 0.03, 0.03);
                loadAsync(b);
                if (i % 3 == 0) db->abort(b);
                db->load(view(-0.005, 33.745, 0.02, 0.02));
                const geo::BoundingBoxPtr box(new geo::BoundingBox());
                db->getBoundingBox(box);
                db->setActiveRequests(b->requests);
                if (i % 4 == 1) db->clearAll();
                db->setCoreProjection(i % 2 == 0 ? gk : geo::ProjectionPtr());
            }
            db->setCoreProjection(geo::ProjectionPtr());
        } else if (t == 2) {
            // The painter: the database monitor first, then the engine's mutex inside each
            // conversion of the native projection view.
            const com::kest::map::tarnel::layout::street::transform::Proj4NativeTransformationPtr paint(
                new com::kest::map::tarnel::layout::street::transform::Proj4NativeTransformation());
            for (int i = 0; i < 30; ++i) {
                lang::MonitorGuard held(db);
                const auto collections = db->getCollections();
                for (lang::ObjectPtr o = collections->nextElement(); !o.isNull(); o = collections->nextElement()) {
                    const feature::FeatureCollectionPtr c(o);
                    const feature::FeatureEnumerationPtr all = c->getFeatures();
                    for (feature::FeaturePtr f = all->nextFeature(); !f.isNull(); f = all->nextFeature()) {
                        const geo::BoundingBoxPtr box(new geo::BoundingBox());
                        f->getShape()->getBoundingBox(box);
                        const geo::DoublePointPtr p(new geo::DoublePoint(box->x, box->y));
                        paint->convert(geo::ProjectionPtr(), gk, p);
                    }
                }
            }
        } else if (t == 3) {
            // A host of the C interface on the loader's engine database, which stays valid while
            // the mutex is held.
            QUOR_Point* point = QUOR_pointNew();
            for (int i = 0; i < 40; ++i) {
                const FastKVDFFeatureLoaderPtr l(db->getLoader(str(replaced ? "native2" : "native")));
                ApiLock lock(apiMutex());
                QUOR_pointSetCoordinates(point, 0.001, 33.75, 0.0);
                (void)QUOR_pointX(point);
                if (l.isNull() || l->getDatabase() == nullptr) continue;
                QUOR_Filter* filter = QUOR_filterNew();
                QUOR_filterAddTypeCode(filter, NativeFeatureMap::kPoiCode);
                QUOR_Search* search =
                    QUOR_searchNew(com::kest::quor::capi::databaseHandle(l->getDatabase()), QUOR_constantGet("QUOR_SEARCH_POINT"));
                for (bool on = QUOR_searchBegin(search, filter); on; on = QUOR_searchNext(search)) {
                }
                QUOR_searchFree(search);
                QUOR_filterFree(filter);
            }
            QUOR_pointFree(point);
        } else {
            // Replaces the native source while the others load through it.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            const FastKVDFFeatureLoaderPtr fresh(new FastKVDFFeatureLoader());
            fresh->setName(str("native2"));
            fresh->init(velmo::test::parsedText("directory = \"native2\""), locator);
            db->removeLoader(str("native"));
            first->dispose();
            db->addLoader(fresh);
            replaced = true;
            for (int i = 0; i < 5; ++i) loadAsync(view(-0.01, 33.74, 0.02, 0.02));
        }
    });
    std::vector<RecordingRequestListenerPtr> all;
    {
        std::lock_guard<std::mutex> lock(listenersMutex);
        all = listeners;
    }
    for (const RecordingRequestListenerPtr& r : all) ASSERT_TRUE(velmo::test::waitFor([&] { return ended(r); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    for (const RecordingRequestListenerPtr& r : all) {
        EXPECT_EQ(countOf(r, RequestEvent::REQUESTS_DONE) + countOf(r, RequestEvent::REQUESTS_ABORTED), 1);
        EXPECT_EQ(countOf(r, RequestEvent::REQUESTS_ERROR), 0);
        EXPECT_LE(countOf(r, RequestEvent::REQUESTS_STARTED), 1);
    }
    EXPECT_EQ(first->getDatabase(), nullptr) << "the replaced loader's engine database is freed";
    db->load(view(-0.01, 33.74, 0.02, 0.02));
    EXPECT_GT(db->getLoader(str("native2"))->getDefaultCollection()->getFeatureCount(), 0);
    // The SDF source imported its whole text once, beside the native and SMD sources.
    const feature::sdf::SDFFeatureLoaderPtr inlineSource(db->getLoader(str("inline")));
    ASSERT_FALSE(inlineSource.isNull());
    EXPECT_EQ(inlineSource->getDefaultCollection()->getFeatureCount(), 3);
    db->dispose();
}

}  // namespace
