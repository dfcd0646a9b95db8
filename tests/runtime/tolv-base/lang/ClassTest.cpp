#include <gtest/gtest.h>

#include <cstring>

#include "support/TemporaryDirectory.h"
#include "tolv/base/java/io/InputStream.h"
#include "tolv/base/java/io/Serializable.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/ClassLoader.h"
#include "tolv/base/java/lang/ClassNotFoundException.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/Integer.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/net/URL.h"
#include "tolv/base/java/util/SystemClassLoader.h"

using namespace tolv::base::java::lang;
using tolv::base::java::util::SystemClassLoader;
using tolv::base::java::util::SystemClassLoaderPtr;

namespace {

StringPtr text(const char* s) { return String::fromUTF8(s); }

TOLV_DECLARE_INTERFACE_PTR(Readable);
class Readable : public InterfaceExtends<Readable> {
    TOLV_INTERFACE(Readable, "cls.Readable")
public:
    virtual int pages() const = 0;
};

// Extends another interface.
TOLV_DECLARE_INTERFACE_PTR(Indexed, ReadablePtr);
class Indexed : public InterfaceExtends<Indexed, Readable> {
    TOLV_INTERFACE(Indexed, "cls.Indexed")
public:
    virtual int entries() const = 0;
};

TOLV_DECLARE_INTERFACE_PTR(Stamped);
class Stamped : public InterfaceExtends<Stamped> {
    TOLV_INTERFACE(Stamped, "cls.Stamped")
public:
    virtual int stamp() const = 0;
};

// Two interfaces, so that the second sits at a non-zero distance; fields before them too.
TOLV_DECLARE_PTR(Book, ObjectPtr);
class Book : public Extends<Book, Object, Stamped, Indexed> {
    TOLV_CLASS(Book, "cls.Book", Default)
public:
    int pages() const override { return 100; }
    int entries() const override { return 7; }
    int stamp() const override { return 3; }
};

TOLV_DECLARE_PTR(Atlas, BookPtr);
class Atlas : public Extends<Atlas, Book> {
    TOLV_CLASS(Atlas, "tolv.maps.Atlas", None)
};

TOLV_DECLARE_PTR(Leaflet, ObjectPtr);
class Leaflet : public Extends<Leaflet, Object> {
    TOLV_CLASS(Leaflet, "Leaflet", Default)
};

// Names an interface whose class object nobody has made yet.
TOLV_DECLARE_INTERFACE_PTR(Late);
class Late : public InterfaceExtends<Late> {
    TOLV_INTERFACE(Late, "cls.Late")
};

std::string name(const StringPtr& s) { return s.isNull() ? std::string("<null>") : std::string(s->toUTF8()); }

}  // namespace

TEST(ClassTest, FirstClassObjectLeavesClassStringAndClassLoaderFindable) {
    Leaflet::classInfo();
    for (const char* n : {"tolv.base.java.lang.Class", "tolv.base.java.lang.String", "tolv.base.java.lang.ClassLoader",
                          "tolv.base.java.lang.Object", "tolv.base.java.io.Serializable", "Leaflet"}) {
        SCOPED_TRACE(n);
        ClassPtr c = Class::forName(text(n));
        ASSERT_FALSE(c.isNull());
        EXPECT_EQ(name(c->getName()), n);
    }
    EXPECT_EQ(Class::forName(text("tolv.base.java.lang.Class")).get(), Class::classInfo().get());
}

TEST(ClassTest, ToStringNamesClassesAndInterfaces) {
    EXPECT_EQ(name(Class::forName(text("tolv.base.java.lang.Class"))->toString()), "class tolv.base.java.lang.Class");
    Class* serializable = tolv::base::java::io::Serializable::classInfo().get();
    EXPECT_TRUE(serializable->isInterface());
    EXPECT_EQ(name(serializable->toString()), "interface tolv.base.java.io.Serializable");
    EXPECT_FALSE(Class::classInfo()->isInterface());
    EXPECT_FALSE(Class::classInfo()->isArray());
    EXPECT_FALSE(Class::classInfo()->isPrimitive());
    EXPECT_TRUE(Class::classInfo()->getClassLoader().isNull());
}

