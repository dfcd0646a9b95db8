#pragma once
// Checks of a class's run-time registration: found by its dotted name, with its superclass, its
// interface and whether it can be made by name; and classes registered by a test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/SystemClassLoader.h"

namespace velmo::test {

struct RegisteredClass {
    const char* name;
    const char* superclass;
    const char* interfaceName;  // one interface it implements, or null
    bool madeByName;
};

inline void expectRegistered(const RegisteredClass& c) {
    namespace lang = tolv::base::java::lang;
    SCOPED_TRACE(c.name);
    const lang::ClassPtr k = lang::Class::forName(lang::String::fromUTF8(c.name));
    ASSERT_FALSE(k.isNull());
    EXPECT_TRUE(k->getName()->equals(c.name));
    ASSERT_FALSE(k->getSuperclass().isNull());
    EXPECT_TRUE(k->getSuperclass()->getName()->equals(c.superclass));
    if (c.interfaceName != nullptr) {
        const lang::ClassArrayPtr interfaces = k->getInterfaces();
        bool found = false;
        for (std::int32_t i = 0; !interfaces.isNull() && i < interfaces->length; ++i) {
            found = found || (*interfaces)[i]->getName()->equals(c.interfaceName);
        }
        EXPECT_TRUE(found) << "lacks " << c.interfaceName;
    }
    const lang::ObjectPtr made = k->newInstance();
    EXPECT_EQ(made.isNull(), !c.madeByName);
    if (!made.isNull()) {
        EXPECT_TRUE(k->isInstance(made));
    }
}

// A class's registration with all its interfaces in their order. A factory that needs data the
// test does not supply throws.
struct ClassRegistration {
    enum Factory { None, Makes, Throws };
    const char* name;
    const char* superclass;
    std::vector<std::string> interfaces;
    Factory factory;
};

// What Class::forName and the system class loader find under the name, and what its factory makes.
inline void expectRegistration(const ClassRegistration& r) {
    namespace lang = tolv::base::java::lang;
    SCOPED_TRACE(r.name);
    auto text = [](const lang::StringPtr& s) { return std::string(s->toUTF8()); };
    const lang::ClassPtr k = lang::Class::forName(lang::String::fromUTF8(r.name));
    ASSERT_FALSE(k.isNull());
    EXPECT_EQ(text(k->getName()), r.name);
    ASSERT_FALSE(k->getSuperclass().isNull());
    EXPECT_EQ(text(k->getSuperclass()->getName()), r.superclass);
    const lang::ClassArrayPtr interfaces = k->getInterfaces();
    ASSERT_FALSE(interfaces.isNull());
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < interfaces->length; ++i) names.push_back(text((*interfaces)[i]->getName()));
    EXPECT_EQ(names, r.interfaces);
    EXPECT_EQ(tolv::base::java::util::SystemClassLoader::getInstance()->loadClass(lang::String::fromUTF8(r.name)).get(),
              k.get());
    lang::ObjectPtr made;
    bool threw = false;
    try {
        made = k->newInstance();
    } catch (const lang::ExceptionPtr&) {
        threw = true;
    }
    EXPECT_EQ(threw, r.factory == ClassRegistration::Throws);
    EXPECT_EQ(!made.isNull(), r.factory == ClassRegistration::Makes);
    if (!made.isNull()) {
        EXPECT_EQ(made->getClass().get(), k.get());
        EXPECT_EQ(made->referenceCount(), 1);
    }
}

template <class T>
tolv::base::java::lang::Object* makeInstance() {
    return new T();
}

// Registers a class object under the name, as a class of that superclass; a null factory makes a
// class that cannot be made by name. A later one of the same name replaces it.
inline tolv::base::java::lang::ClassPtr registerNamedClass(const std::string& name, const char* superclass,
                                                           tolv::base::java::lang::ClassFactoryFunction factory) {
    namespace lang = tolv::base::java::lang;
    static const lang::InterfaceSlot none[] = {{nullptr, 0}};
    return lang::ClassPtr(new lang::Class(name.c_str(), superclass, factory, true, none));
}

}  // namespace velmo::test
