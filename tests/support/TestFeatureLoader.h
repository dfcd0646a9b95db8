#pragma once
// The test source of the feature database, made by class name "velmo.test.TestFeatureLoader"
// and configured by keys of its own beside the keys every loader shares:
//   features    = { type = "n" ... }   n features of each type per accepted block, each type into
//                                      the collection named after it (one feature per step)
//   dataBox     = { minX, minY, width, height }   the data extent; absent: the loader cannot tell
//   steps       = "n"                  reportStep calls per accepted block (default: one per
//                                      feature added, none without features)
//   gated       = "true"               loadFilteredBlock waits until release()
//   throw       = "exception" | "text" | "import"   loadFilteredBlock throws an Exception or the
//                                      text "NOT IMPLEMENTED"; or importData throws an Exception
//   sourceInfo  = "text"               its getSourceInfo answer
// Every id is new: 1, 2, 3 ... per loader.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/Thread.h"
#include "toolkit/feature/loader/WorkerThreadFeatureLoader.h"

namespace velmo::test {

class TestFeatureLoader;
using TestFeatureLoaderPtr = ::tolv::base::java::lang::TypedPtr<TestFeatureLoader,
                                                              ::com::kest::map::tarnel::feature::loader::WorkerThreadFeatureLoaderPtr>;

class TestFeatureLoader
    : public ::tolv::base::java::lang::Extends<TestFeatureLoader,
                                               ::com::kest::map::tarnel::feature::loader::WorkerThreadFeatureLoader> {
    TOLV_CLASS(TestFeatureLoader, "velmo.test.TestFeatureLoader", Default)
public:
    enum class ThrowMode { None, Exception, Text, Import };

    TestFeatureLoader() = default;
    // A named loader configured by code.
    explicit TestFeatureLoader(const std::string& loaderName);
    TestFeatureLoader(const TestFeatureLoader&) = delete;
    ~TestFeatureLoader() override;

    void init(const ::com::kest::sdf::SDFNodePtr& node,
              const ::com::kest::map::tarnel::util::locator::StreamLocatorPtr& locator) override;
    bool getDataBoundingBox(const ::com::kest::map::tarnel::geo::BoundingBoxPtr& out) override;
    void loadFilteredBlock(const ::com::kest::map::tarnel::feature::loader::FeatureLoadBlockPtr& filtered) override;
    void importData() override;
    void blockRefused() override;
    ::tolv::base::java::lang::StringPtr getSourceInfo(const ::tolv::base::java::lang::StringPtr& key) override;
    void dispose() override;

    // Configuration by code, before use.
    void addFeatures(const std::string& type, std::int32_t count);
    void setDataBox(double x, double y, double w, double h);
    void setSteps(std::int32_t n) {
        std::lock_guard<std::mutex> locked(mutex_);
        steps_ = n;
    }
    void setThrowMode(ThrowMode mode) {
        std::lock_guard<std::mutex> locked(mutex_);
        throwMode_ = mode;
    }
    void setGated(bool on);
    void setSourceInfo(const std::string& text) {
        std::lock_guard<std::mutex> locked(mutex_);
        sourceInfo_ = text;
        hasSourceInfo_ = true;
    }

    // The gate: loads wait in loadFilteredBlock until released (once released, for good).
    void release();
    // Waits, bounded, until n loads have entered loadFilteredBlock.
    bool waitForEntered(std::int32_t n);

    // What happened, read by the tests.
    std::int32_t loadedBlocks() const;
    std::int32_t imports() const;
    std::int32_t refusals() const;
    std::int32_t disposals() const;
    // The runtime threads that ran loadFilteredBlock, in order (not counted).
    std::vector<const ::tolv::base::java::lang::Thread*> loadThreads() const;
    // The filtered blocks given to loadFilteredBlock, in order.
    std::vector<::com::kest::map::tarnel::feature::loader::FeatureLoadBlockPtr> blocks() const;
    // Whether isAborted was seen true after the gate.
    bool sawAbort() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::pair<std::string, std::int32_t>> features_;
    bool hasBox_ = false;
    double box_[4] = {0, 0, 0, 0};
    std::int32_t steps_ = -1;
    ThrowMode throwMode_ = ThrowMode::None;
    bool gated_ = false;
    bool open_ = false;
    std::string sourceInfo_;
    bool hasSourceInfo_ = false;
    std::int64_t nextId_ = 1;
    std::int32_t entered_ = 0;
    std::int32_t loaded_ = 0;
    std::int32_t imports_ = 0;
    std::int32_t refusals_ = 0;
    std::int32_t disposals_ = 0;
    bool sawAbort_ = false;
    std::vector<const ::tolv::base::java::lang::Thread*> threads_;
    std::vector<::com::kest::map::tarnel::feature::loader::FeatureLoadBlockPtr> blocks_;
};

}  // namespace velmo::test
