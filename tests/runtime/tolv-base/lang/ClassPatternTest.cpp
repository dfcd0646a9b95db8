#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "support/DynamicType.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/String.h"

using namespace tolv::base::java::lang;

namespace {

TOLV_DECLARE_INTERFACE_PTR(Shape);
class Shape : public InterfaceExtends<Shape> {
    TOLV_INTERFACE(Shape, "tests.Shape")
public:
    virtual int corners() const = 0;
};

TOLV_DECLARE_INTERFACE_PTR(Named);
class Named : public InterfaceExtends<Named> {
    TOLV_INTERFACE(Named, "tests.Named")
public:
    virtual std::string label() const = 0;
};

// Extends another interface.
TOLV_DECLARE_INTERFACE_PTR(Coloured, NamedPtr);
class Coloured : public InterfaceExtends<Coloured, Named> {
    TOLV_INTERFACE(Coloured, "tests.Coloured")
public:
    virtual int colour() const = 0;
};

std::atomic<int> squareInitialisations{0};

TOLV_DECLARE_PTR(Square, ObjectPtr);
class Square : public Extends<Square, Object, Shape, Named> {
    TOLV_CLASS(Square, "tests.Square", Default)
public:
    Square() = default;
    explicit Square(int s) : side(s) {}
    int corners() const override { return 4; }
    std::string label() const override { return "square"; }
    static void initializeStatics() { squareInitialisations.fetch_add(1); }
    TOLV_STATIC_FIELD(int, unit, 7)

    int side = 1;
    ObjectPtr attachment;
};

// Its initialiser is defined apart from the class, as in a source file of its own.
std::atomic<int> tileInitialisations{0};
TOLV_DECLARE_PTR(Tile, ObjectPtr);
class Tile : public Extends<Tile, Object> {
    TOLV_CLASS(Tile, "tests.Tile", Default)
public:
    static void initializeStatics();
};
void Tile::initializeStatics() { tileInitialisations.fetch_add(1); }

TOLV_DECLARE_PTR(ColouredSquare, SquarePtr);
class ColouredSquare : public Extends<ColouredSquare, Square, Coloured> {
    TOLV_CLASS(ColouredSquare, "tests.ColouredSquare", None)
public:
    explicit ColouredSquare(int c) : Extends(3), shade(c) {}
    std::string label() const override { return "coloured"; }
    int colour() const override { return shade; }
    int shade;
};

TOLV_DECLARE_INTERFACE_PTR(Sized);
class Sized : public InterfaceExtends<Sized> {
    TOLV_INTERFACE(Sized, "tests.Sized")
public:
    virtual int size() const = 0;
};

// Extends several interfaces, one of them extending another in turn.
TOLV_DECLARE_INTERFACE_PTR(Figure, ShapePtr);
class Figure : public InterfaceExtends<Figure, Shape, Coloured, Sized> {
    TOLV_INTERFACE(Figure, "tests.Figure")
public:
    virtual int area() const = 0;
};

// Holds Shape and Named twice: through Square and through Figure; one override fills both.
TOLV_DECLARE_PTR(Board, SquarePtr);
class Board : public Extends<Board, Square, Figure> {
    TOLV_CLASS(Board, "tests.Board", Default)
public:
    int corners() const override { return 5; }
    std::string label() const override { return "board"; }
    int colour() const override { return 9; }
    int size() const override { return 11; }
    int area() const override { return 12; }
};

TOLV_DECLARE_PTR(Circle, ObjectPtr);
class Circle : public Extends<Circle, Object> {
    TOLV_CLASS(Circle, "tests.Circle", Default)
};

std::ptrdiff_t offsetInside(const void* object, const void* part) {
    return static_cast<const char*>(part) - static_cast<const char*>(object);
}

}  // namespace

