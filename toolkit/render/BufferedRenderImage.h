#pragma once
// A device-independent image as an array of ARGB pixels (row by row from the top, index
// y * width + x), filled by code that computes pixels itself. Sizes come from outside input, so
// the constructors check them before anything is allocated.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "toolkit/render/RenderColor.h"
#include "toolkit/render/RenderImage.h"

namespace com::kest::map::tarnel::render {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(BufferedRenderImage, java::lang::ObjectPtr);
class BufferedRenderImage : public java::lang::Extends<BufferedRenderImage, java::lang::Object, RenderImage> {
    TOLV_CLASS(BufferedRenderImage, "com.kest.map.tarnel.render.BufferedRenderImage", Default)
public:
    // No pixel array, 0 x 0.
    BufferedRenderImage();
    // A transparent array of width * height pixels. IllegalArgumentException for a negative size,
    // OutOfMemoryError when width * height exceeds the int range.
    BufferedRenderImage(std::int32_t width, std::int32_t height);
    // Uses the array as it is; the same size checks, and IllegalArgumentException for a null array
    // or one shorter than width * height.
    BufferedRenderImage(std::int32_t width, std::int32_t height, const java::lang::IntArrayPtr& pixels);
    // Shares the other image's array.
    BufferedRenderImage(const BufferedRenderImage&) = default;
    ~BufferedRenderImage() override;

    virtual void markChanged();
    // True once after markChanged.
    virtual bool takeChanged();
    // Every pixel := the colour's ARGB value.
    virtual void fill(const RenderColorPtr& c);

    std::int32_t getWidth() override;
    std::int32_t getHeight() override;
    void beginUse(const util::ResourcesLoadedListenerPtr& listener) override;
    void endUse() override;
    // True even without an array.
    bool isAvailable() override;
    // Throws RuntimeException "method not implemented".
    RenderImagePtr getScaledInstance(std::int32_t width, std::int32_t height) override;
    // The image's own array.
    java::lang::IntArrayPtr getPixels() override;

    // Read and written directly by the code that fills the image.
    java::lang::IntArrayPtr pixels;
    std::int32_t width = 0;
    std::int32_t height = 0;

    // width * height after the checks of the constructors.
    static std::int32_t checkedPixelCount(std::int32_t width, std::int32_t height);

private:
    bool changed = false;
};

}  // namespace com::kest::map::tarnel::render
