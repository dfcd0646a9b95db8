#include "toolkit/feature/kvdf/FastKVDFFile2.h"

#include <string>
#include <vector>

#include "capi/src/ApiLock.h"
#include "capi/src/HostEntries.h"
#include "engine/access/Database.h"
#include "tolv/base/java/io/File.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "toolkit/feature/FeatureCollection.h"
#include "toolkit/feature/kvdf/ElementViews.h"
#include "toolkit/feature/kvdf/FeatureConstruction.h"
#include "toolkit/feature/kvdf/MapFilePath.h"
#include "toolkit/util/locator/FileLocator.h"

namespace com::kest::map::tarnel::feature::kvdf {

namespace access = com::kest::quor::access;
namespace lang = ::tolv::base::java::lang;
using com::kest::quor::capi::ApiLock;
using com::kest::quor::capi::apiMutex;

namespace {

constexpr std::int32_t kPrivateCacheSize = 0x200000;

[[noreturn]] void throwNoCopy() {
    // Not const: a thrown const char* would escape a catch (char*).
    static char text[] = "no copy of FastKVDFFile2 allowed";
    throw static_cast<char*>(text);
}

// Ends a search's run and gives back its tile, also when a pass is left by an exception.
template <class Search>
class PassEnd {
public:
    explicit PassEnd(Search& s) : search_(s) {}
    ~PassEnd() { search_.stop(); }
    PassEnd(const PassEnd&) = delete;
    PassEnd& operator=(const PassEnd&) = delete;

private:
    Search& search_;
};

}  // namespace

FastKVDFFile2::FastKVDFFile2(const loader::WorkerThreadFeatureLoaderPtr& owner, const lang::StringArrayPtr& fileNames,
                             const util::locator::StreamLocatorPtr& locator, access::Database* db)
    : loader(owner) {
    lang::ConstructionGuard guard(this);
    {
        ApiLock lock(apiMutex());
        if (db == nullptr) {
            db = com::kest::quor::capi::createDatabase(kPrivateCacheSize);
            if (db == nullptr) throw std::bad_alloc();
            ownsDatabase_ = true;
        }
        try {
            query_ = std::make_unique<FastKVDFQuery>(db);
        } catch (...) {
            if (ownsDatabase_) com::kest::quor::capi::freeDatabase(db);
            throw;
        }
    }
    if (!fileNames.isNull()) addMapFiles(fileNames, locator);
}

FastKVDFFile2::FastKVDFFile2(const FastKVDFFile2& other) : Extends(other) { throwNoCopy(); }

FastKVDFFile2::~FastKVDFFile2() {
    if (query_ == nullptr) return;
    ApiLock lock(apiMutex());
    access::Database* db = query_->database.exchange(nullptr);
    query_.reset();
    if (ownsDatabase_) com::kest::quor::capi::freeDatabase(db);
}

void FastKVDFFile2::addMapFiles(const lang::StringArrayPtr& fileNames, const util::locator::StreamLocatorPtr& locator) {
    if (fileNames.isNull() || locator.isNull()) return;
    const lang::ObjectPtr object = locator.objectPtr();
    if (!lang::Object::instanceOf(object, util::locator::FileLocator::classInfo().get())) return;
    const util::locator::FileLocatorPtr files(object);
    // Resolved before the engine's mutex is taken: the locator is toolkit code.
    std::vector<std::string> paths;
    for (std::int32_t i = 0; i < fileNames->length; ++i) {
        const lang::StringPtr name = (*fileNames)[i];
        if (name.isNull()) continue;
        const ::tolv::base::java::io::FilePtr file = files->getFile(name);
        if (file.isNull()) continue;
        const lang::StringPtr path = withoutSchemePrefix(file->getAbsolutePath());
        if (!path.isNull()) paths.emplace_back(path->toUTF8());
    }
    ApiLock lock(apiMutex());
    access::Database* db = openDatabase();
    if (db == nullptr) return;
    // A map that cannot be added is left out.
    for (const std::string& p : paths) {
        db->addMap(p.c_str());
        addedPaths_.push_back(p);
    }
}

access::Database* FastKVDFFile2::openDatabase() {
    access::Database* db = query_->database.load();
    if (db == nullptr || !mapsClosed_) return db;
    mapsClosed_ = false;
    for (const std::string& p : addedPaths_) db->addMap(p.c_str());
    return db;
}

void FastKVDFFile2::closeMaps() {
    ApiLock lock(apiMutex());
    access::Database* db = query_->database.load();
    if (db == nullptr) return;
    db->closeAllMaps();
    mapsClosed_ = true;
}

void FastKVDFFile2::init(const ::com::kest::sdf::SDFNodePtr&, const util::locator::StreamLocatorPtr&) {}

void FastKVDFFile2::getBoundingBox(const geo::BoundingBoxPtr& out) {
    ApiLock lock(apiMutex());
    access::Database* db = openDatabase();
    if (db == nullptr) return;
    const access::BoundingBoxRegion box = access::Database::getBoundingBox(db);
    if (!box.isValid()) {
        // No map: nothing to convert.
        out->clear();
        return;
    }
    constexpr double kUnits = 4294967296.0;
    const double lon1 = box.min().x * 360.0 / kUnits - 180.0;
    const double lat1 = box.min().y * 180.0 / kUnits - 90.0;
    const double lon2 = box.max().x * 360.0 / kUnits - 180.0;
    const double lat2 = box.max().y * 180.0 / kUnits - 90.0;
    const double midLon = (lon1 + lon2) * 0.5;
    const double midLat = (lat1 + lat2) * 0.5;
    const double corners[8][2] = {{lon1, lat1}, {lon2, lat2}, {lon1, lat2}, {lon2, lat1},
                                  {midLon, lat1}, {midLon, lat2}, {lon1, midLat}, {lon2, midLat}};
    for (int i = 0; i < 8; ++i) {
        double x = 0.0, y = 0.0;
        query_->toOutput(access::lonLatToEngine(corners[i][0], corners[i][1]), x, y);
        if (i == 0) {
            out->setPoint(x, y);
        } else {
            out->extend(x, y);
        }
    }
}

template <class View, class Search>
void FastKVDFFile2::runPass(const loader::WorkerThreadFeatureLoaderPtr& owner, Search& search, bool clipped) {
    const FeatureCollectionPtr collection = owner->getDefaultCollection();
    if (collection.isNull()) return;
    lang::MonitorGuard held(collection->getLock());
    ApiLock lock(apiMutex());
    access::Database* db = query_->database.load();
    if (db == nullptr) return;
    access::BoundingBoxRegion clip;
    if (clipped) {
        query_->infos.update();
        clip = query_->infos.bounds();
    }
    PassEnd<Search> end(search);
    View view(search);
    for (search.begin(*db, query_->filter); search.valid != 0; search.next()) {
        constructFeature(*query_, collection, view, clip);
    }
}

void FastKVDFFile2::handleLoadRequests(const loader::FeatureLoadBlock::RequestsPtr& requests,
                                       const loader::FeatureLoadBlockPtr&) {
    loader::WorkerThreadFeatureLoaderPtr owner;
    {
        ApiLock lock(apiMutex());
        // Its own reference for the call: dispose may clear the field meanwhile.
        owner = loader;
        if (owner.isNull() || openDatabase() == nullptr || !query_->prepare(requests)) return;
    }
    if (owner->isAborted()) return;
    runPass<AreaView>(owner, query_->areaSearch, true);
    if (owner->isAborted()) return;
    runPass<LineView>(owner, query_->lineSearch, true);
    if (owner->isAborted()) return;
    runPass<PointView>(owner, query_->pointSearch, false);
}

void FastKVDFFile2::dispose() {
    ApiLock lock(apiMutex());
    loader = loader::WorkerThreadFeatureLoaderPtr();
}

bool FastKVDFFile2::setProjection(const char* text) {
    ApiLock lock(apiMutex());
    return query_->setProjection(text);
}

void FastKVDFFile2::takeDatabase() {
    ApiLock lock(apiMutex());
    query_->database.store(nullptr);
}

lang::StringPtr FastKVDFFile2::queryText() {
    ApiLock lock(apiMutex());
    return query_->toString();
}

TOLV_REGISTER_CLASS_AT_LOAD(FastKVDFFile2)

}  // namespace com::kest::map::tarnel::feature::kvdf
