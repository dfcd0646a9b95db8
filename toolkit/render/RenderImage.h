#pragma once
// A picture an engine can draw: symbols and icons from files, tiles, offscreen frames.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "toolkit/util/ResourcesLoadedListener.h"

namespace com::kest::map::tarnel::render {

namespace java = ::tolv::base::java;

// Implementing classes provide every operation; this interface's bodies throw "NOT IMPLEMENTED".
TOLV_DECLARE_INTERFACE_PTR(RenderImage);
class RenderImage : public java::lang::InterfaceExtends<RenderImage> {
    TOLV_INTERFACE(RenderImage, "com.kest.map.tarnel.render.RenderImage")
public:
    // 0 for an image without content.
    virtual std::int32_t getWidth();
    virtual std::int32_t getHeight();
    // A user that finds the image not yet available hands in the listener to learn when it has loaded.
    virtual void beginUse(const util::ResourcesLoadedListenerPtr& listener);
    virtual void endUse();
    virtual bool isAvailable();
    // The content scaled to exactly width x height; null without content.
    virtual RenderImagePtr getScaledInstance(std::int32_t width, std::int32_t height);
    // The pixels, where the image keeps them as an array.
    virtual java::lang::IntArrayPtr getPixels();
};

}  // namespace com::kest::map::tarnel::render
