#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tolv/base/java/io/ByteArrayInputStream.h"
#include "tolv/base/java/io/ByteArrayOutputStream.h"
#include "tolv/base/java/io/File.h"
#include "tolv/base/java/io/FileDescriptor.h"
#include "tolv/base/java/io/FileInputStream.h"
#include "tolv/base/java/io/FileNotFoundException.h"
#include "tolv/base/java/io/FileOutputStream.h"
#include "tolv/base/java/io/FilterInputStream.h"
#include "tolv/base/java/io/FilterOutputStream.h"
#include "tolv/base/java/io/PrintStream.h"
#include "tolv/base/java/io/PushbackInputStream.h"
#include "tolv/base/java/io/Serializable.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/String.h"

using namespace tolv::base::java;
using lang::String;

TEST(ClassRegistrationTest, NamesSuperclassesAndFactories) {
    struct Case {
        const char* name;
        const char* superclass;
        bool madeByName;
    };
    const Case cases[] = {
        {"tolv.base.java.io.InputStream", "tolv.base.java.lang.Object", false},
        {"tolv.base.java.io.OutputStream", "tolv.base.java.lang.Object", false},
        {"tolv.base.java.io.IOException", "tolv.base.java.lang.Exception", true},
        {"tolv.base.java.io.FileNotFoundException", "tolv.base.java.io.IOException", true},
        {"tolv.base.java.io.File", "tolv.base.java.lang.Object", false},
        {"tolv.base.java.io.FileDescriptor", "tolv.base.java.lang.Object", true},
        {"tolv.base.java.io.FileInputStream", "tolv.base.java.io.InputStream", false},
        {"tolv.base.java.io.FileOutputStream", "tolv.base.java.io.OutputStream", false},
        {"tolv.base.java.io.ByteArrayInputStream", "tolv.base.java.io.InputStream", false},
        {"tolv.base.java.io.ByteArrayOutputStream", "tolv.base.java.io.OutputStream", true},
        {"tolv.base.java.io.FilterInputStream", "tolv.base.java.io.InputStream", false},
        {"tolv.base.java.io.FilterOutputStream", "tolv.base.java.io.OutputStream", false},
        {"tolv.base.java.io.PushbackInputStream", "tolv.base.java.io.FilterInputStream", false},
        {"tolv.base.java.io.PrintStream", "tolv.base.java.io.FilterOutputStream", false},
        {"tolv.base.java.io.Serializable", "tolv.base.java.lang.Interface", false},
        {"tolv.base.java.io.Reader", "tolv.base.java.lang.Object", false},
        {"tolv.base.java.io.Writer", "tolv.base.java.lang.Object", false},
        {"tolv.base.java.io.InputStreamReader", "tolv.base.java.io.Reader", false},
        {"tolv.base.java.io.OutputStreamWriter", "tolv.base.java.io.Writer", false},
        {"tolv.base.java.io.BufferedReader", "tolv.base.java.io.Reader", false},
        {"tolv.base.java.io.BufferedWriter", "tolv.base.java.io.Writer", false},
        {"tolv.base.java.io.BufferedInputStream", "tolv.base.java.io.FilterInputStream", false},
        {"tolv.base.java.io.DataInputStream", "tolv.base.java.io.FilterInputStream", false},
        {"tolv.base.java.io.DataInput", "tolv.base.java.lang.Interface", false},
        {"tolv.base.java.io.DataOutput", "tolv.base.java.lang.Interface", false},
        {"tolv.base.java.io.EOFException", "tolv.base.java.io.IOException", true},
        {"tolv.base.java.io.UTFDataFormatException", "tolv.base.java.io.IOException", true},
        {"tolv.base.java.io.RandomAccessFile", "tolv.base.java.lang.Object", false},
    };
    for (const Case& c : cases) {
        const lang::ClassPtr k = lang::Class::forName(String::fromUTF8(c.name));
        ASSERT_FALSE(k.isNull()) << c.name;
        EXPECT_TRUE(k->getName()->equals(c.name));
        ASSERT_FALSE(k->getSuperclass().isNull()) << c.name;
        EXPECT_TRUE(k->getSuperclass()->getName()->equals(c.superclass)) << c.name;
        if (c.madeByName) {
            const lang::ObjectPtr made = k->newInstance();
            ASSERT_FALSE(made.isNull()) << c.name;
            EXPECT_TRUE(k->isInstance(made)) << c.name;
        } else {
            EXPECT_TRUE(k->newInstance().isNull()) << c.name;
        }
    }
}

TEST(ClassRegistrationTest, FileIsSerializable) {
    const lang::ObjectPtr file(new io::File(String::fromUTF8("x")));
    EXPECT_TRUE(io::Serializable::classInfo()->isInstance(file));
    EXPECT_FALSE(io::Serializable::classInfo()->isInstance(lang::ObjectPtr(new io::ByteArrayOutputStream())));
}

TEST(ClassRegistrationTest, DataInterfacesOfTheirClasses) {
    struct Case {
        const char* name;
        std::vector<std::string> interfaces;
    };
    const Case cases[] = {
        {"tolv.base.java.io.RandomAccessFile", {"tolv.base.java.io.DataOutput", "tolv.base.java.io.DataInput"}},
        {"tolv.base.java.io.DataInputStream", {"tolv.base.java.io.DataInput"}},
    };
    for (const Case& c : cases) {
        const lang::ClassArrayPtr interfaces = lang::Class::forName(String::fromUTF8(c.name))->getInterfaces();
        std::vector<std::string> names;
        for (std::int32_t i = 0; i < interfaces->length; ++i) names.emplace_back((*interfaces)[i]->getName()->toUTF8());
        EXPECT_EQ(names, c.interfaces) << c.name;
    }
    EXPECT_TRUE(lang::Class::forName(String::fromUTF8("tolv.base.java.io.DataInput"))->isInterface());
}
