#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>

#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/layout/street/MapLayer.h"

namespace lang = tolv::base::java::lang;
namespace street = com::kest::map::tarnel::layout::street;
using street::MapLayer;
using street::MapLayerPtr;

namespace {

class CountingListener;
using CountingListenerPtr = lang::TypedPtr<CountingListener, lang::ObjectPtr>;
class CountingListener : public lang::Extends<CountingListener, lang::Object, street::MapLayerChangedListener> {
    TOLV_CLASS(CountingListener, "velmo.test.CountingMapLayerListener", None)
public:
    CountingListener() = default;
    CountingListener(const CountingListener&) = delete;
    void mapLayerChanged(const MapLayerPtr&) override { calls.fetch_add(1, std::memory_order_relaxed); }
    std::atomic<std::int64_t> calls{0};
};

}  // namespace

// Image and elevation threads fire while the painting thread adds and removes listeners: every
// delivery walks a copy, so none fails on a shrinking list, and a listener that stays registered
// throughout hears every notification.
TEST(MapLayerThreadsTest, FiringWhileListenersComeAndGo) {
    const MapLayerPtr layer(new MapLayer());
    const CountingListenerPtr steady(new CountingListener());
    layer->addMapLayerChangedListener(steady);
    constexpr std::int32_t kFires = 20000;
    std::atomic<bool> done{false};
    std::int64_t notified = 0;
    std::thread firing([&] {
        for (std::int32_t i = 0; i < kFires; ++i) notified += layer->fireMapLayerChanged();
        done = true;
    });
    std::int32_t rounds = 0;
    while (!done || rounds < 100) {
        const CountingListenerPtr passing(new CountingListener());
        layer->addMapLayerChangedListener(passing);
        layer->addMapLayerChangedListener(passing);
        EXPECT_TRUE(layer->removeMapLayerChangedListener(passing));
        EXPECT_TRUE(layer->removeMapLayerChangedListener(passing));
        ++rounds;
    }
    firing.join();
    EXPECT_EQ(steady->calls.load(), kFires);
    EXPECT_GE(notified, kFires);
    EXPECT_LE(notified, 3 * static_cast<std::int64_t>(kFires));
    EXPECT_EQ(layer->listeners->size(), 1);
}
