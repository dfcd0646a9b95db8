#pragma once
// Resources from the runtime's class path.
#include "sdf/input/ClasspathStreamFactory.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/util/locator/ResourceLocator.h"

namespace com::kest::map::tarnel::util::locator {

TOLV_DECLARE_PTR(ClasspathResourceLocator, ::com::kest::sdf::input::ClasspathStreamFactoryPtr);
class ClasspathResourceLocator
    : public java::lang::Extends<ClasspathResourceLocator, ::com::kest::sdf::input::ClasspathStreamFactory,
                                 ResourceLocator> {
    TOLV_CLASS(ClasspathResourceLocator, "com.kest.map.tarnel.util.locator.ClasspathResourceLocator", Default)
public:
    ClasspathResourceLocator();
    ClasspathResourceLocator(const ClasspathResourceLocator&) = default;
    ~ClasspathResourceLocator() override;

    // The class name alone.
    java::lang::StringPtr toString() override;

    java::io::InputStreamPtr openStream(const java::lang::StringPtr& name) override;
    // Class-path resources are no files and no images: null.
    java::io::FilePtr getFile(const java::lang::StringPtr& name) override;
    java::io::FileArrayPtr getFiles(const java::lang::StringPtr& name) override;
    render::RenderImagePtr createImage(const java::lang::ByteArrayPtr& data) override;
    render::RenderImagePtr getImage(const java::lang::StringPtr& name) override;
    // Null for "http://" names; otherwise the class resource URL of the name, "/" put in front as
    // openStream does.
    java::net::URLPtr getURL(const java::lang::StringPtr& name) override;
};

}  // namespace com::kest::map::tarnel::util::locator
