#include <gtest/gtest.h>

#include <string>

#include "sdf/SDFNode.h"
#include "support/FeatureSamples.h"
#include "support/RuntimeText.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/util/Vector.h"
#include "toolkit/feature/Feature.h"
#include "toolkit/feature/edit/EditGrant.h"
#include "toolkit/feature/edit/EditGrantVector.h"

using namespace tolv::base::java;
using com::kest::map::tarnel::feature::Feature;
using com::kest::map::tarnel::feature::FeaturePtr;
using com::kest::map::tarnel::feature::edit::EditGrant;
using com::kest::map::tarnel::feature::edit::EditGrantPtr;
using com::kest::map::tarnel::feature::edit::EditGrantVector;
using com::kest::map::tarnel::feature::edit::EditGrantVectorPtr;
using com::kest::sdf::SDFNode;
using com::kest::sdf::SDFNodePtr;
using velmo::test::featureOf;
using velmo::test::str;
using velmo::test::utf8;

namespace {

constexpr std::int32_t kChangeable = Feature::isChangable;

SDFNodePtr grantNode(const char* pattern) {
    const SDFNodePtr node(new SDFNode());
    if (pattern != nullptr) node->put(str("pattern"), str(pattern));
    return node;
}

EditGrantPtr grantOf(const char* pattern) {
    const EditGrantPtr g(new EditGrant());
    g->init(grantNode(pattern), {});
    return g;
}

FeaturePtr flagged(const char* type, std::int32_t flags) {
    const FeaturePtr f = featureOf(type);
    f->flags = flags;
    return f;
}

std::string patternOf(const EditGrantVectorPtr& grants, std::int32_t i) {
    const EditGrantPtr g(grants->elementAt(i));
    return g->pattern->typeMatcher.isNull() ? "<any>" : utf8(g->pattern->typeMatcher->getPattern());
}

}  // namespace

TEST(EditGrantTest, GrantFollowsItsPattern) {
    const EditGrantPtr g = grantOf("type = A*");
    EXPECT_TRUE(g->isEditable(featureOf("Area")));
    EXPECT_FALSE(g->isEditable(featureOf("area")));
    EXPECT_TRUE(g->isEditableType(str("A")));
    EXPECT_FALSE(g->isEditableType(str("B")));
    EXPECT_FALSE(g->isEditableType(lang::StringPtr()));

    const FeaturePtr b = flagged("B", 2);
    EXPECT_FALSE(g->grant(b));
    EXPECT_EQ(b->flags, 2);
    const FeaturePtr a = flagged("A", 2);
    EXPECT_TRUE(g->grant(a));
    EXPECT_EQ(a->flags, 2 | kChangeable);

    EXPECT_TRUE(grantOf("")->isEditableType(str("anything")));
    const EditGrantPtr copy(lang::ObjectPtr(g->newCopy()));
    EXPECT_EQ(copy->pattern.get(), g->pattern.get());
}

TEST(EditGrantTest, GrantWithoutPatternGrantsNothing) {
    const EditGrantPtr g(new EditGrant());
    EXPECT_TRUE(g->pattern.isNull());
    const FeaturePtr f = flagged("A", 0);
    EXPECT_FALSE(g->isEditable(f));
    EXPECT_FALSE(g->isEditableType(str("A")));
    EXPECT_FALSE(g->grant(f));
    EXPECT_EQ(f->flags, 0);
}

TEST(EditGrantTest, InitNeedsPattern) {
    const SDFNodePtr node = grantNode(nullptr);
    const EditGrantPtr g(new EditGrant());
    try {
        g->init(node, {});
        FAIL() << "no error";
    } catch (const lang::ExceptionPtr& e) {
        EXPECT_EQ(utf8(e->getMessage()), "In SDFNodeBase '" + utf8(node->getQualifiedName()) +
                                             "': property 'pattern' not found");
    }
    EXPECT_TRUE(g->pattern.isNull());
}

TEST(EditGrantVectorTest, EmptyList) {
    const EditGrantVectorPtr grants(new EditGrantVector());
    EXPECT_FALSE(grants->isLocked());
    EXPECT_FALSE(grants->isEditable(featureOf("A")));
    EXPECT_FALSE(grants->isEditableType(str("A")));
    const FeaturePtr f = flagged("A", kChangeable | 4);
    grants->updateEditable(f);
    EXPECT_EQ(f->flags, 4);
}

