#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/OutOfMemoryError.h"
#include "tolv/base/java/lang/RuntimeException.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/render/BufferedRenderImage.h"

namespace lang = tolv::base::java::lang;
using com::kest::map::tarnel::render::BufferedRenderImage;
using com::kest::map::tarnel::render::BufferedRenderImagePtr;
using com::kest::map::tarnel::render::RenderColor;
using com::kest::map::tarnel::render::RenderImagePtr;

namespace {

TEST(BufferedRenderImageTest, FillAndPixels) {
    const BufferedRenderImagePtr image(new BufferedRenderImage(3, 2));
    ASSERT_EQ(image->getPixels()->length, 6);
    for (std::int32_t i = 0; i < 6; ++i) EXPECT_EQ(image->pixels->data[i], 0);
    image->fill(RenderColor::RED());
    for (std::int32_t i = 0; i < 6; ++i) EXPECT_EQ(static_cast<std::uint32_t>(image->pixels->data[i]), 0xFFFF0000u);
    EXPECT_EQ(image->getWidth(), 3);
    EXPECT_EQ(image->getHeight(), 2);

    // The image's own array: writes are seen, and the copy shares it.
    EXPECT_EQ(image->getPixels().get(), image->getPixels().get());
    image->getPixels()->data[4] = 0x12345678;
    EXPECT_EQ(image->pixels->data[4], 0x12345678);
    const BufferedRenderImagePtr copy(lang::ObjectPtr(image->newCopy()));
    EXPECT_EQ(copy->getPixels().get(), image->getPixels().get());
}

TEST(BufferedRenderImageTest, ChangedIsTakenOnce) {
    const BufferedRenderImagePtr image(new BufferedRenderImage(1, 1));
    EXPECT_FALSE(image->takeChanged());
    image->markChanged();
    EXPECT_TRUE(image->takeChanged());
    EXPECT_FALSE(image->takeChanged());
}

TEST(BufferedRenderImageTest, SizesAreCheckedBeforeAnythingIsAllocated) {
    enum Failure { None, Argument, Memory };
    struct Case {
        const char* what;
        std::function<void()> make;
        Failure failure;
    };
    const Case cases[] = {
        {"negative width", [] { BufferedRenderImage(-1, 5); }, Argument},
        {"negative height", [] { BufferedRenderImage(5, -1); }, Argument},
        {"65536 x 65536", [] { BufferedRenderImage(65536, 65536); }, Memory},
        {"above the int range", [] { BufferedRenderImage(46341, 46341); }, Memory},
        {"zero", [] { BufferedRenderImage(0, 7); }, None},
        {"short array", [] { BufferedRenderImage(3, 2, lang::IntArrayPtr(new lang::IntArray(5))); }, Argument},
        {"null array", [] { BufferedRenderImage(3, 2, lang::IntArrayPtr()); }, Argument},
        {"negative with array", [] { BufferedRenderImage(-3, -2, lang::IntArrayPtr(new lang::IntArray(6))); },
         Argument},
        {"huge with array", [] { BufferedRenderImage(65536, 65536, lang::IntArrayPtr(new lang::IntArray(1))); },
         Memory},
        {"longer array", [] { BufferedRenderImage(3, 2, lang::IntArrayPtr(new lang::IntArray(9))); }, None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Failure got = None;
        try {
            c.make();
        } catch (const lang::IllegalArgumentExceptionPtr&) {
            got = Argument;
        } catch (const lang::OutOfMemoryErrorPtr&) {
            got = Memory;
        }
        EXPECT_EQ(got, c.failure);
    }
}

TEST(BufferedRenderImageTest, GivenArrayIsUsedAsItIs) {
    const lang::IntArrayPtr pixels(new lang::IntArray(4));
    const BufferedRenderImagePtr image(new BufferedRenderImage(2, 2, pixels));
    EXPECT_EQ(image->getPixels().get(), pixels.get());
}

TEST(BufferedRenderImageTest, EmptyImageMadeByName) {
    const lang::ObjectPtr made =
        lang::Class::forName(lang::String::fromUTF8("com.kest.map.tarnel.render.BufferedRenderImage"))->newInstance();
    ASSERT_FALSE(made.isNull());
    const BufferedRenderImagePtr image(made);
    EXPECT_EQ(image->getWidth(), 0);
    EXPECT_EQ(image->getHeight(), 0);
    EXPECT_TRUE(image->getPixels().isNull());
    EXPECT_TRUE(image->isAvailable());
    image->beginUse({});
    image->endUse();
    try {
        image->getScaledInstance(2, 2);
        ADD_FAILURE() << "no throw";
    } catch (const lang::RuntimeExceptionPtr& e) {
        EXPECT_EQ(std::string(e->getMessage()->toUTF8()), "method not implemented");
    }
}

}  // namespace
