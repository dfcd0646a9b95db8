#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/CollectionProbes.h"
#include "tolv/base/java/lang/ArrayIndexOutOfBoundsException.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/util/EmptyStackException.h"
#include "tolv/base/java/util/NoSuchElementException.h"
#include "tolv/base/java/util/Stack.h"

using namespace tolv::base::java;
using lang::ObjectPtr;
using lang::String;
using lang::StringPtr;
using util::Vector;
using util::VectorPtr;
using velmo::test::VectorProbe;

namespace {

StringPtr s(const char* text) { return String::fromUTF8(text); }
std::string text(const ObjectPtr& o) { return o.isNull() ? "<null>" : o->toString()->toUTF8(); }

VectorPtr abc() {
    VectorPtr v(new Vector());
    v->addElement(s("a"));
    v->addElement(s("b"));
    v->addElement(s("c"));
    return v;
}

// The class and message of what fn throws.
std::string failure(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const lang::ArrayIndexOutOfBoundsExceptionPtr& e) {
        return "AIOOBE " + (e->getMessage().isNull() ? std::string("-") : text(e->getMessage()));
    } catch (const lang::IllegalArgumentExceptionPtr& e) {
        return "IAE " + (e->getMessage().isNull() ? std::string("-") : text(e->getMessage()));
    } catch (const lang::NullPointerExceptionPtr&) {
        return "NPE";
    } catch (const util::NoSuchElementExceptionPtr& e) {
        return "NSEE " + (e->getMessage().isNull() ? std::string("-") : text(e->getMessage()));
    } catch (const util::EmptyStackExceptionPtr&) {
        return "ESE";
    }
    return "none";
}

// Sets a flag when it is destroyed.
class Flagged : public lang::Object {
public:
    explicit Flagged(bool& gone) : gone_(gone) {}
    ~Flagged() override { gone_ = true; }

private:
    bool& gone_;
};

}  // namespace

TEST(VectorTest, CapacitiesGrowByDoubling) {
    VectorPtr v(new Vector());
    for (int i = 0; i < 10; ++i) v->addElement(String::valueOf(i));
    EXPECT_EQ(VectorProbe::capacityOf(v), 10);
    v->addElement(s("10"));
    EXPECT_EQ(VectorProbe::capacityOf(v), 20);
    for (int i = 11; i < 21; ++i) v->addElement(String::valueOf(i));
    EXPECT_EQ(VectorProbe::capacityOf(v), 40);

    VectorPtr zero(new Vector(0));
    std::vector<std::int32_t> capacities;
    for (int i = 0; i < 5; ++i) {
        zero->addElement(s("x"));
        capacities.push_back(VectorProbe::capacityOf(zero));
    }
    EXPECT_EQ(capacities, (std::vector<std::int32_t>{1, 2, 4, 4, 8}));

    VectorPtr sized(new Vector(2));
    sized->setSize(7);
    EXPECT_EQ(VectorProbe::capacityOf(sized), 7);
    EXPECT_EQ(sized->size(), 7);

    VectorPtr source = abc();
    VectorPtr copy(source->clone());
    EXPECT_EQ(VectorProbe::capacityOf(copy), 3);
    copy->addElement(s("d"));
    EXPECT_EQ(source->size(), 3);
    EXPECT_EQ(text(copy), "[a, b, c, d]");
}

TEST(VectorTest, FailureMessagesLeaveTheVectorUnchanged) {
    struct Case {
        const char* what;
        std::function<void(const VectorPtr&)> op;
        const char* expected;
    };
    const lang::ObjectArrayPtr small(new lang::ObjectArray(2));
    const Case cases[] = {
        {"elementAt(3)", [](const VectorPtr& v) { v->elementAt(3); }, "AIOOBE 3 >= 3"},
        {"elementAt(-1)", [](const VectorPtr& v) { v->elementAt(-1); }, "AIOOBE -1 < 0"},
        {"get(3)", [](const VectorPtr& v) { v->get(3); }, "AIOOBE 3 >= 3"},
        {"get(-1)", [](const VectorPtr& v) { v->get(-1); }, "AIOOBE -1 < 0"},
        {"setElementAt(3)", [](const VectorPtr& v) { v->setElementAt(s("x"), 3); }, "AIOOBE 3 >= 3"},
        {"setElementAt(-1)", [](const VectorPtr& v) { v->setElementAt(s("x"), -1); },
         "AIOOBE Array index out of range: -1"},
        {"insertElementAt(4)", [](const VectorPtr& v) { v->insertElementAt(s("x"), 4); }, "AIOOBE 4 > 3"},
        {"insertElementAt(5)", [](const VectorPtr& v) { v->insertElementAt(s("x"), 5); }, "AIOOBE 5 > 3"},
        {"insertElementAt(-1)", [](const VectorPtr& v) { v->insertElementAt(s("x"), -1); },
         "AIOOBE Array index out of range: -1"},
        {"removeElementAt(3)", [](const VectorPtr& v) { v->removeElementAt(3); }, "AIOOBE 3 >= 3"},
        {"removeElementAt(-1)", [](const VectorPtr& v) { v->removeElementAt(-1); },
         "AIOOBE Array index out of range: -1"},
        {"setSize(-1)", [](const VectorPtr& v) { v->setSize(-1); }, "AIOOBE Array index out of range: -1"},
        {"indexOf(x, -1)", [](const VectorPtr& v) { v->indexOf(s("a"), -1); }, "AIOOBE Array index out of range: -1"},
        {"lastIndexOf(x, 3)", [](const VectorPtr& v) { v->lastIndexOf(s("a"), 3); }, "AIOOBE 3 >= 3"},
        {"copyInto(null)", [](const VectorPtr& v) { v->copyInto(lang::ObjectArrayPtr()); }, "NPE"},
        {"copyInto(short)", [&](const VectorPtr& v) { v->copyInto(small); }, "AIOOBE Array index out of range: 2"},
        {"enumerator", [](const VectorPtr& v) {
             util::EnumerationPtr e = v->elements();
             for (int i = 0; i < 4; ++i) e->nextElement();
         }, "NSEE VectorEnumerator"},
    };
    for (const Case& c : cases) {
        VectorPtr v = abc();
        EXPECT_EQ(failure([&] { c.op(v); }), c.expected) << c.what;
        EXPECT_EQ(text(v), "[a, b, c]") << c.what;
        EXPECT_EQ(VectorProbe::capacityOf(v), 10) << c.what;
    }
    EXPECT_TRUE((*small)[0].isNull());
    EXPECT_EQ(failure([] { VectorPtr(new Vector())->lastElement(); }), "NSEE -");
    EXPECT_EQ(failure([] { Vector v(-1); }), "IAE -");
}

