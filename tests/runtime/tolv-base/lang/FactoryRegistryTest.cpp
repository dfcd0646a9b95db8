// Runs in an executable that holds the whole runtime library, as the shared library does, and
// touches no class but Class: a class that is not registered when the library loads is missing here.
#include <gtest/gtest.h>

#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/ClassNotFoundException.h"
#include "tolv/base/java/lang/String.h"

using tolv::base::java::lang::Class;
using tolv::base::java::lang::ClassPtr;
using tolv::base::java::lang::ObjectPtr;
using tolv::base::java::lang::String;

// Every class of the runtime that can be made by name.
constexpr const char* kClassesWithFactory[] = {
    "tolv.base.java.lang.Class",
    "tolv.base.java.lang.String",
    "tolv.base.java.lang.StringBuffer",
    "tolv.base.java.lang.System",
    "tolv.base.java.lang.Runtime",
    "tolv.base.java.lang.Math",
    "tolv.base.java.lang.Void",
    "tolv.base.java.lang.Thread",
    "tolv.base.java.lang.ThreadGroup",
    "tolv.base.java.lang.Throwable",
    "tolv.base.java.lang.Exception",
    "tolv.base.java.lang.Error",
    "tolv.base.java.lang.RuntimeException",
    "tolv.base.java.lang.ArithmeticException",
    "tolv.base.java.lang.ClassNotFoundException",
    "tolv.base.java.lang.CloneNotSupportedException",
    "tolv.base.java.lang.IllegalArgumentException",
    "tolv.base.java.lang.IllegalMonitorStateException",
    "tolv.base.java.lang.IllegalStateException",
    "tolv.base.java.lang.IllegalThreadStateException",
    "tolv.base.java.lang.IndexOutOfBoundsException",
    "tolv.base.java.lang.ArrayIndexOutOfBoundsException",
    "tolv.base.java.lang.StringIndexOutOfBoundsException",
    "tolv.base.java.lang.InterruptedException",
    "tolv.base.java.lang.NullPointerException",
    "tolv.base.java.lang.NumberFormatException",
    "tolv.base.java.lang.SecurityException",
    "tolv.base.java.lang.LinkageError",
    "tolv.base.java.lang.IncompatibleClassChangeError",
    "tolv.base.java.lang.NoSuchMethodError",
    "tolv.base.java.lang.UnsatisfiedLinkError",
    "tolv.base.java.lang.ThreadDeath",
    "tolv.base.java.lang.InternalError",
    "tolv.base.java.lang.OutOfMemoryError",
    "tolv.base.java.util.SystemClassLoader",
    "tolv.base.java.util.Hashtable",
    "tolv.base.java.util.HashtableEntry",
    "tolv.base.java.util.Vector",
    "tolv.base.java.util.Stack",
    "tolv.base.java.util.Properties",
    "tolv.base.java.util.Random",
    "tolv.base.java.util.Date",
    "tolv.base.java.util.GregorianCalendar",
    "tolv.base.java.util.TimeZoneData",
    "tolv.base.java.text.resources.LocaleData",
    "tolv.base.java.util.NoSuchElementException",
    "tolv.base.java.util.EmptyStackException",
    "tolv.base.java.io.IOException",
    "tolv.base.java.io.EOFException",
    "tolv.base.java.io.FileNotFoundException",
    "tolv.base.java.io.UTFDataFormatException",
    "tolv.base.java.io.FileDescriptor",
    "tolv.base.java.io.ByteArrayOutputStream",
    "tolv.base.java.io.ByteToCharConverter",
    "tolv.base.java.io.CharToByteConverter",
    "tolv.base.java.io.ConversionBufferFullException",
    "tolv.base.java.io.InputConversionBufferFullException",
    "tolv.base.java.net.MalformedURLException",
    "tolv.base.java.net.UnknownHostException",
    "tolv.base.java.net.InetAddress",
    "tolv.base.java.net.InetAddressImpl",
};

namespace {

// The class registered under the name, or null (and a failure) when there is none.
ClassPtr registered(const char* name) {
    try {
        return Class::forName(String::fromUTF8(name));
    } catch (const tolv::base::java::lang::ClassNotFoundExceptionPtr&) {
        ADD_FAILURE() << name << " is not registered";
        return ClassPtr();
    }
}

}  // namespace

TEST(FactoryRegistryTest, EveryClassWithAFactoryIsMadeByName) {
    for (const char* name : kClassesWithFactory) {
        const ClassPtr k = registered(name);
        if (k.isNull()) continue;
        const ObjectPtr made = k->newInstance();
        ASSERT_FALSE(made.isNull()) << name;
        EXPECT_TRUE(made->getClass()->getName()->equals(name)) << name;
        EXPECT_TRUE(k->isInstance(made)) << name;
        EXPECT_EQ(made->referenceCount(), 1) << name;
    }
}

// Registered at load as well, but not to be made by name.
TEST(FactoryRegistryTest, ClassesWithoutAFactoryAreRegisteredAtLoad) {
    for (const char* name :
         {"tolv.base.java.net.URL", "tolv.base.java.net.URLStreamHandler", "tolv.base.java.net.URLConnection",
          "tolv.base.java.net.URLStreamHandlerFactory", "tolv.base.java.math.BigInteger", "tolv.base.java.io.Reader",
          "tolv.base.java.io.Writer", "tolv.base.java.io.InputStreamReader", "tolv.base.java.io.OutputStreamWriter",
          "tolv.base.java.io.BufferedReader", "tolv.base.java.io.BufferedWriter", "tolv.base.java.io.BufferedInputStream",
          "tolv.base.java.io.DataInputStream", "tolv.base.java.io.DataInput", "tolv.base.java.io.DataOutput",
          "tolv.base.java.io.RandomAccessFile"}) {
        const ClassPtr k = registered(name);
        if (!k.isNull()) {
            EXPECT_TRUE(k->newInstance().isNull()) << name;
        }
    }
}
