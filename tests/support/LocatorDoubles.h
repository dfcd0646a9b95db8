#pragma once
// A file locator that records the names asked of getFile and hands out one test image for every
// image lookup; and the image it hands out.
#include <string>
#include <vector>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/render/RenderImage.h"
#include "toolkit/util/locator/FileResourceLocator.h"

namespace velmo::test {

TOLV_DECLARE_PTR(TestImage, ::tolv::base::java::lang::ObjectPtr);
class TestImage : public ::tolv::base::java::lang::Extends<TestImage, ::tolv::base::java::lang::Object,
                                                          ::com::kest::map::tarnel::render::RenderImage> {
    TOLV_CLASS(TestImage, "velmo.test.TestImage", None)
public:
    std::int32_t getWidth() override { return 3; }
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
        asked.push_back(name.isNull() ? std::string("(null)") : std::string(name->toUTF8()));
        return FileResourceLocator::getFile(name);
    }
    ::com::kest::map::tarnel::render::RenderImagePtr createImage(const ::tolv::base::java::lang::ByteArrayPtr&) override {
        return ::com::kest::map::tarnel::render::RenderImagePtr(image.get());
    }
    ::com::kest::map::tarnel::render::RenderImagePtr getImage(const ::tolv::base::java::lang::StringPtr&) override {
        return ::com::kest::map::tarnel::render::RenderImagePtr(image.get());
    }

    std::vector<std::string> asked;
    TestImagePtr image{new TestImage()};
};

}  // namespace velmo::test
