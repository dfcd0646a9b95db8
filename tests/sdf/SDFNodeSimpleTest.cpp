#include <gtest/gtest.h>

#include <string>

#include "debug/Debug.h"
#include "sdf/SDFNode.h"
#include "sdf/SDFNodeSimple.h"
#include "TestNodes.h"
#include "support/SdfValues.h"
#include "support/CapturingLogWriter.h"
#include "support/Failures.h"
#include "support/SdfTrees.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/Vector.h"

using namespace tolv::base::java;
using velmo::test::s;
using com::kest::sdf::SDFNode;
using com::kest::sdf::SDFNodePtr;
using com::kest::sdf::SDFNodeSimple;
using com::kest::sdf::SDFNodeSimplePtr;
using lang::ObjectPtr;
using lang::String;
using lang::StringPtr;
using util::Vector;
using util::VectorPtr;
using velmo::test::failureOf;

using velmo::test::MadeNode;
using velmo::test::UnmadeNode;

TOLV_REGISTER_CLASS_AT_LOAD(MadeNode)
TOLV_REGISTER_CLASS_AT_LOAD(UnmadeNode)

namespace {

std::string text(const ObjectPtr& o) { return velmo::test::dump(o); }
std::string utf8(const StringPtr& t) { return t.isNull() ? "<null>" : t->toUTF8(); }

template <class Fn>
std::string errorOf(Fn fn) {
    return failureOf<lang::ExceptionPtr>(fn);
}

SDFNodePtr node() { return new SDFNode(); }


}  // namespace

// Lookups follow the path one name at a time and give null as soon as a step finds no node.
TEST(SDFNodeSimpleTest, PathLookups) {
    const SDFNodePtr root = node();
    root->put(s("t"), s("text"));
    root->put(s(""), s("empty name"));
    const SDFNodePtr a = node();
    const SDFNodePtr unnamed = node();
    unnamed->put(s("b"), s("under the empty name"));
    a->put(s(""), unnamed);
    a->put(s("b"), s("ab"));
    root->put(s("a"), a);

    struct Case {
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"t", "\"text\""},
        {"t.x", "null"},
        {"", "\"empty name\""},
        {"a.b", "\"ab\""},
        {"a..b", "\"under the empty name\""},
        {"a.c", "null"},
        {"missing.b", "null"},
        {".", "null"},
    };
    for (const Case& c : cases) EXPECT_EQ(text(root->get(s(c.path))), c.expected) << c.path;
}

// Stores along a path make the missing nodes of the root's own class and name every node after
// its place; a store of null removes, and leaves the nodes it made on the way.
TEST(SDFNodeSimpleTest, StoresMakeNamedNodesOfTheRootsClass) {
    const SDFNodePtr root(new MadeNode());
    root->put(s("a.b.c"), s("1"));
    EXPECT_EQ(text(root->get(s("a.b.c"))), "\"1\"");
    const ObjectPtr a = root->get(s("a"));
    const ObjectPtr ab = root->get(s("a.b"));
    EXPECT_TRUE(MadeNode::classInfo()->isInstance(a));
    EXPECT_TRUE(MadeNode::classInfo()->isInstance(ab));
    EXPECT_EQ(utf8(SDFNodeSimplePtr(a)->getQualifiedName()), "a");
    EXPECT_EQ(utf8(SDFNodeSimplePtr(ab)->getQualifiedName()), "a.b");
    EXPECT_EQ(utf8(SDFNodeSimplePtr(ab)->getName()), "b");

    const SDFNodePtr empty = node();
    empty->put(s("a.b"), ObjectPtr());
    EXPECT_EQ(text(empty), "{a={}}");
    root->put(s("a.b.c"), ObjectPtr());
    EXPECT_EQ(text(root), "{a={b={}}}");
}

