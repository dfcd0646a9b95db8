#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "toolkit/layout/street/MapRenderableEvent.h"
#include "toolkit/render/Renderable.h"

using com::kest::map::tarnel::layout::street::MapRenderableEvent;
using com::kest::map::tarnel::layout::street::MapRenderableEventPtr;
using com::kest::map::tarnel::render::RenderablePtr;

// The two loading kinds have texts of their own; the others keep the base event's.
TEST(MapRenderableEventTest, TextsOfTheKinds) {
    struct Case {
        std::int32_t kind;
        const char* text;
    };
    const Case cases[] = {
        {MapRenderableEvent::LOADING_STARTED, "LOADING STARTED"},
        {MapRenderableEvent::LOADING_DONE, "LOADING DONE"},
        {1, "CHECK RENDER REQUEST"},
        {7, "INVALID (7)"},
    };
    for (const Case& c : cases) {
        const MapRenderableEventPtr e(new MapRenderableEvent(RenderablePtr(), c.kind));
        EXPECT_EQ(std::string(e->toString()->toUTF8()), c.text);
        const MapRenderableEventPtr copy(new MapRenderableEvent(*e));
        EXPECT_EQ(copy->kind, c.kind);
        EXPECT_TRUE(copy->source.isNull());
    }
    EXPECT_EQ(MapRenderableEvent::LOADING_STARTED, 2);
    EXPECT_EQ(MapRenderableEvent::LOADING_DONE, 3);
}