TEST(ClassTest, UnknownNamesAndTheCatchMatrix) {
    const StringPtr missing = text("no.such.Thing");
    const ClassLoaderPtr registry = ClassLoader::getClassRegistry();
    auto caughtAsNotFound = [](auto call) {
        try {
            call();
        } catch (const ClassNotFoundExceptionPtr& e) {
            EXPECT_EQ(name(e->getMessage()), "class no.such.Thing not found");
            return true;
        } catch (const ExceptionPtr& e) {
            EXPECT_EQ(name(e->getMessage()), "class no.such.Thing not found");
            EXPECT_EQ(name(e->getClass()->getName()), "tolv.base.java.lang.ClassNotFoundException");
            return false;
        }
        ADD_FAILURE() << "nothing thrown";
        return false;
    };
    EXPECT_TRUE(caughtAsNotFound([&] { Class::forName(missing); }));
    EXPECT_TRUE(caughtAsNotFound([&] { registry->loadClass(missing); }));
    EXPECT_FALSE(caughtAsNotFound([&] { registry->lookupClass(missing); }));
    EXPECT_FALSE(caughtAsNotFound([&] { registry->findSystemClass(missing); }));
    EXPECT_FALSE(caughtAsNotFound([&] { SystemClassLoader::getInstance()->loadClass(missing); }));
    EXPECT_FALSE(caughtAsNotFound([&] { SystemClassLoader::getInstance()->findSystemClass(missing); }));
    EXPECT_EQ(SystemClassLoader::getInstance()->loadClass(text("tolv.base.java.lang.Class")).get(),
              Class::classInfo().get());
    EXPECT_EQ(SystemClassLoader::getInstance().get(), SystemClassLoader::getInstance().get());
}

// The system loader answers from the class registry, classes registered after load included,
// while its own registry stays empty.
TEST(ClassTest, SystemLoaderAnswersFromTheClassRegistry) {
    const SystemClassLoaderPtr loader = SystemClassLoader::getInstance();
    const ClassPtr made = Leaflet::classInfo();
    for (const char* n : {"tolv.base.java.lang.Class", "Leaflet"}) {
        SCOPED_TRACE(n);
        const ClassPtr expected = Class::forName(text(n));
        EXPECT_EQ(loader->loadClass(text(n)).get(), expected.get());
        EXPECT_EQ(loader->loadClass(text(n), false).get(), expected.get());
        EXPECT_EQ(loader->findSystemClass(text(n)).get(), expected.get());
        EXPECT_TRUE(loader->findRegisteredClass(text(n)).isNull());
        EXPECT_THROW(loader->lookupClass(text(n)), ExceptionPtr);
    }
    EXPECT_EQ(loader->loadClass(text("Leaflet")).get(), made.get());
}

TEST(ClassTest, NewInstance) {
    EXPECT_TRUE(Object::classInfo()->newInstance().isNull());
    EXPECT_TRUE(Readable::classInfo()->newInstance().isNull());
    EXPECT_TRUE(Atlas::classInfo()->newInstance().isNull());

    ObjectPtr s = String::classInfo()->newInstance();
    ASSERT_FALSE(s.isNull());
    EXPECT_EQ(s->getClassObject(), String::classInfo().get());
    EXPECT_EQ(StringPtr(s)->length(), 0);

    ObjectPtr book = Book::classInfo()->newInstance();
    ASSERT_FALSE(book.isNull());
    EXPECT_EQ(book->referenceCount(), 1);

    // The empty class object: nothing set, not registered, and safe to ask.
    ObjectPtr made = Class::classInfo()->newInstance();
    ClassPtr empty(made);
    ASSERT_FALSE(empty.isNull());
    EXPECT_TRUE(empty->getName().isNull());
    EXPECT_TRUE(empty->getInterfaces().isNull());
    EXPECT_TRUE(empty->getSuperclass().isNull());
    EXPECT_TRUE(empty->newInstance().isNull());
}

