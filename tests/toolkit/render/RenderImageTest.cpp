#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "tolv/base/java/lang/Class.h"
#include "toolkit/render/RenderImage.h"

namespace lang = tolv::base::java::lang;
using com::kest::map::tarnel::render::RenderImage;

namespace {

TOLV_DECLARE_PTR(PlainImage, lang::ObjectPtr);
// Implements none of the operations.
class PlainImage : public lang::Extends<PlainImage, lang::Object, RenderImage> {
    TOLV_CLASS(PlainImage, "test.render.PlainImage", Default)
};

bool throwsNotImplemented(const std::function<void()>& call) {
    try {
        call();
    } catch (const char* text) {
        return std::strcmp(text, "NOT IMPLEMENTED") == 0;
    }
    return false;
}

}  // namespace

TEST(RenderImageTest, InterfaceBodiesThrowNotImplemented) {
    const PlainImagePtr p(new PlainImage());
    RenderImage* image = p.get();
    const std::function<void()> calls[] = {
        [&] { image->getWidth(); },
        [&] { image->getHeight(); },
        [&] { image->beginUse({}); },
        [&] { image->endUse(); },
        [&] { image->isAvailable(); },
        [&] { image->getScaledInstance(1, 1); },
        [&] { image->getPixels(); },
    };
    for (const auto& call : calls) EXPECT_TRUE(throwsNotImplemented(call));
    EXPECT_TRUE(RenderImage::classInfo()->isInstance(p));
}
