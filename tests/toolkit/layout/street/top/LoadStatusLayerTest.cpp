// Load status lines read from the loaders of a feature database at paint time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/SdfValues.h"
#include "support/TestFeatureLoader.h"
#include "tests/toolkit/layout/street/top/OverlayView.h"
#include "toolkit/feature/FeatureDatabase.h"
#include "toolkit/feature/FeatureDatabaseEvent.h"
#include "toolkit/feature/loader/RequestTask.h"
#include "toolkit/layout/street/top/LoadStatusLayer.h"

namespace lang = tolv::base::java::lang;
namespace feature = com::kest::map::tarnel::feature;
namespace top = com::kest::map::tarnel::layout::street::top;
using com::kest::map::tarnel::render::RenderContextPtr;
using com::kest::map::tarnel::util::locator::StreamLocatorPtr;
using velmo::test::OverlayView;
using velmo::test::parsedText;
using velmo::test::TestFeatureLoader;
using velmo::test::TestFeatureLoaderPtr;

namespace {

// A test loader whose progress hook answers a set value.
class ProgressLoader;
using ProgressLoaderPtr = lang::TypedPtr<ProgressLoader, TestFeatureLoaderPtr>;
class ProgressLoader : public lang::Extends<ProgressLoader, TestFeatureLoader> {
    TOLV_CLASS(ProgressLoader, "velmo.test.ProgressLoader", None)
public:
    ProgressLoader(const std::string& loaderName, double p) : Extends(loaderName), progress(p) {}
    ProgressLoader(const ProgressLoader&) = delete;
    double getProgress() override { return progress; }
    double progress;
};

// Marks a loader as running a task for as long as it lives, as the worker does while it loads.
class Running {
public:
    explicit Running(const TestFeatureLoaderPtr& loader) : loader_(loader) {
        loader_->currentTask = feature::loader::RequestTaskPtr(new feature::loader::RequestTask(loader_));
    }
    ~Running() { loader_->currentTask = feature::loader::RequestTaskPtr(); }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    TestFeatureLoaderPtr loader_;
};

class LoadStatusLayerTest : public testing::Test {
protected:
    ~LoadStatusLayerTest() override {
        layer->removeAllMapLayerChangedListeners();
        db->dispose();
    }

    std::vector<std::string> paintedNames() {
        layer->paintOverFrame(RenderContextPtr(), v.engine, v.view);
        return v.engine->lines();
    }

    const feature::FeatureDatabasePtr db{new feature::FeatureDatabase()};
    const top::LoadStatusLayerPtr layer{new top::LoadStatusLayer()};
    OverlayView v{320, 200, 1.0};
};

}  // namespace