TEST(ClassTest, IsInstanceTable) {
    Class* readable = Readable::classInfo().get();
    Indexed::classInfo();
    struct Case {
        const char* what;
        ObjectPtr object;
        Class* tested;
        bool expected;
    };
    const Case cases[] = {
        {"null", ObjectPtr(), Book::classInfo().get(), false},
        {"same class", ObjectPtr(new Book()), Book::classInfo().get(), true},
        {"subclass", ObjectPtr(new Atlas()), Book::classInfo().get(), true},
        {"superclass of the tested", ObjectPtr(new Book()), Atlas::classInfo().get(), false},
        {"Object", ObjectPtr(new Leaflet()), Object::classInfo().get(), true},
        {"through an interface that extends the tested", ObjectPtr(new Atlas()), readable, true},
        {"unrelated", ObjectPtr(new Leaflet()), readable, false},
        {"a String is Serializable", String::fromUTF8("x"), tolv::base::java::io::Serializable::classInfo().get(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.tested->isInstance(c.object), c.expected);
        EXPECT_EQ(Object::instanceOf(c.object, c.tested), c.expected);
    }
}

TEST(ClassTest, InterfaceReferenceInstanceTests) {
    BookPtr book(new Book());
    IndexedPtr indexed(book);
    EXPECT_TRUE(Readable::classInfo()->isInstance(indexed));
    EXPECT_TRUE(Object::instanceOfInterface(indexed, Book::classInfo().get()));
    EXPECT_FALSE(Leaflet::classInfo()->isInstance(InterfacePtr()));

    // An object word without its sub-object.
    const InterfacePtr broken(book.get(), static_cast<Interface*>(nullptr));
    try {
        Readable::classInfo()->isInstance(broken);
        FAIL() << "nothing thrown";
    } catch (const NullPointerExceptionPtr& e) {
        const std::string s = name(e->toString());
        const std::string prefix = "tolv.base.java.lang.NullPointerException: null Interface interface pointer [Class.cpp:";
        EXPECT_EQ(s.substr(0, prefix.size()), prefix);
        EXPECT_EQ(s.back(), ']');
    }
}

TEST(ClassTest, CastToInterfaceThroughTheSuperclassIsTheCompilersPointer) {
    AtlasPtr atlas(new Atlas());
    Atlas* a = atlas.get();
    Class* atlasClass = Atlas::classInfo().get();
    Indexed::classInfo();
    EXPECT_EQ(Class::castToInterface(atlasClass, a, Stamped::classInfo().get()),
              static_cast<Interface*>(static_cast<Stamped*>(a)));
    EXPECT_EQ(Class::castToInterface(atlasClass, a, Indexed::classInfo().get()),
              static_cast<Interface*>(static_cast<Indexed*>(a)));
    EXPECT_EQ(Class::castToInterface(atlasClass, a, Readable::classInfo().get()),
              static_cast<Interface*>(static_cast<Readable*>(a)));
    EXPECT_NE(reinterpret_cast<char*>(static_cast<Indexed*>(a)), reinterpret_cast<char*>(a));
    EXPECT_EQ(Class::castToInterface(atlasClass, nullptr, Readable::classInfo().get()), nullptr);

    // The checked interface reference from an object reference of any static type.
    ObjectPtr plain = atlas;
    ReadablePtr readable(plain);
    EXPECT_EQ(readable->pages(), 100);
    EXPECT_EQ(readable.getObject(), a);
    EXPECT_EQ(atlas->referenceCount(), 3);
}

TEST(ClassTest, FailedCastThrowsAPlainException) {
    ObjectPtr leaflet(new Leaflet());
    try {
        InterfacePtr r(leaflet, Readable::classInfo().get());
        FAIL() << "nothing thrown";
    } catch (const ExceptionPtr& e) {
        EXPECT_EQ(e->getClassObject(), Exception::classInfo().get());
        EXPECT_EQ(name(e->getMessage()), "Illegal class {Leaflet} to interface {cls.Readable} casting");
    }
    EXPECT_EQ(leaflet->referenceCount(), 1);

    InterfacePtr fromNull(ObjectPtr(), Readable::classInfo().get());
    EXPECT_EQ(fromNull.getObject(), nullptr);
    EXPECT_EQ(fromNull.getInterface(), nullptr);
}

TEST(ClassTest, UnregisteredInterfaceResolvesOnceRegistered) {
    // Made by hand: the pattern would register the interface first.
    const InterfaceSlot slots[] = {{"cls.Late", 16}, {nullptr, 0}};
    ClassPtr early(new Class("cls.EarlyByHand", "tolv.base.java.lang.Object", nullptr, true, slots));
    EXPECT_TRUE(early->getInterfaces().isNull());
    EXPECT_FALSE(Late::classInfo().isNull());
    ClassArrayPtr interfaces = early->getInterfaces();
    ASSERT_FALSE(interfaces.isNull());
    ASSERT_EQ(interfaces->length, 1);
    EXPECT_EQ((*interfaces)[0].get(), Late::classInfo().get());
}

TEST(ClassTest, SecondRegistrationWinsAndCopiesAreNotRegistered) {
    const InterfaceSlot none[] = {{nullptr, 0}};
    ClassPtr first(new Class("cls.Twice", "tolv.base.java.lang.Object", nullptr, true, none));
    EXPECT_EQ(Class::forName(text("cls.Twice")).get(), first.get());
    ClassPtr second(new Class("cls.Twice", "tolv.base.java.lang.Object", nullptr, false, none));
    EXPECT_EQ(Class::forName(text("cls.Twice")).get(), second.get());
    EXPECT_EQ(first->referenceCount(), 1);

    ClassPtr copy(second->clone());
    EXPECT_NE(copy.get(), second.get());
    EXPECT_EQ(copy->getName().get(), second->getName().get());
    EXPECT_TRUE(copy->isInterface());
    EXPECT_EQ(Class::forName(text("cls.Twice")).get(), second.get());
}

TEST(ClassTest, SimpleNamesAndResolvedNames) {
    const InterfaceSlot none[] = {{nullptr, 0}};
    ClassPtr xyz(new Class("x.y.Z", nullptr, nullptr, true, none));
    ClassPtr plain(new Class("Plain", nullptr, nullptr, true, none));
    struct Simple {
        Class* c;
        const char* expected;
    };
    for (const Simple& s : {Simple{Object::classInfo().get(), "Object"}, Simple{xyz.get(), "Z"},
                            Simple{plain.get(), "Plain"}, Simple{Atlas::classInfo().get(), "Atlas"}}) {
        EXPECT_EQ(name(s.c->getSimpleName()), s.expected);
    }
    struct Resolve {
        Class* c;
        const char* in;
        const char* out;
    };
    for (const Resolve& r : {Resolve{xyz.get(), "c.txt", "x/y/c.txt"}, Resolve{xyz.get(), "/a/b.txt", "a/b.txt"},
                             Resolve{plain.get(), "c.txt", "c.txt"}, Resolve{plain.get(), "/c.txt", "c.txt"},
                             Resolve{Atlas::classInfo().get(), "d/e.txt", "tolv/maps/d/e.txt"}}) {
        SCOPED_TRACE(r.in);
        EXPECT_EQ(name(r.c->resolveName(text(r.in))), r.out);
    }
    EXPECT_TRUE(xyz->resolveName(StringPtr()).isNull());
}

TEST(ClassTest, ResourcesComeFromTheWorkingDirectory) {
    velmo::test::TemporaryDirectory dir;
    velmo::test::WorkingDirectoryGuard inside(dir.path());
    dir.writeFile("a/b.txt", "AB");
    dir.writeFile("x/y/c.txt", std::string("\xFF\x00", 2));
    const InterfaceSlot none[] = {{nullptr, 0}};
    ClassPtr xyz(new Class("x.y.Z", nullptr, nullptr, true, none));

    auto readAll = [](const tolv::base::java::io::InputStreamPtr& in) {
        std::vector<int> bytes;
        for (int b = in->read(); b != -1; b = in->read()) bytes.push_back(b);
        in->close();
        return bytes;
    };
    auto ab = xyz->getResourceAsStream(text("/a/b.txt"));
    ASSERT_FALSE(ab.isNull());
    EXPECT_EQ(readAll(ab), (std::vector<int>{'A', 'B'}));
    auto c = xyz->getResourceAsStream(text("c.txt"));
    ASSERT_FALSE(c.isNull());
    EXPECT_EQ(readAll(c), (std::vector<int>{0xFF, 0x00}));
    EXPECT_TRUE(xyz->getResourceAsStream(text("missing.txt")).isNull());
    EXPECT_TRUE(xyz->getResource(text("c.txt")).isNull());
    EXPECT_TRUE(SystemClassLoader::getInstance()->getResourceAsStream(text("a/b.txt")).isNull() == false);
    EXPECT_TRUE(ClassLoader::getClassRegistry()->getResourceAsStream(text("a/b.txt")).isNull());
}

TEST(ClassTest, ReflectionIsNotImplemented) {
    Class* c = Class::classInfo().get();
    EXPECT_THROW(c->isAssignableFrom(c), char*);
    EXPECT_THROW(c->getMethods(), char*);
    EXPECT_THROW(c->getDeclaredConstructor(ClassArrayPtr()), char*);
    ByteArrayPtr bytes(new ByteArray(1));
    EXPECT_THROW(ClassLoader::getClassRegistry()->defineClass(bytes, 0, 1), char*);
}

TEST(ObjectTest, ToStringHashCodeAndGetClass) {
    ObjectPtr o(new Object());
    const std::int32_t hash = o->hashCode();
    char expected[64];
    std::snprintf(expected, sizeof expected, "tolv.base.java.lang.Object@%x", static_cast<unsigned>(hash));
    EXPECT_EQ(name(o->toString()), expected);
    EXPECT_EQ(o->getClass().get(), Object::classInfo().get());
    EXPECT_EQ(name(o->getClass()->getName()), "tolv.base.java.lang.Object");
    ObjectPtr leaflet(new Leaflet());
    EXPECT_EQ(name(leaflet->getClass()->getName()), "Leaflet");
    EXPECT_EQ(Interface::classInfo()->getName()->toUTF8(), std::string("tolv.base.java.lang.Interface"));
}