// Node elements of a vector are named "[i]" under the vector's path, which begins with "." at the
// top of a root; a node stored in two places carries the names of the last store.
TEST(SDFNodeSimpleTest, NamesFollowTheLastStore) {
    const SDFNodePtr root = node();
    const SDFNodePtr element = node();
    const SDFNodePtr inner = node();
    element->put(s("inner"), inner);
    root->put(s("list"), velmo::test::vectorOf({s("x"), element}));
    EXPECT_EQ(utf8(element->getName()), "[1]");
    EXPECT_EQ(utf8(element->getQualifiedName()), ".list.[1]");
    EXPECT_EQ(utf8(inner->getQualifiedName()), ".list.[1].inner");

    const SDFNodePtr other = node();
    other->put(s("p.q"), element);
    EXPECT_EQ(utf8(element->getQualifiedName()), "p.q");
    EXPECT_EQ(utf8(inner->getQualifiedName()), "p.q.inner");
    // The first place still holds it, under the new names.
    EXPECT_EQ(root->getVector(s("list"))->elementAt(1).get(), element.get());
}

// A path through a text or a vector is refused by the node where the descent stops; the value
// stays in place.
TEST(SDFNodeSimpleTest, StoreThroughANonNodeIsRefused) {
    const SDFNodePtr root = node();
    root->put(s("x.t"), s("text"));
    root->put(s("v"), velmo::test::vectorOf({s("e")}));
    const ObjectPtr held = root->get(s("v"));
    EXPECT_EQ(errorOf([&] { root->put(s("x.t.u"), s("1")); }),
              "In SDFNodeBase 'x': property 't' is not substructured");
    EXPECT_EQ(errorOf([&] { root->put(s("v.w"), s("1")); }), "In SDFNodeBase '': property 'v' is not substructured");
    EXPECT_EQ(text(root->get(s("x.t"))), "\"text\"");
    EXPECT_EQ(root->get(s("v")).get(), held.get());
}

// Intermediate nodes and copies need the class to make instances; one without a factory gives an
// error from the node that needed the new one, and nothing is dereferenced.
TEST(SDFNodeSimpleTest, ClassWithoutFactoryMakesNoNode) {
    const SDFNodePtr root(new UnmadeNode());
    EXPECT_TRUE(root->newNode().isNull());
    EXPECT_EQ(errorOf([&] { root->put(s("a.b"), s("1")); }),
              "In SDFNodeBase '': could not create a node of class velmo.test.UnmadeNode");
    EXPECT_EQ(root->size(), 0);
    root->put(s("a"), s("1"));
    EXPECT_EQ(errorOf([&] { root->copy(); }),
              "In SDFNodeBase '': could not create a node of class velmo.test.UnmadeNode");
    // A node class that can be made copies into its own class.
    const SDFNodePtr made(new MadeNode());
    made->put(s("n.m"), s("1"));
    const SDFNodePtr copied = made->copy();
    EXPECT_TRUE(MadeNode::classInfo()->isInstance(copied));
    EXPECT_TRUE(MadeNode::classInfo()->isInstance(copied->get(s("n"))));
}

TEST(SDFNodeSimpleTest, PositionText) {
    struct Case {
        const char* resource;  // null for none
        std::int32_t line;
        const char* expected;
    };
    const Case cases[] = {
        {"theme.sdf", 7, "theme.sdf:7"},
        {"theme.sdf", 0, "theme.sdf:0"},
        {"theme.sdf", -1, "theme.sdf"},
        {nullptr, 7, "7"},
        {nullptr, -1, ""},
    };
    for (const Case& c : cases) {
        const SDFNodePtr n = node();
        n->setPosition(c.resource == nullptr ? StringPtr() : s(c.resource), c.line);
        EXPECT_EQ(utf8(n->getPosition()), c.expected);
    }
    EXPECT_EQ(utf8(node()->getPosition()), "");
}

