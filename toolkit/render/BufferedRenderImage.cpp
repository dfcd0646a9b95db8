#include "toolkit/render/BufferedRenderImage.h"

#include <limits>

#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/OutOfMemoryError.h"
#include "tolv/base/java/lang/RuntimeException.h"

namespace com::kest::map::tarnel::render {

namespace lang = java::lang;

std::int32_t BufferedRenderImage::checkedPixelCount(std::int32_t w, std::int32_t h) {
    if (w < 0 || h < 0) throw lang::IllegalArgumentExceptionPtr(new lang::IllegalArgumentException());
    const std::int64_t count = static_cast<std::int64_t>(w) * static_cast<std::int64_t>(h);
    if (count > std::numeric_limits<std::int32_t>::max()) throw lang::OutOfMemoryErrorPtr(new lang::OutOfMemoryError());
    return static_cast<std::int32_t>(count);
}

BufferedRenderImage::BufferedRenderImage() = default;

BufferedRenderImage::BufferedRenderImage(std::int32_t w, std::int32_t h)
    : pixels(new lang::IntArray(checkedPixelCount(w, h))), width(w), height(h) {}

BufferedRenderImage::BufferedRenderImage(std::int32_t w, std::int32_t h, const lang::IntArrayPtr& p)
    : pixels(p), width(w), height(h) {
    const std::int32_t count = checkedPixelCount(w, h);
    if (p.isNull() || p->length < count) throw lang::IllegalArgumentExceptionPtr(new lang::IllegalArgumentException());
}

BufferedRenderImage::~BufferedRenderImage() = default;

void BufferedRenderImage::markChanged() { changed = true; }

bool BufferedRenderImage::takeChanged() {
    if (!changed) return false;
    changed = false;
    return true;
}

void BufferedRenderImage::fill(const RenderColorPtr& c) {
    const std::int32_t argb = c->getARGB();
    if (pixels.isNull()) return;
    for (std::int32_t i = 0; i < pixels->length; ++i) pixels->data[i] = argb;
}

std::int32_t BufferedRenderImage::getWidth() { return width; }
std::int32_t BufferedRenderImage::getHeight() { return height; }
void BufferedRenderImage::beginUse(const util::ResourcesLoadedListenerPtr&) {}
void BufferedRenderImage::endUse() {}
bool BufferedRenderImage::isAvailable() { return true; }

RenderImagePtr BufferedRenderImage::getScaledInstance(std::int32_t, std::int32_t) {
    throw lang::RuntimeExceptionPtr(new lang::RuntimeException(lang::String::fromUTF8("method not implemented")));
}

lang::IntArrayPtr BufferedRenderImage::getPixels() { return pixels; }

TOLV_REGISTER_CLASS_AT_LOAD(BufferedRenderImage)

}  // namespace com::kest::map::tarnel::render
