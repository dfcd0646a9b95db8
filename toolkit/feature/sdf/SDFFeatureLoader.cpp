#include "toolkit/feature/sdf/SDFFeatureLoader.h"

#include <cstdint>

#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/IllegalStateException.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/util/Vector.h"
#include "toolkit/feature/FeatureCollection.h"
#include "toolkit/feature/sdf/SDFFeatureFactory.h"

namespace com::kest::map::tarnel::feature::sdf {

namespace lang = ::tolv::base::java::lang;
using ::com::kest::sdf::SDFNode;
using ::com::kest::sdf::SDFNodePtr;
using lang::MonitorGuard;

namespace {

// Marks the import as ended however it ends.
class ImportEnd {
public:
    ImportEnd(lang::Object* owner, bool& flag) : owner_(owner), flag_(flag) {}
    ~ImportEnd() {
        MonitorGuard guard(owner_);
        flag_ = true;
    }
    ImportEnd(const ImportEnd&) = delete;
    ImportEnd& operator=(const ImportEnd&) = delete;

private:
    lang::Object* owner_;
    bool& flag_;
};

}  // namespace

SDFFeatureLoader::SDFFeatureLoader() : dataBounds(new geo::BoundingBox()) {}

SDFFeatureLoader::SDFFeatureLoader(const SDFFeatureLoader& other)
    : Extends(other), config(other.config), locator(other.locator), dataBounds(other.dataBounds) {
    MonitorGuard guard(const_cast<SDFFeatureLoader*>(&other));
    importEnded = other.importEnded;
}

SDFFeatureLoader::~SDFFeatureLoader() = default;

void SDFFeatureLoader::init(const SDFNodePtr& node, const util::locator::StreamLocatorPtr& streamLocator) {
    WorkerThreadFeatureLoader::init(node, streamLocator);
    config = node;
    locator = streamLocator;
}

void SDFFeatureLoader::configureCollection(const FeatureCollectionPtr& collection) {
    WorkerThreadFeatureLoader::configureCollection(collection);
    collection->setClearable(false);
}

bool SDFFeatureLoader::getDataBoundingBox(const geo::BoundingBoxPtr& out) {
    MonitorGuard guard(this);
    if (!importEnded) return false;
    out->set(dataBounds);
    return true;
}

void SDFFeatureLoader::importData() {
    const ImportEnd end(this, importEnded);
    // A loader made in code lists its features only once init has given it its node.
    if (config.isNull()) {
        throw lang::IllegalStateExceptionPtr(new lang::IllegalStateException(
            u"SDFFeatureLoader '" + lang::String::valueOf(lang::ObjectPtr(getName())) +
            u"' has no configuration: init was not called"));
    }
    const FeatureCollectionPtr collection = getDefaultCollection();
    const lang::StringPtr key = lang::String::fromUTF8("features");
    const java::util::VectorPtr elements = config->getVector(key);
    const std::int32_t n = elements->size();
    for (std::int32_t i = 0; i < n; ++i) {
        const lang::ObjectPtr element = elements->elementAt(i);
        if (!lang::Object::instanceOf(element, SDFNode::classInfo().get())) {
            config->throwError(u"element " + lang::String::valueOf(i) + u" of '" + key + u"' is not substructured");
        }
        const FeaturePtr feature = SDFFeatureFactory::createFeature(SDFNodePtr(element));
        feature->id = i;
        collection->add(feature);
    }
    const geo::BoundingBoxPtr bounds(new geo::BoundingBox());
    collection->getBoundingBox(bounds);
    MonitorGuard guard(this);
    dataBounds->set(bounds);
}

void SDFFeatureLoader::loadFilteredBlock(const loader::FeatureLoadBlockPtr&) {}

TOLV_REGISTER_CLASS_AT_LOAD(SDFFeatureLoader)

}  // namespace com::kest::map::tarnel::feature::sdf