TEST(ClassPatternTest, RecordedDistancesAreTheLayoutsOwn) {
    ColouredSquarePtr cs(new ColouredSquare(9));
    Object* start = cs.get();
    Class* square = ColouredSquare::classInfo().get();
    // Through the class's own interface, through the superclass's two, and through an interface
    // that the own one extends.
    EXPECT_EQ(Class::castToInterface(square, start, Coloured::classInfo().get()),
              static_cast<Interface*>(static_cast<Coloured*>(cs.get())));
    EXPECT_EQ(Class::castToInterface(square, start, Shape::classInfo().get()),
              static_cast<Interface*>(static_cast<Shape*>(cs.get())));
    Interface* named = Class::castToInterface(square, start, Named::classInfo().get());
    EXPECT_TRUE(named == static_cast<Interface*>(static_cast<Named*>(static_cast<Square*>(cs.get()))) ||
                named == static_cast<Interface*>(static_cast<Named*>(static_cast<Coloured*>(cs.get()))));
    EXPECT_NE(offsetInside(start, static_cast<Shape*>(cs.get())), 0);
    EXPECT_EQ(Class::castToInterface(Circle::classInfo().get(), start, Shape::classInfo().get()), nullptr);
}

TEST(ClassPatternTest, OwnerPointersPointToTheContainingObjectAlsoInCopies) {
    ColouredSquarePtr cs(new ColouredSquare(5));
    Object* self = cs.get();
    EXPECT_EQ(static_cast<Shape*>(cs.get())->getObject(), self);
    EXPECT_EQ(static_cast<Square*>(cs.get())->Named::getObject(), self);
    EXPECT_EQ(static_cast<Coloured*>(cs.get())->getObject(), self);

    ObjectPtr copy = cs->clone();
    ASSERT_TRUE(copy);
    auto* c = static_cast<ColouredSquare*>(copy.get());
    EXPECT_EQ(static_cast<Shape*>(c)->getObject(), copy.get());
    EXPECT_EQ(static_cast<Coloured*>(c)->getObject(), copy.get());
}

TEST(ClassPatternTest, ClassObjectsRecordNameSuperclassFactoryAndKind) {
    struct Expected {
        Class* c;
        const char* name;
        const char* super;
        bool hasFactory;
        bool isInterface;
    };
    // Made first, so that the superclass names are registered.
    const Expected table[] = {
        {Object::classInfo().get(), "tolv.base.java.lang.Object", nullptr, false, false},
        {Interface::classInfo().get(), "tolv.base.java.lang.Interface", nullptr, false, true},
        {Shape::classInfo().get(), "tests.Shape", "tolv.base.java.lang.Interface", false, true},
        {Coloured::classInfo().get(), "tests.Coloured", "tests.Named", false, true},
        {Square::classInfo().get(), "tests.Square", "tolv.base.java.lang.Object", true, false},
        {ColouredSquare::classInfo().get(), "tests.ColouredSquare", "tests.Square", false, false},
    };
    for (const Expected& e : table) {
        SCOPED_TRACE(e.name);
        EXPECT_STREQ(e.c->getName()->toUTF8(), e.name);
        ClassPtr super = e.c->getSuperclass();
        if (e.super == nullptr) {
            EXPECT_TRUE(super.isNull());
        } else {
            ASSERT_FALSE(super.isNull());
            EXPECT_STREQ(super->getName()->toUTF8(), e.super);
        }
        ObjectPtr made = e.c->newInstance();
        EXPECT_EQ(!made.isNull(), e.hasFactory);
        EXPECT_EQ(e.c->isInterface(), e.isInterface);
    }
    EXPECT_EQ(Object::classInfo()->getInterfaces()->length, 0);
    EXPECT_EQ(Square::classInfo()->getInterfaces()->length, 2);
}

TEST(ClassPatternTest, FactoryMakesANewObjectHeldOnlyByTheResult) {
    ObjectPtr made = Square::classInfo()->newInstance();
    ASSERT_FALSE(made.isNull());
    EXPECT_EQ(velmo::test::dynamicType(made), typeid(Square));
    EXPECT_EQ(made->referenceCount(), 1);
}

