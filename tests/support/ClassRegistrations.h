#pragma once
// Checks of a class's run-time registration: found by its dotted name, with its superclass, its
// interface and whether it can be made by name; and classes registered by a test.
#include <gtest/gtest.h>

#include <string>

#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/String.h"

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
