#include <gtest/gtest.h>

#include <cstdint>

#include "tolv/base/java/lang/Runtime.h"
#include "toolkit/layout/street/transform/LinearPointTransformation.h"
#include "toolkit/render/RenderContext.h"

namespace lang = tolv::base::java::lang;
using com::kest::map::tarnel::layout::street::transform::DrawPointTransformationPtr;
using com::kest::map::tarnel::layout::street::transform::LinearPointTransformation;
using com::kest::map::tarnel::render::RenderContext;
using com::kest::map::tarnel::render::RenderContextPtr;

namespace {

TEST(RenderContextTest, Defaults) {
    const RenderContextPtr c(new RenderContext());
    EXPECT_FALSE(c->isMoving());
    EXPECT_TRUE(c->isActive());
    EXPECT_EQ(c->getFontScale(), 1.0);
    EXPECT_TRUE(c->isMemoryLow());
    c->setMoving(true);
    c->setActive(false);
    const RenderContextPtr copy(lang::ObjectPtr(c->newCopy()));
    EXPECT_TRUE(copy->isMoving());
    EXPECT_FALSE(copy->isActive());
}

TEST(RenderContextTest, MemoryLowAgainstTheLimit) {
    const RenderContextPtr c(new RenderContext());
    struct Case {
        const char* what;
        bool positive;       // limit from free memory
        double freeFactor;   // limit = free * factor (positive cases)
        std::int64_t limit;  // otherwise
        bool low;
    };
    // Low unless free * 100 / limit reaches 10; the maximum memory is -1, so negative limits are low.
    const Case cases[] = {
        {"zero", false, 0, 0, true},
        {"negative", false, 0, -5, true},
        {"nine times free", true, 9, 0, false},
        {"eleven times free", true, 11, 0, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::int64_t limit = k.limit;
        if (k.positive) {
            const std::int64_t free = lang::Runtime::getRuntime()->freeMemory();
            limit = static_cast<std::int64_t>(static_cast<double>(free) * k.freeFactor);
        }
        c->setMemoryLimit(limit);
        EXPECT_EQ(c->isMemoryLow(), k.low);
    }
}

TEST(RenderContextTest, FontScaleIsTheDisplayScaleOfTheView) {
    const DrawPointTransformationPtr view(new LinearPointTransformation());
    view->setDensity(2.0);
    view->setMagnification(1.5);
    const RenderContextPtr c(new RenderContext());
    c->setFontScale(view);
    EXPECT_DOUBLE_EQ(c->getFontScale(), 3.0);
}

}  // namespace