TEST(ClassPatternTest, CloneCopiesFieldsSharesReferencesAndStartsAFreshHeader) {
    SquarePtr original(new Square(6));
    ObjectPtr attached(new Circle());
    original->attachment = attached;
    SquarePtr extra = original;  // count 2 on the original

    ObjectPtr copy = original->clone();
    ASSERT_TRUE(copy);
    EXPECT_EQ(velmo::test::dynamicType(copy), typeid(Square));
    SquarePtr square(copy);
    EXPECT_EQ(square->side, 6);
    EXPECT_EQ(square->attachment.get(), attached.get());
    EXPECT_EQ(attached->referenceCount(), 3);
    EXPECT_EQ(square->referenceCount(), 2);  // copy and square
    EXPECT_EQ(original->referenceCount(), 2);

    ColouredSquarePtr cs(new ColouredSquare(4));
    ObjectPtr csCopy = cs->clone();
    EXPECT_EQ(velmo::test::dynamicType(csCopy), typeid(ColouredSquare));
    EXPECT_EQ(static_cast<ColouredSquare*>(csCopy.get())->shade, 4);
}

TEST(ClassPatternTest, ClassInitialiserRunsOnceWhenThreadsRace) {
    std::vector<std::thread> threads;
    std::atomic<int> sum{0};
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            SquarePtr s(new Square());
            sum.fetch_add(Square::unit());
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(squareInitialisations.load(), 1);
    EXPECT_EQ(sum.load(), 56);
    TilePtr tile(new Tile());
    TilePtr another(new Tile());
    EXPECT_EQ(tileInitialisations.load(), 1);
    // A subclass without statics of its own does not run its superclass's initialiser again.
    ColouredSquarePtr cs(new ColouredSquare(1));
    EXPECT_EQ(squareInitialisations.load(), 1);
}

TEST(ClassPatternTest, ThrownReferencesAreCaughtAsTheirSuperclassesReferences) {
    int caughtAs = 0;
    try {
        throw ColouredSquarePtr(new ColouredSquare(2));
    } catch (const CirclePtr&) {
        caughtAs = 1;
    } catch (const SquarePtr& s) {
        caughtAs = 2;
        EXPECT_EQ(static_cast<ColouredSquare*>(s.get())->shade, 2);
    }
    EXPECT_EQ(caughtAs, 2);

    try {
        throw SquarePtr(new Square());
    } catch (const ColouredSquarePtr&) {
        caughtAs = 3;
    } catch (const ObjectPtr& o) {
        caughtAs = 4;
        EXPECT_EQ(velmo::test::dynamicType(o), typeid(Square));
    }
    EXPECT_EQ(caughtAs, 4);
}

TEST(InterfacePtrTest, CopiesCountTheObjectAndANullObjectGivesTwoNullWords) {
    static_assert(sizeof(InterfacePtr) == 2 * sizeof(void*));
    static_assert(sizeof(SquarePtr) == sizeof(void*));

    SquarePtr square(new Square());
    ShapePtr shape(square);
    EXPECT_EQ(square->referenceCount(), 2);
    EXPECT_EQ(shape->corners(), 4);
    EXPECT_EQ(shape.getObject(), square.get());
    {
        ShapePtr copy = shape;
        InterfacePtr plain = copy;
        EXPECT_EQ(square->referenceCount(), 4);
        EXPECT_EQ(plain.getInterface(), static_cast<Interface*>(static_cast<Shape*>(square.get())));
    }
    EXPECT_EQ(square->referenceCount(), 2);

    NamedPtr named(static_cast<Square*>(nullptr));
    EXPECT_EQ(named.getObject(), nullptr);
    EXPECT_EQ(named.getInterface(), nullptr);
    InterfacePtr fromNull(nullptr, static_cast<Shape*>(square.get()));
    EXPECT_EQ(fromNull.getInterface(), nullptr);

    shape.reset();
    EXPECT_TRUE(shape.isNull());
    EXPECT_EQ(square->referenceCount(), 1);

    ColouredSquarePtr cs(new ColouredSquare(8));
    ColouredPtr coloured(cs);
    NamedPtr asNamed = coloured;  // a more general interface reference
    EXPECT_EQ(asNamed->label(), "coloured");
    EXPECT_EQ(coloured->colour(), 8);
}

