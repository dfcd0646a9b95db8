#pragma once
// Resources as files below an optional base path. A platform binding derives from it to decode
// images.
#include "sdf/input/FileStreamFactory.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/util/locator/ResourceLocator.h"

namespace com::kest::map::tarnel::util::locator {

TOLV_DECLARE_PTR(FileResourceLocator, ::com::kest::sdf::input::FileStreamFactoryPtr);
class FileResourceLocator
    : public java::lang::Extends<FileResourceLocator, ::com::kest::sdf::input::FileStreamFactory, ResourceLocator> {
    TOLV_CLASS(FileResourceLocator, "com.kest.map.tarnel.util.locator.FileResourceLocator", Default)
public:
    // No base path: names are used as given.
    FileResourceLocator();
    explicit FileResourceLocator(const java::lang::StringPtr& basePath);
    FileResourceLocator(const FileResourceLocator&) = default;
    ~FileResourceLocator() override;

    java::io::InputStreamPtr openStream(const java::lang::StringPtr& name) override;
    // The file factory's lookup, the one both the factory and the file-locator slots reach.
    java::io::FilePtr getFile(const java::lang::StringPtr& name) override;
    // A one-element array of getFile's file, or null.
    java::io::FileArrayPtr getFiles(const java::lang::StringPtr& name) override;
    // Null: a derived locator decodes images.
    render::RenderImagePtr createImage(const java::lang::ByteArrayPtr& data) override;
    render::RenderImagePtr getImage(const java::lang::StringPtr& name) override;
    // "file://" + the absolute path of getFile's file; null when there is none or on any error.
    java::net::URLPtr getURL(const java::lang::StringPtr& name) override;
};

}  // namespace com::kest::map::tarnel::util::locator
