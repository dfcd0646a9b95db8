#pragma once
// A test source that answers vicinity queries with a fixed enumeration (the shared empty one
// until told otherwise) and counts the queries.
#include <atomic>
#include <string>

#include "support/TestFeatureLoader.h"
#include "toolkit/feature/vicinity/EmptyVicinityFeatureEnumeration.h"
#include "toolkit/feature/vicinity/VicinityFeatureLoader.h"

namespace velmo::test {

class TestVicinityLoader;
using TestVicinityLoaderPtr = ::tolv::base::java::lang::TypedPtr<TestVicinityLoader, TestFeatureLoaderPtr>;

class TestVicinityLoader
    : public ::tolv::base::java::lang::Extends<TestVicinityLoader, TestFeatureLoader,
                                               ::com::kest::map::tarnel::feature::vicinity::VicinityFeatureLoader> {
    TOLV_CLASS(TestVicinityLoader, "velmo.test.TestVicinityLoader", None)
public:
    using EnumerationPtr = ::com::kest::map::tarnel::feature::vicinity::VicinityFeatureEnumerationPtr;

    explicit TestVicinityLoader(const std::string& loaderName, EnumerationPtr answer = EnumerationPtr())
        : Extends(loaderName), answer_(answer) {}
    TestVicinityLoader(const TestVicinityLoader&) = delete;

    void setVicinityEnabled(bool on) override { enabled_ = on; }
    EnumerationPtr findNearestFeatures(
        const ::tolv::base::java::lang::StringArrayPtr&,
        const ::com::kest::map::tarnel::feature::vicinity::VicinityMeasurePtr&) override {
        ++queries_;
        return answer_;
    }

    std::int32_t queries() const { return queries_; }
    bool vicinityEnabled() const { return enabled_; }

private:
    EnumerationPtr answer_;
    std::atomic<bool> enabled_{true};
    std::atomic<std::int32_t> queries_{0};
};

}  // namespace velmo::test
