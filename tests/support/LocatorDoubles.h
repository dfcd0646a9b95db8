#pragma once
// A file locator that records the names asked of getFile and hands out test images: the image
// registered under a name, else one default image for every lookup; and the image it hands out.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/render/BufferedRenderImage.h"
#include "toolkit/render/RenderImage.h"
#include "toolkit/util/locator/FileResourceLocator.h"

namespace velmo::test {

// A pixel image that can pretend to be still loading: while unavailable it has size 0 and
// isAvailable answers false. Counts beginUse and endUse and keeps the last listener handed in.
TOLV_DECLARE_PTR(TestImage, ::com::kest::map::tarnel::render::BufferedRenderImagePtr);
class TestImage
    : public ::tolv::base::java::lang::Extends<TestImage, ::com::kest::map::tarnel::render::BufferedRenderImage> {
    TOLV_CLASS(TestImage, "velmo.test.TestImage", None)
public:
    // Transparent pixels; the raster engine draws the array as it draws any buffered image.
    explicit TestImage(std::int32_t w = 3, std::int32_t h = 3) : Extends(w, h) {}
    TestImage(const TestImage&) = default;

    std::int32_t getWidth() override { return available ? width : 0; }
    std::int32_t getHeight() override { return available ? height : 0; }
    bool isAvailable() override { return available; }
    void beginUse(const ::com::kest::map::tarnel::util::ResourcesLoadedListenerPtr& listener) override {
        ++beginUseCount;
        lastListener = listener;
    }
    void endUse() override { ++endUseCount; }

    bool available = true;
    std::int32_t beginUseCount = 0;
    std::int32_t endUseCount = 0;
    ::com::kest::map::tarnel::util::ResourcesLoadedListenerPtr lastListener;
};

class ImageFileLocator;
using ImageFileLocatorPtr =
    ::tolv::base::java::lang::TypedPtr<ImageFileLocator, ::com::kest::map::tarnel::util::locator::FileResourceLocatorPtr>;

class ImageFileLocator
    : public ::tolv::base::java::lang::Extends<ImageFileLocator,
                                               ::com::kest::map::tarnel::util::locator::FileResourceLocator> {
    TOLV_CLASS(ImageFileLocator, "velmo.test.ImageFileLocator", None)
public:
    explicit ImageFileLocator(const ::tolv::base::java::lang::StringPtr& basePath) : Extends(basePath) {}
    ImageFileLocator(const ImageFileLocator&) = default;

    ::tolv::base::java::io::FilePtr getFile(const ::tolv::base::java::lang::StringPtr& name) override {
        asked.push_back(textOf(name));
        return FileResourceLocator::getFile(name);
    }
    ::com::kest::map::tarnel::render::RenderImagePtr createImage(const ::tolv::base::java::lang::ByteArrayPtr&) override {
        return ::com::kest::map::tarnel::render::RenderImagePtr(image.get());
    }
    // The image registered under the name, else the default image (null when it was cleared).
    ::com::kest::map::tarnel::render::RenderImagePtr getImage(const ::tolv::base::java::lang::StringPtr& name) override {
        ++getImageCount;
        imageNames.push_back(textOf(name));
        const auto found = served.find(imageNames.back());
        return found != served.end() ? found->second : ::com::kest::map::tarnel::render::RenderImagePtr(image.get());
    }

    // getImage of this name answers this image from now on (null: answers null).
    void serve(const std::string& name, const ::com::kest::map::tarnel::render::RenderImagePtr& answer) {
        served[name] = answer;
    }

    std::vector<std::string> asked;
    std::vector<std::string> imageNames;
    std::int32_t getImageCount = 0;
    TestImagePtr image{new TestImage()};

private:
    static std::string textOf(const ::tolv::base::java::lang::StringPtr& s) {
        return s.isNull() ? std::string("(null)") : std::string(s->toUTF8());
    }
    std::map<std::string, ::com::kest::map::tarnel::render::RenderImagePtr> served;
};

}  // namespace velmo::test
