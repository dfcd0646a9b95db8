#pragma once
// Resources handed out as decoded images.
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/lang/StringPtr.h"
#include "toolkit/render/RenderImage.h"

namespace com::kest::map::tarnel::util::locator {

namespace java = ::tolv::base::java;

// Implementing classes provide both operations; this interface's bodies throw "NOT IMPLEMENTED".
TOLV_DECLARE_INTERFACE_PTR(ImageLocator);
class ImageLocator : public java::lang::InterfaceExtends<ImageLocator> {
    TOLV_INTERFACE(ImageLocator, "com.kest.map.tarnel.util.locator.ImageLocator")
public:
    // The image decoded from the encoded bytes, or null.
    virtual render::RenderImagePtr createImage(const java::lang::ByteArrayPtr& data);
    // The image of the named file, or null.
    virtual render::RenderImagePtr getImage(const java::lang::StringPtr& name);
};

}  // namespace com::kest::map::tarnel::util::locator
