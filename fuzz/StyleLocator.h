#pragma once
// The files a fuzzed configuration can name: an SVG symbol "a.svg" with an anchor, a north arrow
// "compass.svg", and one pixel image "pin.png" for image painters.
#include "support/LocatorDoubles.h"
#include "support/MemoryStreamLocator.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/render/RenderImage.h"
#include "toolkit/util/locator/ImageLocator.h"

namespace velmo::fuzz {

class StyleLocator;
using StyleLocatorPtr = ::tolv::base::java::lang::TypedPtr<StyleLocator, velmo::test::MemoryStreamLocatorPtr>;
class StyleLocator : public ::tolv::base::java::lang::Extends<StyleLocator, velmo::test::MemoryStreamLocator,
                                                             ::com::kest::map::tarnel::util::locator::ImageLocator> {
    TOLV_CLASS(StyleLocator, "velmo.fuzz.StyleLocator", None)
public:
    StyleLocator() {
        add("a.svg",
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\"><rect x=\"1\" y=\"1\" "
            "width=\"18\" height=\"8\" style=\"fill:#f00\"/><circle id=\"anchor\" cx=\"10\" cy=\"10\" r=\"1\"/></svg>");
        add("compass.svg",
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\"><circle cx=\"32\" cy=\"32\" "
            "r=\"30\" style=\"fill:#fff;stroke:#000\"/><polygon points=\"32,4 42,32 22,32\" style=\"fill:#e00\"/></svg>");
    }
    StyleLocator(const StyleLocator&) = default;
    ::com::kest::map::tarnel::render::RenderImagePtr createImage(const ::tolv::base::java::lang::ByteArrayPtr&) override {
        return {};
    }
    ::com::kest::map::tarnel::render::RenderImagePtr getImage(const ::tolv::base::java::lang::StringPtr& name) override {
        return name->equals("pin.png") ? ::com::kest::map::tarnel::render::RenderImagePtr(image.get())
                                       : ::com::kest::map::tarnel::render::RenderImagePtr();
    }
    velmo::test::TestImagePtr image{new velmo::test::TestImage(6, 4)};
};

}  // namespace velmo::fuzz