TEST(VectorTest, EditsAndSearches) {
    VectorPtr v = abc();
    v->insertElementAt(s("z"), 3);
    v->insertElementAt(s("y"), 0);
    EXPECT_EQ(text(v), "[y, a, b, c, z]");
    v->removeElementAt(1);
    v->setElementAt(s("B"), 1);
    EXPECT_EQ(text(v), "[y, B, c, z]");
    EXPECT_TRUE(v->removeElement(s("c")));
    EXPECT_FALSE(v->removeElement(s("c")));
    EXPECT_EQ(text(v->lastElement()), "z");

    VectorPtr w = abc();
    w->addElement(s("a"));
    w->addElement(ObjectPtr());
    EXPECT_EQ(text(w), "[a, b, c, a, null]");
    EXPECT_EQ(w->indexOf(s("a"), 2), 3);
    EXPECT_EQ(w->indexOf(s("a")), 0);
    EXPECT_EQ(w->lastIndexOf(s("a")), 3);
    EXPECT_EQ(w->lastIndexOf(s("a"), 2), 0);
    EXPECT_EQ(w->indexOf(ObjectPtr()), 4);
    EXPECT_EQ(w->lastIndexOf(ObjectPtr()), 4);
    EXPECT_TRUE(w->removeElement(ObjectPtr()));
    EXPECT_EQ(w->indexOf(ObjectPtr()), -1);
    EXPECT_EQ(VectorPtr(new Vector())->lastIndexOf(s("a")), -1);
    EXPECT_EQ(text(VectorPtr(new Vector())), "[]");

    const lang::ObjectArrayPtr target(new lang::ObjectArray(5));
    w->copyInto(target);
    EXPECT_EQ(text((*target)[3]), "a");
    EXPECT_TRUE((*target)[4].isNull());
    w->removeAllElements();
    EXPECT_TRUE(w->isEmpty());
    EXPECT_EQ(VectorProbe::capacityOf(w), 10);
}

TEST(VectorTest, SetSizeReleasesDroppedElements) {
    bool firstGone = false;
    bool secondGone = false;
    VectorPtr v(new Vector());
    v->addElement(ObjectPtr(new Flagged(firstGone)));
    v->addElement(ObjectPtr(new Flagged(secondGone)));
    v->setSize(5);
    EXPECT_TRUE(v->elementAt(4).isNull());
    v->setSize(1);
    EXPECT_FALSE(firstGone);
    EXPECT_TRUE(secondGone);
    EXPECT_EQ(v->size(), 1);
    v->clear();
    EXPECT_TRUE(firstGone);
}

TEST(VectorTest, EnumeratorReadsLive) {
    VectorPtr v = abc();
    util::EnumerationPtr e = v->elements();
    EXPECT_EQ(text(e->nextElement()), "a");
    v->addElement(s("d"));
    v->removeElementAt(0);
    std::vector<std::string> rest;
    while (e->hasMoreElements()) rest.push_back(text(e->nextElement()));
    EXPECT_EQ(rest, (std::vector<std::string>{"c", "d"}));
}

TEST(StackTest, PushPopPeekSearch) {
    util::StackPtr stack(new util::Stack());
    EXPECT_TRUE(stack->empty());
    EXPECT_EQ(failure([&] { stack->peek(); }), "ESE");
    EXPECT_EQ(failure([&] { stack->pop(); }), "ESE");
    EXPECT_EQ(text(stack->push(s("x"))), "x");
    stack->push(s("y"));
    stack->push(s("z"));
    EXPECT_EQ(stack->search(s("z")), 1);
    EXPECT_EQ(stack->search(s("x")), 3);
    EXPECT_EQ(stack->search(s("w")), -1);
    EXPECT_EQ(stack->search(ObjectPtr()), -1);
    EXPECT_EQ(text(stack->pop()), "z");
    EXPECT_EQ(text(stack->peek()), "y");
    EXPECT_EQ(text(stack), "[x, y]");
    EXPECT_FALSE(stack->empty());
}