TEST(ClassPatternTest, InterfaceWithSeveralSuperInterfaces) {
    const ClassPtr figure = Figure::classInfo();
    EXPECT_TRUE(figure->isInterface());
    EXPECT_TRUE(figure->getSuperclass()->getName()->equals("tests.Shape"));
    const ClassArrayPtr supers = figure->getInterfaces();
    ASSERT_EQ(supers->length, 2);
    EXPECT_TRUE((*supers)[0]->getName()->equals("tests.Coloured"));
    EXPECT_TRUE((*supers)[1]->getName()->equals("tests.Sized"));

    const BoardPtr board(new Board());
    Board* b = board.get();
    const ClassPtr all[] = {Shape::classInfo(), Named::classInfo(), Coloured::classInfo(), Sized::classInfo(),
                            Figure::classInfo(), Square::classInfo()};
    for (const ClassPtr& c : all) {
        SCOPED_TRACE(c->getName()->toUTF8());
        EXPECT_TRUE(c->isInstance(board));
        EXPECT_TRUE(Class::isAssignable(Board::classInfo().get(), c.get()));
    }
    EXPECT_TRUE(Class::isAssignable(figure.get(), Named::classInfo().get()));
    EXPECT_FALSE(Class::isAssignable(figure.get(), Square::classInfo().get()));
    EXPECT_FALSE(Sized::classInfo()->isInstance(ObjectPtr(new Square())));

    // The checked casts land on the very sub-objects the compiler laid out.
    const FigurePtr f(static_cast<const ObjectPtr&>(board));
    EXPECT_EQ(f.get(), static_cast<Figure*>(b));
    EXPECT_EQ(f->area(), 12);
    EXPECT_EQ(f->corners(), 5);
    const SizedPtr s(static_cast<const ObjectPtr&>(board));
    EXPECT_EQ(s.get(), static_cast<Sized*>(b));
    EXPECT_EQ(s->size(), 11);
    const ColouredPtr c(static_cast<const ObjectPtr&>(board));
    EXPECT_EQ(c.get(), static_cast<Coloured*>(b));
    EXPECT_EQ(c->colour(), 9);
    EXPECT_EQ(c->label(), "board");
    const NamedPtr n(static_cast<const ObjectPtr&>(board));
    EXPECT_EQ(n->label(), "board");
    EXPECT_EQ(n.getObject(), static_cast<Object*>(b));
    // The first super-interface shares the interface's address; the reference types convert.
    const ShapePtr viaFigure = f;
    EXPECT_EQ(viaFigure->corners(), 5);
    EXPECT_EQ(static_cast<void*>(static_cast<Shape*>(static_cast<Figure*>(b))), static_cast<void*>(static_cast<Figure*>(b)));
    const FigurePtr direct(b);
    EXPECT_EQ(direct.get(), static_cast<Figure*>(b));

    // Every interface part knows its object, also in a copy.
    const BoardPtr copy(board->clone());
    for (Board* o : {b, copy.get()}) {
        EXPECT_EQ(static_cast<Figure*>(o)->getObject(), static_cast<Object*>(o));
        EXPECT_EQ(static_cast<Sized*>(o)->getObject(), static_cast<Object*>(o));
        EXPECT_EQ(static_cast<Coloured*>(o)->getObject(), static_cast<Object*>(o));
        EXPECT_EQ(static_cast<Shape*>(static_cast<Square*>(o))->getObject(), static_cast<Object*>(o));
    }
}
