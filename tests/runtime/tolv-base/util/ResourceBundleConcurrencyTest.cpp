#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "support/RuntimeThreads.h"
#include "support/TestBundles.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/Locale.h"
#include "tolv/base/java/util/ResourceBundle.h"

using namespace tolv::base::java;
using velmo::test::str;

// Four threads find one fresh list bundle and make its first lookups at the same time: one table
// is built, and every thread sees every row.
TEST(ResourceBundleConcurrencyTest, FirstLookupsOnAFreshBundle) {
    constexpr int kRows = 300;
    util::BundleContentsPtr contents(new util::BundleContents(kRows));
    for (int i = 0; i < kRows; ++i) {
        (*contents)[i] = velmo::test::objects({lang::String::valueOf(i), str(("value " + std::to_string(i)).c_str())});
    }
    velmo::test::registerListBundle("test.Shared_de", contents);
    std::atomic<int> wrong{0};
    std::atomic<int> bundlesSeen{0};
    std::atomic<util::ResourceBundle*> first{nullptr};
    velmo::test::onRuntimeThreads(4, [&](int t) {
        const util::LocalePtr de(new util::Locale(str("de"), str("DE"), str("")));
        const util::ResourceBundlePtr bundle = util::ResourceBundle::getBundle(str("test.Shared"), de);
        util::ResourceBundle* expected = nullptr;
        if (!first.compare_exchange_strong(expected, bundle.get()) && expected != bundle.get()) ++wrong;
        ++bundlesSeen;
        for (int k = 0; k < kRows; ++k) {
            const int i = (k * 7 + t * 31) % kRows;
            const std::string value = bundle->getString(lang::String::valueOf(i))->toUTF8();
            if (value != "value " + std::to_string(i)) ++wrong;
        }
    });
    EXPECT_EQ(bundlesSeen.load(), 4);
    EXPECT_EQ(wrong.load(), 0);
}
