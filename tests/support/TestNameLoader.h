#pragma once
// A test source that answers name queries with a fixed enumeration (null unless given one),
// keeps the last query and counts the queries and the resets.
#include <atomic>
#include <string>

#include "support/TestFeatureLoader.h"
#include "toolkit/feature/names/NameFeatureLoader.h"

namespace velmo::test {

class TestNameLoader;
using TestNameLoaderPtr = ::tolv::base::java::lang::TypedPtr<TestNameLoader, TestFeatureLoaderPtr>;

class TestNameLoader
    : public ::tolv::base::java::lang::Extends<TestNameLoader, TestFeatureLoader,
                                               ::com::kest::map::tarnel::feature::names::NameFeatureLoader> {
    TOLV_CLASS(TestNameLoader, "velmo.test.TestNameLoader", None)
public:
    using EnumerationPtr = ::com::kest::map::tarnel::feature::names::NameEnumerationPtr;
    using QueryPtr = ::com::kest::map::tarnel::feature::names::NameQueryPtr;

    explicit TestNameLoader(const std::string& loaderName, EnumerationPtr answer = EnumerationPtr())
        : Extends(loaderName), answer_(answer) {}
    TestNameLoader(const TestNameLoader&) = delete;

    EnumerationPtr findNames(const QueryPtr& query) override {
        lastQuery_ = query;
        ++queries_;
        return answer_;
    }
    void resetNames() override { ++resets_; }

    std::int32_t queries() const { return queries_; }
    std::int32_t resets() const { return resets_; }
    // Read only after the query has returned.
    const QueryPtr& lastQuery() const { return lastQuery_; }

private:
    EnumerationPtr answer_;
    QueryPtr lastQuery_;
    std::atomic<std::int32_t> queries_{0};
    std::atomic<std::int32_t> resets_{0};
};

}  // namespace velmo::test
