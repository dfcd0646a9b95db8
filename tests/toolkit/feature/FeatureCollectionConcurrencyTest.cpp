#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>

#include "CollectionSamples.h"
#include "support/RuntimeText.h"
#include "support/RuntimeThreads.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "toolkit/feature/FeatureCollection.h"
#include "toolkit/feature/edit/EditGrantVector.h"

namespace lang = tolv::base::java::lang;
using com::kest::map::tarnel::feature::FeatureCollection;
using com::kest::map::tarnel::feature::FeatureCollectionPtr;
using com::kest::map::tarnel::feature::FeaturePtr;
using com::kest::map::tarnel::feature::edit::EditGrantVector;
using velmo::test::str;
using velmo::test::collection::featureAt;
using velmo::test::collection::idsOf;

// Loaders, edits and readers on several threads: the locked operations keep the tables whole,
// and a reader that holds the lock enumerates a consistent collection.
TEST(FeatureCollectionConcurrencyTest, LockedOperationsFromSeveralThreads) {
    const FeatureCollectionPtr c(new FeatureCollection(str("shared")));
    c->setEditGrants(EditGrantVector::defaultGrants());
    constexpr int kPerThread = 300;
    std::atomic<int> consistent{0};
    velmo::test::onRuntimeThreads(4, [&](int t) {
        if (t < 2) {
            for (int i = 0; i < kPerThread; ++i) c->add(featureAt(t * 100000 + i, i % 2 == 0 ? "A" : "B"));
        } else if (t == 2) {
            for (int i = 0; i < kPerThread; ++i) {
                const FeaturePtr f = c->newFeature({});
                f->type = str("A");
                c->addFeature(f);
                if (i % 3 == 0) c->removeFeature(f);
            }
        } else {
            for (int i = 0; i < 200; ++i) {
                lang::MonitorGuard guard(c->getLock());
                const std::size_t enumerated = idsOf(c->getFeatures()).size();
                if (static_cast<std::int32_t>(enumerated) == c->getFeatureCount()) consistent.fetch_add(1);
                c->getSizeInfo();
            }
        }
    });
    EXPECT_EQ(consistent.load(), 200);
    EXPECT_EQ(c->getFeatureCount(), 2 * kPerThread + kPerThread - kPerThread / 3);
    std::set<std::int64_t> ids;
    for (std::int64_t id : idsOf(c->getAddedFeatures())) ids.insert(id);
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(kPerThread - kPerThread / 3));
    EXPECT_EQ(c->nextNewId, -kPerThread - 1);
}
