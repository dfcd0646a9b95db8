#include <gtest/gtest.h>

#include "support/ClassRegistrations.h"

// Registered when the library loads (the component is linked whole here, as in the library).
TEST(RenderClassRegistrationTest, NamesSuperclassesInterfacesAndFactories) {
    const velmo::test::RegisteredClass cases[] = {
        {"com.kest.map.tarnel.render.RenderColor", "tolv.base.java.lang.Object", nullptr, true},
        {"com.kest.map.tarnel.render.RenderFont", "tolv.base.java.lang.Object", nullptr, false},
        {"com.kest.map.tarnel.render.RenderImage", "tolv.base.java.lang.Interface", nullptr, false},
        {"com.kest.map.tarnel.render.OfflineRenderImage", "com.kest.map.tarnel.render.RenderImage", nullptr, false},
        {"com.kest.map.tarnel.render.BufferedRenderImage", "tolv.base.java.lang.Object",
         "com.kest.map.tarnel.render.RenderImage", true},
        {"com.kest.map.tarnel.render.RenderContext", "tolv.base.java.lang.Object", nullptr, true},
        {"com.kest.map.tarnel.render.RenderEngine", "tolv.base.java.lang.Object",
         "com.kest.map.tarnel.util.sdf.Initializable", false},
        {"com.kest.map.tarnel.render.RenderEngineExtMapRenderable", "tolv.base.java.lang.Interface", nullptr, false},
        {"com.kest.map.tarnel.render.RenderEngineExt3D", "tolv.base.java.lang.Interface", nullptr, false},
        {"com.kest.map.tarnel.render.RenderEngineExtLoad", "tolv.base.java.lang.Interface", nullptr, false},
        {"com.kest.map.tarnel.render.debug.RenderEngineEmpty", "com.kest.map.tarnel.render.RenderEngine", nullptr,
         true},
        {"com.kest.map.tarnel.render.debug.RenderEngineDebug", "com.kest.map.tarnel.render.RenderEngine", nullptr,
         true},
        {"com.kest.map.tarnel.render.Renderable", "tolv.base.java.lang.Object", nullptr, false},
        {"com.kest.map.tarnel.render.RenderableStack", "com.kest.map.tarnel.render.Renderable",
         "com.kest.map.tarnel.render.RenderableListener", true},
        {"com.kest.map.tarnel.render.RenderableEvent", "tolv.base.java.lang.Object", nullptr, false},
        {"com.kest.map.tarnel.render.RenderableListener", "tolv.base.java.lang.Interface", nullptr, false},
        {"com.kest.map.tarnel.render.RenderableObserver", "tolv.base.java.lang.Interface", nullptr, false},
        {"com.kest.map.tarnel.render.AnimationRenderable", "com.kest.map.tarnel.render.Renderable", nullptr, false},
        {"com.kest.map.tarnel.render.AnimationTask", "tolv.base.java.lang.Object", nullptr, false},
        {"com.kest.map.tarnel.render.TimedAnimationTask", "com.kest.map.tarnel.render.AnimationTask", nullptr, false},
    };
    for (const auto& c : cases) velmo::test::expectRegistered(c);
}
