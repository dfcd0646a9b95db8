#pragma once
// Checks of a class's run-time registration: found by its dotted name, with its superclass, its
// interface and whether it can be made by name.
#include <gtest/gtest.h>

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

}  // namespace velmo::test