// "Loading" is 49 wide: w = 53; h = 10 + 2 + 4 = 16. The first line at y = 2 fills from
// (x + p w + 2, y + 2) = (4, 4); its text stands at (6, 2 + 10 + 4); the next line starts at
// 2 + 16 + 2 = 20.
TEST_F(LoadStatusLayerTest, TwoLoadersLoadingAtOnce) {
    layer->init(parsedText("foregroundColor = \"green\" backgroundColor = \"red\""), StreamLocatorPtr());
    const ProgressLoaderPtr starting(new ProgressLoader("starting", 0.0));
    const ProgressLoaderPtr finishing(new ProgressLoader("finishing", 1.0));
    const ProgressLoaderPtr idle(new ProgressLoader("idle", 0.5));
    db->addLoader(starting);
    db->addLoader(idle);
    db->addLoader(finishing);
    layer->setFeatureDatabase(db);
    const Running a(starting);
    const Running b(finishing);

    std::vector<std::string> names;
    const auto e = db->getLoaderNames();
    for (lang::ObjectPtr o = e->nextElement(); !o.isNull(); o = e->nextElement()) {
        if (!o->toString()->equals("idle")) names.push_back(o->toString()->toUTF8());
    }
    ASSERT_EQ(names.size(), 2u);
    // Line k starts 18 k lower; progress 0 shows the background part only, 1 the foreground only.
    std::vector<std::string> expected;
    for (std::size_t k = 0; k < names.size(); ++k) {
        const std::string top = velmo::test::runtimeDouble(4 + 18.0 * static_cast<double>(k));
        const std::string baseline = velmo::test::runtimeDouble(16 + 18.0 * static_cast<double>(k));
        expected.push_back("renderFilledRectangle(4," + top + ",53,16)");
        expected.push_back("renderString(Loading,6," + baseline + ")");
    }
    EXPECT_EQ(paintedNames(), expected);
    const auto& calls = v.engine->calls();
    ASSERT_EQ(calls.size(), 4u);
    for (std::size_t k = 0; k < names.size(); ++k) {
        SCOPED_TRACE(names[k]);
        EXPECT_EQ(calls[2 * k].state.text().substr(0, 14), names[k] == "starting" ? "color=1,0,0,1 " : "color=0,1,0,1 ");
        EXPECT_EQ(calls[2 * k + 1].state.text().substr(0, 14), "color=0,0,0,1 ");
        EXPECT_FALSE(calls[2 * k].state.hasTransformation);
    }
    EXPECT_EQ(layer->lineOffset, 36);
    EXPECT_EQ(v.engine->getTransformation(), v.kept);
}

// The plain loaders report progress 0 and "Loading": the background part under the whole text.
TEST_F(LoadStatusLayerTest, PlainLoaderHalfwayAndWithoutColours) {
    const TestFeatureLoaderPtr plain(new TestFeatureLoader("plain"));
    const ProgressLoaderPtr half(new ProgressLoader("half", 0.25));
    db->addLoader(plain);
    layer->setFeatureDatabase(db);
    {
        const Running r(plain);
        EXPECT_EQ(paintedNames(), (std::vector<std::string>{"renderString(Loading,6,16)"}));
    }
    v.engine->clearCalls();
    layer->init(parsedText("foregroundColor = \"green\" backgroundColor = \"red\""), StreamLocatorPtr());
    db->removeLoader(lang::String::fromUTF8("plain"));
    db->addLoader(half);
    const Running r(half);
    // p = 0.25: background from 4 + 13.25 = 17.25, 39.75 wide; foreground from 4, 13.25 wide.
    EXPECT_EQ(paintedNames(), (std::vector<std::string>{"renderFilledRectangle(17.25,4,39.75,16)",
                                                        "renderFilledRectangle(4,4,13.25,16)",
                                                        "renderString(Loading,6,16)"}));
}

TEST_F(LoadStatusLayerTest, NothingWithoutDatabaseOrActivity) {
    EXPECT_TRUE(paintedNames().empty());
    EXPECT_EQ(v.engine->getTransformation(), v.kept);
    db->addLoader(TestFeatureLoaderPtr(new TestFeatureLoader("quiet")));
    layer->setFeatureDatabase(db);
    EXPECT_TRUE(paintedNames().empty());
    EXPECT_EQ(v.engine->getTransformation(), v.kept);
}

TEST_F(LoadStatusLayerTest, ListensToOneDatabaseAtATime) {
    const feature::FeatureDatabasePtr other(new feature::FeatureDatabase());
    const feature::FeatureDatabaseEventPtr event(new feature::FeatureDatabaseEvent(db, 0));
    layer->setFeatureDatabase(db);
    EXPECT_EQ(db->fireDatabaseEvent(event), 1);
    layer->setFeatureDatabase(other);
    EXPECT_EQ(db->fireDatabaseEvent(event), 0);
    EXPECT_EQ(other->fireDatabaseEvent(event), 1);
    layer->removeAllMapLayerChangedListeners();
    EXPECT_EQ(other->fireDatabaseEvent(event), 0);
    EXPECT_TRUE(layer->database.isNull());
    other->dispose();
}