TEST(EditGrantVectorTest, DefaultGrantsEverything) {
    const EditGrantVectorPtr& grants = EditGrantVector::defaultGrants();
    EXPECT_EQ(grants.get(), EditGrantVector::defaultGrants().get());
    EXPECT_TRUE(grants->isLocked());
    ASSERT_EQ(grants->size(), 1);
    EXPECT_TRUE(grants->isEditableType(str("any")));
    EXPECT_TRUE(grants->isEditableType(lang::StringPtr()));
    EXPECT_TRUE(grants->isEditable(featureOf(nullptr)));
    const FeaturePtr f = flagged("X", 8);
    grants->updateEditable(f);
    EXPECT_EQ(f->flags, 8 | kChangeable);
}

TEST(EditGrantVectorTest, UpdateEditableClearsWhatNoGrantAllows) {
    const EditGrantVectorPtr grants(new EditGrantVector());
    grants->addElement(grantOf("type = A"));
    const FeaturePtr b = flagged("B", kChangeable);
    grants->updateEditable(b);
    EXPECT_EQ(b->flags, 0);
    const FeaturePtr a = flagged("A", 0);
    grants->updateEditable(a);
    EXPECT_EQ(a->flags, kChangeable);
    // Anything else held by the vector is passed over.
    grants->insertElementAt(str("not a grant"), 0);
    EXPECT_TRUE(grants->isEditable(featureOf("A")));
}

TEST(EditGrantVectorTest, SetGrantsAppendsAfterTheHeldGrants) {
    const EditGrantVectorPtr grants(new EditGrantVector());
    grants->addElement(grantOf("type = Old"));
    const util::VectorPtr nodes(new util::Vector());
    nodes->addElement(grantNode("type = A"));
    nodes->addElement(grantNode("type = B"));
    grants->setGrants(nodes, true);
    EXPECT_TRUE(grants->isLocked());
    ASSERT_EQ(grants->size(), 3);
    EXPECT_EQ(patternOf(grants, 0), "Old");
    EXPECT_EQ(patternOf(grants, 1), "A");
    EXPECT_EQ(patternOf(grants, 2), "B");
    EXPECT_TRUE(grants->isEditableType(str("B")));
    EXPECT_FALSE(grants->isEditableType(str("C")));

    const EditGrantVectorPtr copy(lang::ObjectPtr(grants->newCopy()));
    EXPECT_TRUE(copy->isLocked());
    ASSERT_EQ(copy->size(), 3);
    EXPECT_EQ(copy->elementAt(1).get(), grants->elementAt(1).get());
}

// Earlier grants stay when a later element fails.
TEST(EditGrantVectorTest, SetGrantsStopsAtABadElement) {
    const util::VectorPtr nodes(new util::Vector());
    nodes->addElement(grantNode("type = A"));
    const SDFNodePtr bad = grantNode(nullptr);
    nodes->addElement(bad);
    const EditGrantVectorPtr grants(new EditGrantVector());
    try {
        grants->setGrants(nodes, true);
        FAIL() << "no error";
    } catch (const lang::ExceptionPtr& e) {
        EXPECT_EQ(utf8(e->getMessage()),
                  "In SDFNodeBase '" + utf8(bad->getQualifiedName()) + "': property 'pattern' not found");
    }
    EXPECT_TRUE(grants->isLocked());
    ASSERT_EQ(grants->size(), 1);
    EXPECT_EQ(patternOf(grants, 0), "A");

    const util::VectorPtr texts(new util::Vector());
    texts->addElement(grantNode("type = B"));
    texts->addElement(str("type = C"));
    const EditGrantVectorPtr other(new EditGrantVector());
    try {
        other->setGrants(texts, false);
        FAIL() << "no error";
    } catch (const lang::IllegalArgumentExceptionPtr& e) {
        EXPECT_EQ(utf8(e->getMessage()), "edit grant 1 is not a node");
    }
    ASSERT_EQ(other->size(), 1);
    EXPECT_EQ(patternOf(other, 0), "B");
}