// The error text names the node and its position, is logged at error level first, and is not
// logged while errors are switched off.
TEST(SDFNodeSimpleTest, ThrowErrorTextAndLogLine) {
    const auto writer = velmo::test::CapturingLogWriter::install();
    const SDFNodePtr root = node();
    EXPECT_EQ(errorOf([&] { root->throwError(s("boom")); }), "In SDFNodeBase '': boom");
    root->put(s("a.b"), s("1"));
    const SDFNodePtr ab = root->getNode(s("a"));
    ab->setPosition(StringPtr(), 7);
    EXPECT_EQ(errorOf([&] { ab->throwError(s("boom")); }), "In SDFNodeBase 'a': boom (7)");
    ab->setPosition(s("r.sdf"), 3);
    EXPECT_EQ(errorOf([&] { ab->throwError(s("boom")); }), "In SDFNodeBase 'a': boom (r.sdf:3)");
    const auto entries = writer->entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].level, 1);
    EXPECT_EQ(entries[2].message, "In SDFNodeBase 'a': boom (r.sdf:3)");

    com::kest::debug::Debug::errorEnabled = false;
    EXPECT_EQ(errorOf([&] { ab->throwError(s("quiet")); }), "In SDFNodeBase 'a': quiet (r.sdf:3)");
    com::kest::debug::Debug::errorEnabled = true;
    EXPECT_EQ(writer->entries().size(), 3u);
}

// Scoped lookup: the key in the node the path leads to, then in each node above it, nearest first;
// the descent stops at the first name that holds no node.
TEST(SDFNodeSimpleTest, InheritedLookup) {
    const SDFNodePtr root = node();
    root->put(s("k"), s("root"));
    root->put(s("only"), s("root only"));
    root->put(s("a.k"), s("a"));
    root->put(s("a.b.other"), s("1"));
    root->put(s("p.q"), s("dotted key"));
    root->put(s("t.k"), s("t"));
    root->put(s("t.b"), s("text, not a node"));
    root->put(s("v.k"), s("v"));
    root->put(s("v.list"), velmo::test::vectorOf({node()}));

    struct Case {
        const char* path;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"a.b", "k", "\"a\""},
        {"a.b", "other", "\"1\""},
        {"a.b", "only", "\"root only\""},
        {"a.b", "p.q", "\"dotted key\""},
        {"t.b", "k", "\"t\""},
        {"v.list.[0]", "k", "\"v\""},
        {"", "k", "\"root\""},
        {"missing.x", "k", "\"root\""},
        {"a.b", "nowhere", "null"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text(root->getInherited(s(c.path), s(c.key))), c.expected) << c.path << " " << c.key;
    }
}

// Merge lays the other node over this one.
TEST(SDFNodeSimpleTest, MergeCases) {
    const SDFNodePtr target = node();
    target->put(s("textOverNode.x"), s("1"));
    target->put(s("nodeOverText"), s("old"));
    target->put(s("both.kept"), s("k"));
    target->put(s("both.replaced"), s("old"));
    target->put(s("untouched"), s("u"));

    const SDFNodePtr other = node();
    other->put(s("textOverNode"), s("t"));
    other->put(s("nodeOverText.y"), s("2"));
    other->put(s("both.replaced"), s("new"));
    other->put(s("both.added"), s("a"));
    const VectorPtr shared = velmo::test::vectorOf({s("e"), node()});
    other->put(s("list"), shared);
    const ObjectPtr otherNode = other->get(s("nodeOverText"));

    target->merge(other);
    EXPECT_EQ(text(target),
              "{both={added=\"a\" kept=\"k\" replaced=\"new\"} list=[\"e\" {}] nodeOverText={y=\"2\"} "
              "textOverNode=\"t\" untouched=\"u\"}");
    // A node arrives as a copy, texts and vectors as themselves, renamed for their new place.
    EXPECT_NE(target->get(s("nodeOverText")).get(), otherNode.get());
    EXPECT_EQ(target->get(s("list")).get(), shared.get());
    EXPECT_EQ(target->get(s("textOverNode")).get(), other->get(s("textOverNode")).get());
    EXPECT_EQ(utf8(SDFNodeSimplePtr(target->get(s("both")))->getQualifiedName()), "both");
}

// A name holding "." that the binary reader stored raw finds nothing in its own node, so it
// carries nothing over and makes no node on the way.
TEST(SDFNodeSimpleTest, MergeSkipsRawDottedNames) {
    const SDFNodeSimplePtr other(new SDFNodeSimple());
    other->putRaw(s("a.b"), s("x"));
    other->putRaw(s("c"), s("y"));
    const SDFNodePtr target = node();
    target->merge(other);
    EXPECT_EQ(text(target), "{c=\"y\"}");
}

