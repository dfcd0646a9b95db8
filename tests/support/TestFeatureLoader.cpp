#include "support/TestFeatureLoader.h"

#include <stdexcept>

#include "support/WaitFor.h"
#include "tolv/base/java/lang/NotImplemented.h"
#include "toolkit/feature/FeatureCollection.h"
#include "toolkit/geo/BoundingRegion.h"

namespace velmo::test {

namespace lang = ::tolv::base::java::lang;
namespace tarnel = ::com::kest::map::tarnel;
using tarnel::feature::loader::FeatureLoadBlockPtr;

// The field itself: a monitor on an object under construction would count and free it.
TestFeatureLoader::TestFeatureLoader(const std::string& loaderName) { name = lang::String::fromUTF8(loaderName.c_str()); }

TestFeatureLoader::~TestFeatureLoader() = default;

void TestFeatureLoader::init(const ::com::kest::sdf::SDFNodePtr& node,
                             const tarnel::util::locator::StreamLocatorPtr& locator) {
    WorkerThreadFeatureLoader::init(node, locator);
    const ::com::kest::sdf::SDFNodePtr features = node->getNode(::tolv::base::java::lang::String::fromUTF8("features"), ::com::kest::sdf::SDFNodePtr());
    if (!features.isNull()) {
        for (const auto keys = features->keys(); keys->hasMoreElements();) {
            const lang::StringPtr type(keys->nextElement());
            addFeatures(type->toUTF8(), features->getInt(type));
        }
    }
    const ::com::kest::sdf::SDFNodePtr box = node->getNode(::tolv::base::java::lang::String::fromUTF8("dataBox"), ::com::kest::sdf::SDFNodePtr());
    if (!box.isNull()) {
        setDataBox(box->getDouble(::tolv::base::java::lang::String::fromUTF8("minX")), box->getDouble(::tolv::base::java::lang::String::fromUTF8("minY")), box->getDouble(::tolv::base::java::lang::String::fromUTF8("width")), box->getDouble(::tolv::base::java::lang::String::fromUTF8("height")));
    }
    steps_ = node->getInt(::tolv::base::java::lang::String::fromUTF8("steps"), -1);
    setGated(node->getBoolean(::tolv::base::java::lang::String::fromUTF8("gated"), false));
    const lang::StringPtr mode = node->getString(::tolv::base::java::lang::String::fromUTF8("throw"), lang::String::fromUTF8(""));
    const std::string m = mode->toUTF8();
    throwMode_ = m == "exception" ? ThrowMode::Exception
                 : m == "text"    ? ThrowMode::Text
                 : m == "import"  ? ThrowMode::Import
                                  : ThrowMode::None;
    const lang::StringPtr info = node->getString(::tolv::base::java::lang::String::fromUTF8("sourceInfo"), lang::StringPtr());
    if (!info.isNull()) setSourceInfo(info->toUTF8());
}

void TestFeatureLoader::addFeatures(const std::string& type, std::int32_t count) {
    std::lock_guard<std::mutex> locked(mutex_);
    features_.emplace_back(type, count);
}

void TestFeatureLoader::setDataBox(double x, double y, double w, double h) {
    std::lock_guard<std::mutex> locked(mutex_);
    hasBox_ = true;
    box_[0] = x;
    box_[1] = y;
    box_[2] = w;
    box_[3] = h;
}

void TestFeatureLoader::setGated(bool on) {
    std::lock_guard<std::mutex> locked(mutex_);
    gated_ = on;
}

bool TestFeatureLoader::getDataBoundingBox(const tarnel::geo::BoundingBoxPtr& out) {
    std::lock_guard<std::mutex> locked(mutex_);
    if (!hasBox_) return false;
    out->x = box_[0];
    out->y = box_[1];
    out->width = box_[2];
    out->height = box_[3];
    return true;
}

void TestFeatureLoader::importData() {
    ThrowMode mode;
    {
        std::lock_guard<std::mutex> locked(mutex_);
        ++imports_;
        mode = throwMode_;
    }
    if (mode == ThrowMode::Import) {
        throw lang::ExceptionPtr(new lang::Exception(lang::String::fromUTF8("import failed")));
    }
}

std::vector<FeatureLoadBlockPtr> TestFeatureLoader::blocks() const {
    std::lock_guard<std::mutex> locked(mutex_);
    return blocks_;
}

void TestFeatureLoader::blockRefused() {
    std::lock_guard<std::mutex> locked(mutex_);
    ++refusals_;
}

lang::StringPtr TestFeatureLoader::getSourceInfo(const lang::StringPtr&) {
    std::lock_guard<std::mutex> locked(mutex_);
    return hasSourceInfo_ ? lang::String::fromUTF8(sourceInfo_.c_str()) : lang::StringPtr();
}

void TestFeatureLoader::dispose() {
    {
        std::lock_guard<std::mutex> locked(mutex_);
        ++disposals_;
    }
    WorkerThreadFeatureLoader::dispose();
}

void TestFeatureLoader::loadFilteredBlock(const FeatureLoadBlockPtr& filtered) {
    std::vector<std::pair<std::string, std::int32_t>> features;
    std::int32_t steps;
    ThrowMode mode;
    {
        std::unique_lock<std::mutex> locked(mutex_);
        ++entered_;
        blocks_.push_back(filtered);
        threads_.push_back(lang::Thread::currentThread().get());
        changed_.notify_all();
        changed_.wait(locked, [&] { return !gated_ || open_; });
        features = features_;
        steps = steps_;
        mode = throwMode_;
    }
    if (isAborted()) {
        std::lock_guard<std::mutex> locked(mutex_);
        sawAbort_ = true;
    }
    if (mode == ThrowMode::Exception) {
        throw lang::ExceptionPtr(new lang::Exception(lang::String::fromUTF8("load failed")));
    }
    if (mode == ThrowMode::Text) lang::throwNotImplemented();
    std::int32_t reported = 0;
    for (const auto& [type, count] : features) {
        const tarnel::feature::FeatureCollectionPtr target = getCollection(lang::String::fromUTF8(type.c_str()));
        for (std::int32_t i = 0; i < count; ++i) {
            const tarnel::feature::FeaturePtr f(new tarnel::feature::Feature());
            f->type = lang::String::fromUTF8(type.c_str());
            {
                std::lock_guard<std::mutex> locked(mutex_);
                f->id = nextId_++;
            }
            f->shape = tarnel::geo::shape::ShapePtr(new tarnel::geo::BoundingRegion(0.0, 0.0, 1.0, 1.0));
            target->add(f);
            if (steps < 0) {
                reportStep();
                ++reported;
            }
        }
    }
    for (; reported < steps; ++reported) reportStep();
    std::lock_guard<std::mutex> locked(mutex_);
    ++loaded_;
}

void TestFeatureLoader::release() {
    std::lock_guard<std::mutex> locked(mutex_);
    open_ = true;
    changed_.notify_all();
}

bool TestFeatureLoader::waitForEntered(std::int32_t n) {
    return waitFor([&] {
        std::lock_guard<std::mutex> locked(mutex_);
        return entered_ >= n;
    });
}

std::int32_t TestFeatureLoader::loadedBlocks() const {
    std::lock_guard<std::mutex> locked(mutex_);
    return loaded_;
}

std::int32_t TestFeatureLoader::imports() const {
    std::lock_guard<std::mutex> locked(mutex_);
    return imports_;
}

std::int32_t TestFeatureLoader::refusals() const {
    std::lock_guard<std::mutex> locked(mutex_);
    return refusals_;
}

std::int32_t TestFeatureLoader::disposals() const {
    std::lock_guard<std::mutex> locked(mutex_);
    return disposals_;
}

std::vector<const lang::Thread*> TestFeatureLoader::loadThreads() const {
    std::lock_guard<std::mutex> locked(mutex_);
    return threads_;
}

bool TestFeatureLoader::sawAbort() const {
    std::lock_guard<std::mutex> locked(mutex_);
    return sawAbort_;
}

TOLV_REGISTER_CLASS_AT_LOAD(TestFeatureLoader)

}  // namespace velmo::test
