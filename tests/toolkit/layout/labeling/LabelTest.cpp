#include "toolkit/layout/labeling/Label.h"

#include <gtest/gtest.h>

#include "support/Failures.h"
#include "support/RecordingRenderEngine.h"
#include "support/RuntimeText.h"

namespace labeling = com::kest::map::tarnel::layout::labeling;
using labeling::Label;
using labeling::LabelPtr;
using labeling::LabelTag;
using labeling::LabelTagPtr;
using velmo::test::str;
using velmo::test::utf8;

TEST(LabelTest, StartsEmptyAndSetStoresTextAndTagAfterEmptyingTheSubBoxes) {
    const LabelPtr label(new Label());
    EXPECT_TRUE(label->text.isNull());
    EXPECT_TRUE(label->tag.isNull());
    EXPECT_EQ(label->getPriority(), 0.0);
    label->addBox(0, 0, 4, 4);
    label->addBox(10, 0, 4, 4);
    const LabelTagPtr tag(new LabelTag());
    label->set(str("Main Street"), tag);
    EXPECT_EQ(label->boxCount, 0);
    EXPECT_EQ(utf8(label->text), "Main Street");
    EXPECT_EQ(label->tag.get(), tag.get());
    // The outer box stays until the maker gives the shape.
    EXPECT_EQ(label->maxX, 14.0);
    label->setPriority(-3.5);
    EXPECT_EQ(label->getPriority(), -3.5);
}

TEST(LabelTest, CopySharesTextAndTag) {
    const LabelPtr label(new Label());
    const LabelTagPtr tag(new LabelTag());
    label->set(str("A"), tag);
    label->setPriority(7);
    label->addBox(1, 2, 3, 4);
    const LabelPtr copy(new Label(*label));
    EXPECT_EQ(copy->text.get(), label->text.get());
    EXPECT_EQ(copy->tag.get(), tag.get());
    EXPECT_EQ(utf8(copy->toString()), utf8(label->toString()));
}

TEST(LabelTest, ToStringGivesTextPriorityAndShape) {
    struct Case {
        const char* text;
        double priority;
        bool withBoxes;
        const char* expected;
    };
    const Case cases[] = {
        {"Elm Road", 20.5, true, "\"Elm Road\" (20.5)\n10,20 40 32\n10,20,30,32\n32,24,40,30\n"},
        {nullptr, -1.0 / 3.0, false, "\"null\" (-0.333333)\n1,2 4 6\n"},
    };
    for (const Case& c : cases) {
        const LabelPtr label(new Label());
        label->set(str(c.text), LabelTagPtr());
        label->setPriority(c.priority);
        if (c.withBoxes) {
            label->addBox(10, 20, 20, 12);
            label->addBox(32, 24, 8, 6);
        } else {
            label->set(1, 2, 3, 4);
        }
        EXPECT_EQ(utf8(label->toString()), c.expected);
    }
}

TEST(LabelTest, BasePaintIsNotImplemented) {
    const LabelPtr label(new Label());
    const velmo::test::RecordingRenderEnginePtr e(new velmo::test::RecordingRenderEngine());
    EXPECT_TRUE(velmo::test::notImplemented([&] { label->paint(com::kest::map::tarnel::render::RenderContextPtr(), e); }));
    EXPECT_TRUE(e->lines().empty());
}

TEST(LabelTagTest, SetDistancesStoresThemInFieldOrder) {
    const LabelTagPtr tag(new LabelTag());
    EXPECT_EQ(tag->sameGeneratorSameLabelDistance, 0.0);
    EXPECT_EQ(tag->sameGeneratorDistance, 0.0);
    EXPECT_EQ(tag->otherDistance, 0.0);
    tag->setDistances(30, 12.5, 4);
    EXPECT_EQ(tag->sameGeneratorSameLabelDistance, 30.0);
    EXPECT_EQ(tag->sameGeneratorDistance, 12.5);
    EXPECT_EQ(tag->otherDistance, 4.0);
}