// The copy is a new tree of new nodes without position or name; it equals its source only while
// the source holds no vector, because vectors compare by identity.
TEST(SDFNodeSimpleTest, CopyAndEquality) {
    const SDFNodePtr source = node();
    source->put(s("a.b"), s("1"));
    source->put(s("t"), s("2"));
    source->setPosition(s("theme.sdf"), 4);
    SDFNodeSimplePtr(source->get(s("a")))->setPosition(s("theme.sdf"), 5);
    const SDFNodePtr parent = node();
    parent->put(s("named"), source);

    const SDFNodePtr copied = source->copy();
    EXPECT_EQ(utf8(copied->getPosition()), "");
    EXPECT_EQ(utf8(copied->getName()), "");
    EXPECT_EQ(utf8(copied->getQualifiedName()), "");
    EXPECT_EQ(utf8(SDFNodeSimplePtr(copied->get(s("a")))->getPosition()), "");
    EXPECT_NE(copied->get(s("a")).get(), source->get(s("a")).get());
    EXPECT_EQ(copied->get(s("t")).get(), source->get(s("t")).get());
    EXPECT_TRUE(copied->equals(source));
    EXPECT_TRUE(source->equals(copied));

    source->put(s("list"), velmo::test::vectorOf({s("x")}));
    const SDFNodePtr withVector = source->copy();
    EXPECT_FALSE(withVector->equals(source));
    EXPECT_TRUE(velmo::test::deepEqual(withVector, source));
    EXPECT_NE(withVector->get(s("list")).get(), source->get(s("list")).get());
}

TEST(SDFNodeSimpleTest, EqualityRules) {
    const SDFNodePtr a = node();
    a->put(s("x.y"), s("1"));
    const SDFNodeSimplePtr plain(new SDFNodeSimple());
    const SDFNodeSimplePtr inner(new SDFNodeSimple());
    inner->put(s("y"), s("1"));
    plain->put(s("x"), inner);
    EXPECT_TRUE(a->equals(plain));
    EXPECT_TRUE(plain->equals(a));
    plain->put(s("extra"), s("2"));
    EXPECT_FALSE(a->equals(plain));
    a->put(s("extra"), s("3"));
    EXPECT_FALSE(a->equals(plain));
    EXPECT_FALSE(a->equals(s("x")));
    EXPECT_FALSE(a->equals(ObjectPtr()));
    const VectorPtr v = velmo::test::vectorOf({s("e")});
    const SDFNodePtr p = node();
    const SDFNodePtr q = node();
    p->put(s("v"), v);
    q->put(s("v"), v);
    EXPECT_TRUE(p->equals(q));
}

// clearOrigin empties every parent path and resource of the tree, vector elements included;
// names and lines stay.
TEST(SDFNodeSimpleTest, ClearOrigin) {
    const SDFNodePtr root = node();
    root->put(s("a.b.c"), s("1"));
    const SDFNodePtr element = node();
    root->put(s("a.list"), velmo::test::vectorOf({element}));
    const SDFNodeSimplePtr ab(root->get(s("a.b")));
    ab->setPosition(s("r.sdf"), 9);
    element->setPosition(s("r.sdf"), 10);
    SDFNodeSimple::clearOrigin(root);
    EXPECT_EQ(utf8(ab->getQualifiedName()), "b");
    EXPECT_EQ(utf8(ab->getPosition()), "9");
    EXPECT_EQ(utf8(element->getQualifiedName()), "[0]");
    EXPECT_EQ(utf8(element->getPosition()), "10");
}

// newNode makes the node's own class through the registry.
TEST(SDFNodeSimpleTest, NewNodeThroughTheRegistry) {
    EXPECT_TRUE(MadeNode::classInfo()->isInstance(SDFNodePtr(new MadeNode())->newNode()));
    EXPECT_TRUE(SDFNode::classInfo()->isInstance(node()->newNode()));
    const SDFNodeSimplePtr plain = SDFNodeSimplePtr(new SDFNodeSimple())->newNode();
    EXPECT_FALSE(plain.isNull());
    EXPECT_FALSE(SDFNode::classInfo()->isInstance(plain));
}
